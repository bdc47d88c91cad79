# The perfect of a relative clause stays plain in the polite style (本を読んだ少年です), as
# its other tenses do: the past that its have became is hidden from the polite patterns.
pattern rel.perfect.subject when style=22 ( label Past up "VP S0* RC1*" => relabel PlainPast )
pattern rel.perfect.object when style=22 ( label Past up "VP/ S01/ RC1*" => relabel PlainPast )
# A preposition left at the end of a relative clause without its pronoun (the house I live
# in, the man I talked to) gives no postposition: the noun it belonged to is the clause's
# own noun (私が住んでいる家, 私が話した男), as with a pronoun.
pattern rel.contact.prep ( label PREP up "VP/ S01/ RC1" => relabel GONE )
pattern rel.contact.frame ( label PREP up "VerbPrep/ VP/ S01/ RC1" => relabel GONE )
pattern rel.contact.prep.perfect ( label PREP up "VP/ VP/ S01/ RC1" => relabel GONE )
pattern rel.contact.frame.perfect ( label PREP up "VerbPrep/ VP/ VP/ S01/ RC1" => relabel GONE )
# The same with an adverb before the perfect's verb (私が今までに行った唯一の町).
pattern rel.contact.prep.perfect.adverb ( label PREP up "VP/ VP/ VP/ S01/ RC1" => relabel GONE )
