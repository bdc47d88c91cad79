# The patterns run in the order sources.lst lists their files: this file, the parts of the
# grammar (part*.pat), the copula (predicates.pat), the output styles (styles.pat), and last the tenses that the
# verbs and adjectives take (tenses.pat). Function words that give no Japanese are emptied.

pattern del.function ( jcat DELETE => relabel GONE )
