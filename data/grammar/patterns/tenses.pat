# Verbs and adjectives take the tense that the clause's tense node names.

conj Present ~( label Present )
conj Past ~( label Past )

# A verb that no clause gave a tense (the verb of a fragment) is written in its dictionary
# form, not as its bare stem.
pattern stem.sus ( jcat Vsus jtext *- => jsub "*-" "\\1uru" )
pattern stem.c ( jcat VC* jtext *- => jsub "*-" "\\1u" )
pattern stem.v ( jcat V* jtext *- => jsub "*-" "\\1ru" )
# An adjective translated by a verb form that no clause gave a tense (set it to false) is
# written in its plain present form (間違っている), not as its bare stem and romanised ending.
conj Present-IP &( jcat ADJ* jtext *- )
