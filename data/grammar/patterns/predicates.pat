# The copula. Its patterns run after those of the parts of the grammar, which give the
# other uses of "be" (progressive, passive) their own Japanese first.

# After an i-adjective the copula is dropped in the plain styles and is "desu" in the
# polite one; the adjective itself takes the clause's tense.
pattern cop.adj.da when style=21 ( jcat ADJ ) ( label BE jtext BE => relabel GONE )
pattern cop.adj.dearu when style=23 ( jcat ADJ ) ( label BE jtext BE => relabel GONE )
pattern cop.adj.desu when style=22 ( jcat ADJ ) ( label BE jtext BE => jtext desu )

# An adjective translated by a verb form (開いている, 疲れた, 生まれた) is conjugated as
# that verb: the copula is dropped in every style, the clause's tense conjugates it
# (開いている, 開いていた), and the polite style gives it the polite forms (開いています).
pattern cop.verbadj ( jcat ADJ* ) ( label BE jtext BE => relabel GONE )
pattern verbadj.desu.present.ta when style=22 ( jcat ADJTA* ) ~( label Present => relabel PolitePresent )
pattern verbadj.desu.past.ta when style=22 ( jcat ADJTA* ) ~( label Past => relabel PolitePast )
pattern verbadj.desu.present.ruta when style=22 ( jcat ADJRUTA* ) ~( label Present => relabel PolitePresent )
pattern verbadj.desu.past.ruta when style=22 ( jcat ADJRUTA* ) ~( label Past => relabel PolitePast )
pattern verbadj.desu.present.da when style=22 ( jcat ADJDA* ) ~( label Present => relabel PolitePresent )
pattern verbadj.desu.past.da when style=22 ( jcat ADJDA* ) ~( label Past => relabel PolitePast )
conj Present-P ~( label PolitePresent => relabel GONE )
conj Past-P ~( label PolitePast => relabel GONE )

# A negated copula after a noun or a na-adjective: dehanai, dehanakatta, or in the polite
# style dehaarimasen, dehaarimasendesita.
pattern cop.neg.da when style=21 ( label BE jtext BE => jtext deha ) ~( label NEG => jtext na- setjcat ADJ )
pattern cop.neg.dearu when style=23 ( label BE jtext BE => jtext deha ) ~( label NEG => jtext na- setjcat ADJ )
pattern cop.neg.desu.present when style=22 ( label BE jtext BE => jtext dehaarimaseN ) ~( label NEG => relabel GONE ) ( label Present => relabel GONE )
pattern cop.neg.desu.past when style=22 ( label BE jtext BE => jtext dehaarimaseNdesita ) ~( label NEG => relabel GONE ) ( label Past => relabel GONE )

# After a noun or a na-adjective the copula is written by style and tense, and takes the
# clause's tense node out of the way of the verb patterns; without a tense it is present.
pattern cop.da.present when style=21 ( label BE jtext BE => jtext da ) ~( label Present => relabel GONE )
pattern cop.da.past when style=21 ( label BE jtext BE => jtext daQta ) ~( label Past => relabel GONE )
pattern cop.desu.present when style=22 ( label BE jtext BE => jtext desu ) ~( label Present => relabel GONE )
pattern cop.desu.past when style=22 ( label BE jtext BE => jtext desita ) ~( label Past => relabel GONE )
pattern cop.dearu.present when style=23 ( label BE jtext BE => jtext dearu ) ~( label Present => relabel GONE )
pattern cop.dearu.past when style=23 ( label BE jtext BE => jtext deaQta ) ~( label Past => relabel GONE )
pattern cop.da when style=21 ( label BE jtext BE => jtext da )
pattern cop.desu when style=22 ( label BE jtext BE => jtext desu )
pattern cop.dearu when style=23 ( label BE jtext BE => jtext dearu )
