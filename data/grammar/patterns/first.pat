# The first grammar's patterns: function words that give no Japanese are emptied, and
# verbs take the tense that the clause's tense node names.

pattern del.function ( jcat DELETE => relabel GONE )

conj Present ~( label Present )
conj Past ~( label Past )
