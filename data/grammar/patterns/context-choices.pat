# Choices by context. Possession's have as a verb after do, in a question or a clause of
# its own, is motte-iru, as the possession clause's own have is: the state of holding, not
# the act of taking hold (お金を持っているか, 車を持っていたか).
pattern have.verb.state ( label VT01 head have jtext 持t- => jtext 持Qtei- setjcat VV )
# Naraba follows a noun or a na-adjective without the copula's da (学生ならば, 好きならば,
# 静かならば); the past keeps datta (学生だったならば). These run after the copula's
# patterns have written da, in the subordinate clause and after liking there.
pattern if.cop.da ( label BE jtext da up "S0 SubClause" => relabel GONE ) ..( jtext naraba )
pattern if.like.da ( label BE jtext da up "VP S0 SubClause" => relabel GONE ) ..( jtext naraba )
# Before toki and aida a noun takes no and a na-adjective or liking na in place of da
# (学生のとき, 静かなとき, 好きな間); before node all three take na (学生なので).
pattern when.cop.na ( jcat NA* ) ( label BE jtext da up "S0 SubClause" => jtext na ) ..( jtext toki )
pattern when.cop.no ( jcat N ) ( label BE jtext da up "S0 SubClause" => jtext no ) ..( jtext toki )
pattern while.cop.na ( jcat NA* ) ( label BE jtext da up "S0 SubClause" => jtext na ) ..( jtext aida )
pattern while.cop.no ( jcat N ) ( label BE jtext da up "S0 SubClause" => jtext no ) ..( jtext aida )
pattern because.cop ( label BE jtext da up "S0 SubClause" => jtext na ) ..( jtext node )
pattern when.like ( label BE jtext da up "VP S0 SubClause" => jtext na ) ..( jtext toki )
pattern while.like ( label BE jtext da up "VP S0 SubClause" => jtext na ) ..( jtext aida )
pattern because.like ( label BE jtext da up "VP S0 SubClause" => jtext na ) ..( jtext node )
