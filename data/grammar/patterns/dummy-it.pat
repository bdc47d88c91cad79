# It as a dummy subject before an adjective and an infinitive whose verb an adverb follows
# (it is difficult to swim slowly): as without the adverb, the subject gives no Japanese
# and the verb's dictionary form takes ha before the adjective (ゆっくり泳ぐのは難しい, not
# それはゆっくり泳ぐのが難しい). These run before the adjectives' infinitive patterns, which
# would write the verb with ga.
pattern it.adj.adv.c ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ..( jcat VC* jtext *- up "VP VP VPTO" => jsub "*-" "\\1u" setjcat TensedV ) ( jcat ADJ => ins-before jtext noha )
pattern it.adj.adv.v ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ..( jcat V* jtext *- up "VP VP VPTO" => jsub "*-" "\\1ru" setjcat TensedV ) ( jcat ADJ => ins-before jtext noha )
pattern it.na.adv.c ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ..( jcat VC* jtext *- up "VP VP VPTO" => jsub "*-" "\\1u" setjcat TensedV ) ( jcat NA* => ins-before jtext noha )
pattern it.na.adv.v ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ..( jcat V* jtext *- up "VP VP VPTO" => jsub "*-" "\\1ru" setjcat TensedV ) ( jcat NA* => ins-before jtext noha )
