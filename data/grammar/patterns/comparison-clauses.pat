# Comparison clauses: a comparative before a verb phrase takes its adverbial form, ku or
# ni (速く走る, 静かに話す).
pattern than.adverb.na ( label ADJer jcat NAna up CompAdv => jsub "*" "\\1ni" setjcat Attr )
pattern than.adverb ( label ADJer jcat ADJ jtext *- up CompAdv => jsub "*-" "\\1ku" setjcat Attr )
# The adverb of time compared: ever is ima made, usual itsumo (今までより, いつもより).
pattern than.ever ( label ADV head ever up CL_than3 => jtext 今まで )
pattern than.usual ( label ADV head usual up CL_than3 => jtext いつも )
