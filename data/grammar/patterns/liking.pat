# Liking: like with an object is suki with the copula, the object taking ga (りんごが好きだ,
# 猫が好きでした, この本が好きではない); like turned into be takes the clause's tense, negation and
# style as be does. Would like and like with an infinitive keep their own patterns, which
# ran before.
pattern like.object ( label Acc => jtext ga ) ( label VT01 head like* jtext 好m- => relabel BE jtext BE setjcat BE ins-before jtext 好ki )
