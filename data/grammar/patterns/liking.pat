# Liking: like with an object is suki with the copula, the object taking ga (りんごが好きだ,
# 猫が好きでした, この本が好きではない); like turned into be takes the clause's tense, negation and
# style as be does. Would like and like with an infinitive keep their own patterns, which
# ran before.
pattern like.object ( label Acc => jtext ga ) ( label VT01 head like* jtext 好m- => relabel BE jtext BE setjcat BE ins-before jtext 好ki )
# Inside a subordinate clause or a clause object the polite style keeps liking plain, as it
# keeps the copula after a noun: the negative dehanai and the plain da and datta before the
# clause's conjunction or the quoting particle (好きではないならば, 好きだったと思います).
pattern like.sub.neg when style=22 ( label BE jtext BE up "VP S0 SubClause" => jtext deha ) ~( label NEG => jtext na- setjcat ADJ )
pattern like.sub.present when style=22 ( label BE jtext BE up "VP S0 SubClause" => jtext da ) ~( label Present => relabel GONE )
pattern like.sub.past when style=22 ( label BE jtext BE up "VP S0 SubClause" => jtext daQta ) ~( label Past => relabel GONE )
pattern like.object.neg when style=22 ( label BE jtext BE up "VP S0 VP" => jtext deha ) ~( label NEG => jtext na- setjcat ADJ )
pattern like.object.present when style=22 ( label BE jtext BE up "VP S0 VP" => jtext da ) ~( label Present => relabel GONE )
pattern like.object.past when style=22 ( label BE jtext BE up "VP S0 VP" => jtext daQta ) ~( label Past => relabel GONE )
