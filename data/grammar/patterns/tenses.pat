# Verbs and adjectives take the tense that the clause's tense node names.

conj Present ~( label Present )
conj Past ~( label Past )
