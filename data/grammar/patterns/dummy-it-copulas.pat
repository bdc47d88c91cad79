# A clause made a noun with no takes na in place of the copula's da after a noun, a
# na-adjective or liking (彼が病気なのは本当だ, 彼女が静かなのは変だ); before youni a
# na-adjective and liking take na and a noun no (静かなように見える, 学生のように見える).
# These run after the copula's patterns have written da.
pattern it.clause.cop ( label BE jtext da up "S0 SubClause" => jtext na ) ..( label ClauseLink jtext noha )
pattern it.clause.like ( label BE jtext da up "VP S0 SubClause" => jtext na ) ..( label ClauseLink jtext noha )
pattern it.seems.cop.na ( jcat NA* ) ( label BE jtext da up "S0 SubClause" => jtext na ) ..( label ClauseLink jtext youni )
pattern it.seems.cop.no ( jcat N ) ( label BE jtext da up "S0 SubClause" => jtext no ) ..( label ClauseLink jtext youni )
pattern it.seems.like ( label BE jtext da up "VP S0 SubClause" => jtext na ) ..( label ClauseLink jtext youni )
