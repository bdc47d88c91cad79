# A clause inside another keeps the plain style in the polite style, whatever gave its
# tense node: "have" (持っているならば), "will" (来ると確かです) and the perfect write their
# tense as a child of the clause itself, after the patterns that hide the verbs' tense
# nodes under Tns have run. A subordinate clause and a clause that is a verb's object hide
# these too, so that only the main predicate is polite; styles.pat gives them back.
pattern plain.sub.present when style=22 ( label Present up "S0 SubClause" => relabel PlainPresent )
pattern plain.sub.past when style=22 ( label Past up "S0 SubClause" => relabel PlainPast )
pattern plain.object.present when style=22 ( label Present up "S0 VP" => relabel PlainPresent )
pattern plain.object.past when style=22 ( label Past up "S0 VP" => relabel PlainPast )
# The perfect's tense node stands in its verb phrase (終えたとき, 読んだと).
pattern plain.sub.perfect when style=22 ( label Past up "VP S0 SubClause" => relabel PlainPast )
pattern plain.object.perfect when style=22 ( label Past up "VP S0 VP" => relabel PlainPast )
# A relative clause's tense from "have" or "will" (本を持っている少年, 来る男).
pattern plain.rel.present when style=22 ( label Present up "S0* RC1*" => relabel PlainPresent )
pattern plain.rel.past when style=22 ( label Past up "S0* RC1*" => relabel PlainPast )
