# Relative clauses. The pronoun that the transfer moved into the clause's gap gives no
# Japanese, nor does the particle that the gap gave it (本を読む少年, 少年が読んだ本).
pattern rel.pronoun.object ( label RelPronoun ) ( label Acc => relabel GONE )
pattern rel.pronoun.frame ( label RelPronoun ) ( jcat PostP => relabel GONE )
pattern rel.pronoun.subject ( label RelPronoun ) ( label Nom => relabel GONE )
pattern rel.pronoun ( label RelPronoun => relabel GONE )

# A copula before its noun: after a noun it is "de aru" or "datta" in every style (学生で
# ある少年); after an adjective it is left out, and the adjective takes the clause's tense
# (新しい本, 新しかった本).
pattern rel.cop.adj ( jcat ADJ ) ( label BE jtext BE up "S0* RC1*" => relabel GONE )
pattern rel.cop.present ( label BE jtext BE up "S0* RC1*" => jtext dearu ) ~( label Present => relabel GONE )
pattern rel.cop.past ( label BE jtext BE up "S0* RC1*" => jtext daQta ) ~( label Past => relabel GONE )

# The verbs of a relative clause stay plain in the polite style (本を読む少年です): their
# tense nodes are hidden from the polite patterns and given back after them.
pattern rel.verb.present when style=22 ( label Present up "Tns S0* RC1*" => relabel PlainPresent )
pattern rel.verb.past when style=22 ( label Past up "Tns S0* RC1*" => relabel PlainPast )
pattern rel.verb.present.object when style=22 ( label Present up "Tns RC1*" => relabel PlainPresent )
pattern rel.verb.past.object when style=22 ( label Past up "Tns RC1*" => relabel PlainPast )

# "too" before an adjective: the adjective's stem takes sugiru and conjugates as that verb,
# without the copula (大きすぎる, 大きすぎた, 大きすぎます).
pattern too.adj ( label TOO => relabel GONE ) ( jcat ADJ jtext *- => jsub "*-" "\\1sugi" setjcat ADJRUTAvv )
