# The patterns run in the order sources.lst lists their files: this file, the parts of the
# grammar (part*.pat), the copula (predicates.pat), the output styles (styles.pat), and last the tenses that the
# verbs and adjectives take (tenses.pat). Function words that give no Japanese are emptied.

pattern del.function ( jcat DELETE => relabel GONE )

# A number and a period that open a sentence with more after them are the label of a
# numbered heading or list item (1. Introduction): the period is the label's, written as a
# full-width full stop, not as the end of the sentence.
pattern label.number ( label DECINUMBER first "" ) ( label PRD => jtext ． ) ( label * )
