# The polite style: a verb takes its polite stem and the clause's tense node writes "su" or
# "sita" after it (読みます, 読みました).
pattern desu.present when style=22 ( jcat V* ) ~( label Present => relabel PoliteTense jtext su )
pattern desu.past when style=22 ( jcat V* ) ~( label Past => relabel PoliteTense jtext sita )
conj Polite ~( label PoliteTense )
# The tense nodes of a clause object, hidden from the polite patterns, are tenses again.
pattern plain.present ( label PlainPresent => relabel Present )
pattern plain.past ( label PlainPast => relabel Past )
