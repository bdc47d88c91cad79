# Comparison clauses: a comparative before a verb phrase takes its adverbial form, ku or
# ni (速く走る, 静かに話す).
pattern than.adverb.na ( label ADJer jcat NAna up CompAdv => jsub "*" "\\1ni" setjcat Attr )
pattern than.adverb ( label ADJer jcat ADJ jtext *- up CompAdv => jsub "*-" "\\1ku" setjcat Attr )
