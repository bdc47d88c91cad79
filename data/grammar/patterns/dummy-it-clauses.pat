# It before seem or appear and a clause: it gives no Japanese, and the clause is linked to
# the verb with youni, as a thing that looks so (彼が忙しいように見える). This runs before
# the adjective's pattern, which would take any clause of the sentence.
pattern it.seems.clause ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( label Quote up SubClause => relabel ClauseLink jtext youni ) ( label VI09 )
# It as a dummy subject before be, an adjective and a that-clause (it is true that he is
# ill): it gives no Japanese, and the clause, made a noun with no and marked with ha,
# becomes the adjective's subject (彼が病気なのは本当だ, not それは彼が病気なので本当だ).
# These run before the adjectives' clause patterns, which would link the clause with node.
pattern it.adj.clause ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( label Quote up SubClause => relabel ClauseLink jtext noha )
# It as the subject of a verb of the weather, the dark or the hour growing so (it is
# getting dark, it got cold, it is getting late) stands for nothing in Japanese: the pronoun
# and its particle are dropped (暗くなっている, not それは暗くなっている).
pattern it.get.dark ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( jtext 暗くなr- )
pattern it.get.cold ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( jtext 寒くなr- )
pattern it.get.warm ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( jtext 暖かくなr- )
pattern it.get.late ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( label ADV head late ) ( label VI01 jtext なr- )
