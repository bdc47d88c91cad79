# The perfect of a relative clause stays plain in the polite style (本を読んだ少年です), as
# its other tenses do: the past that its have became is hidden from the polite patterns.
pattern rel.perfect.subject when style=22 ( label Past up "VP S0* RC1*" => relabel PlainPast )
pattern rel.perfect.object when style=22 ( label Past up "VP/ S01/ RC1*" => relabel PlainPast )
