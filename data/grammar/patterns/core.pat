# The clause and noun-phrase core.

# An adjective before its noun takes the attributive form; its class then becomes Attr, so
# that no tense pattern inflects it again.
conj Attributive ( label N => @-1 setjcat Attr )

# The first object of a ditransitive verb.
pattern dat.ni ( label Dat => jtext ni )
pattern quote.to ( label Quote => jtext to )

# An infinitive: its verb in the dictionary form before "koto wo" (an object) or "tame ni"
# (a purpose).
pattern inf.purpose ( label InfPurpose => jtext tameni )
pattern inf.verb.c ( jcat VC* jtext *- => jsub "*-" "\\1u" setjcat TensedV ) ( label Inf* )
pattern inf.verb.v ( jcat V* jtext *- => jsub "*-" "\\1ru" setjcat TensedV ) ( label Inf* )

# A noun predicate keeps no "wo": the object pass gives one to any noun before a verb node.
pattern cop.object ( label Acc jtext -wo => relabel GONE ) ( label BE jtext BE )

# An adjective translated by a verb form (開いている, 疲れた) takes no copula; this comes
# before the patterns below, which would write a plain copula in an object or subordinate
# clause.
pattern stative.cop ( jcat ADJTA* ) ( label BE jtext BE => relabel GONE )
pattern stative.ruta.cop ( jcat ADJRUTA* ) ( label BE jtext BE => relabel GONE )
pattern stative.da.cop ( jcat ADJDA* ) ( label BE jtext BE => relabel GONE )

# A clause that is a verb's object keeps the plain copula and plain verbs in the polite
# style (本は新しいと思います); the main verb alone is polite. Its tense node is hidden from
# the polite patterns and given back after them (styles.pat).
pattern quote.cop.adj when style=22 ( jcat ADJ ) ( label BE jtext BE up "S0 VP" => relabel GONE )
# A negated copula after a noun keeps its negative there: dehanai, whose nai takes the
# clause's tense (学生ではないと思います); after a na-adjective, whose own negative stem
# carries the negation, it gives no Japanese (親切でないと言います).
pattern quote.cop.neg when style=22 ( jcat N ) ( label BE jtext BE up "S0 VP" => jtext deha ) ~( label NEG => jtext na- setjcat ADJ )
pattern quote.cop.neg.na when style=22 ( jcat NA* ) ( label BE jtext BE up "S0 VP" => relabel GONE ) ~( label NEG )
pattern quote.cop.present when style=22 ( label BE jtext BE up "S0 VP" => jtext da ) ~( label Present => relabel GONE )
pattern quote.cop.past when style=22 ( label BE jtext BE up "S0 VP" => jtext daQta ) ~( label Past => relabel GONE )
pattern quote.verb.present when style=22 ( label Present up "Tns S0 VP" => relabel PlainPresent )
pattern quote.verb.past when style=22 ( label Past up "Tns S0 VP" => relabel PlainPast )

# A subordinate clause likewise keeps the plain style before its conjunction (学生だったとき、
# 読んだので); its subject takes "ga" (私が学生だったとき).
pattern sub.subject ( label Nom up "NP S0 SubClause" => jtext ga )
pattern sub.cop.adj when style=22 ( jcat ADJ ) ( label BE jtext BE up "S0 SubClause" => relabel GONE )
pattern sub.cop.neg when style=22 ( jcat N ) ( label BE jtext BE up "S0 SubClause" => jtext deha ) ~( label NEG => jtext na- setjcat ADJ )
pattern sub.cop.neg.na when style=22 ( jcat NA* ) ( label BE jtext BE up "S0 SubClause" => relabel GONE ) ~( label NEG )
pattern sub.cop.present when style=22 ( label BE jtext BE up "S0 SubClause" => jtext da ) ~( label Present => relabel GONE )
pattern sub.cop.past when style=22 ( label BE jtext BE up "S0 SubClause" => jtext daQta ) ~( label Past => relabel GONE )
pattern sub.verb.present when style=22 ( label Present up "Tns S0 SubClause" => relabel PlainPresent )
pattern sub.verb.past when style=22 ( label Past up "Tns S0 SubClause" => relabel PlainPast )

# The negated polite forms of an adjective translated by a verb form (開いていません,
# 持っていませんでした), after the patterns above that keep a clause object or a subordinate
# clause plain; its other forms come with the copula's patterns.
pattern stative.desu.neg.present when style=22 ( jcat ADJTA* ) ~( label NEG => relabel PoliteNeg ) ( label Present => relabel GONE )
pattern stative.desu.neg.past when style=22 ( jcat ADJTA* ) ~( label NEG => relabel PoliteNeg ) ( label Past => relabel PoliteNegPast jtext desita )
pattern stative.da.desu.neg.present when style=22 ( jcat ADJDA* ) ~( label NEG => relabel PoliteNeg ) ( label Present => relabel GONE )
pattern stative.da.desu.neg.past when style=22 ( jcat ADJDA* ) ~( label NEG => relabel PoliteNeg ) ( label Past => relabel PoliteNegPast jtext desita )
conj Neg-P ~( label PoliteNeg => relabel GONE )

# Possession: "have" after its object is motte-iru, which takes a tense node of its own (the
# rows of "have" carry no tense): the past for "had", else the present.
pattern have.past ( label NP ) ( label HAVE head had jtext HAVE => jtext 持Qtei- setjcat VV ins-after relabel Past )
pattern have.present ( label NP ) ( label HAVE jtext HAVE => jtext 持Qtei- setjcat VV ins-after relabel Present )
