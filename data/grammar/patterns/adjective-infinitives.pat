# Adjectives with a to-infinitive. They run before the infinitives' patterns, which would
# write any infinitive before an adjective with no ga. With "it" as the subject (it is easy
# to read this book) the infinitive is the topic: the subject gives no Japanese and the
# verb's dictionary form takes no ha (この本を読むのは簡単だ). With another subject, easy
# gives the verb's continuative stem and yasui (この本は読みやすい), whether the infinitive's
# verb lacks its object or has none; another adjective takes the dictionary form and no ga,
# a na-adjective as an i-adjective does (読むのが難しい, 見つけるのが簡単だ). "be able to" is
# left to the infinitives' patterns (泳ぐことができる): its adjective leaves the adjective
# classes first.

# An infinitive after too and an adjective says what the degree is too great for: the
# verb's dictionary form takes niha before the adjective (運転するには若すぎる).
pattern too.inf.su ( jcat Vsu jtext *su- up "VP VPTO" => jsub "*su-" "\\1suruniha" setjcat TensedV ) ( label TOO )
pattern too.inf.c ( jcat VC* jtext *- up "VP VPTO" => jsub "*-" "\\1uniha" setjcat TensedV ) ( label TOO )
pattern too.inf.v ( jcat V* jtext *- up "VP VPTO" => jsub "*-" "\\1runiha" setjcat TensedV ) ( label TOO )

pattern able.first ( label VPTO ) ..( label ADJ head able => setjcat TensedV )

pattern it.adj.c ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ..( jcat VC* jtext *- up "VP VPTO" => jsub "*-" "\\1u" setjcat TensedV ) ( jcat ADJ => ins-before jtext noha )
pattern it.adj.v ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ..( jcat V* jtext *- up "VP VPTO" => jsub "*-" "\\1ru" setjcat TensedV ) ( jcat ADJ => ins-before jtext noha )
pattern it.na.c ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ..( jcat VC* jtext *- up "VP VPTO" => jsub "*-" "\\1u" setjcat TensedV ) ( jcat NA* => ins-before jtext noha )
pattern it.na.v ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ..( jcat V* jtext *- up "VP VPTO" => jsub "*-" "\\1ru" setjcat TensedV ) ( jcat NA* => ins-before jtext noha )
pattern easy.inf.su ( jcat Vsu jtext *su- up "VP VPTO" => jsub "*su-" "\\1si" setjcat Gerund ) ( label ADJ head easy => jtext yasu- setjcat ADJ )
pattern easy.inf.c ( jcat VC* jtext *- up "VP VPTO" => jsub "*-" "\\1i" setjcat Gerund ) ( label ADJ head easy => jtext yasu- setjcat ADJ )
pattern easy.inf.v ( jcat V* jtext *- up "VP VPTO" => jsub "*-" "\\1" setjcat Gerund ) ( label ADJ head easy => jtext yasu- setjcat ADJ )
pattern easy.gap.su ( jcat Vsu jtext *su- up "VP/ VPTO" => jsub "*su-" "\\1si" setjcat Gerund ) ( label ADJ head easy => jtext yasu- setjcat ADJ )
pattern easy.gap.c ( jcat VC* jtext *- up "VP/ VPTO" => jsub "*-" "\\1i" setjcat Gerund ) ( label ADJ head easy => jtext yasu- setjcat ADJ )
pattern easy.gap.v ( jcat V* jtext *- up "VP/ VPTO" => jsub "*-" "\\1" setjcat Gerund ) ( label ADJ head easy => jtext yasu- setjcat ADJ )
pattern gap.adj.c ( jcat VC* jtext *- up "VP/ VPTO" => jsub "*-" "\\1u" setjcat TensedV ) ( jcat ADJ => ins-before jtext noga )
pattern gap.adj.v ( jcat V* jtext *- up "VP/ VPTO" => jsub "*-" "\\1ru" setjcat TensedV ) ( jcat ADJ => ins-before jtext noga )
pattern gap.na.c ( jcat VC* jtext *- up "VP/ VPTO" => jsub "*-" "\\1u" setjcat TensedV ) ( jcat NA* => ins-before jtext noga )
pattern gap.na.v ( jcat V* jtext *- up "VP/ VPTO" => jsub "*-" "\\1ru" setjcat TensedV ) ( jcat NA* => ins-before jtext noga )
pattern inf.na.c ( jcat VC* jtext *- up "VP VPTO" => jsub "*-" "\\1u" setjcat TensedV ) ( jcat NA* => ins-before jtext noga )
pattern inf.na.v ( jcat V* jtext *- up "VP VPTO" => jsub "*-" "\\1ru" setjcat TensedV ) ( jcat NA* => ins-before jtext noga )
