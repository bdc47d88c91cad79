# A that-clause after be says what its subject is, so it is made a noun with to iu koto
# before the copula (問題は彼が怠惰だということだ). This runs before the adjectives' clause
# patterns, which would link the clause with node.
pattern be.that.clause ( label Quote up SubClause => relabel ClauseLink jtext toiukoto ) ( label BE )
