# Be about to: the infinitive's verb keeps its dictionary form, and about before to is
# tokoro, a noun, which be follows as the copula (出かけるところだ).
pattern about_to ( label VPTO ) ..( label ADV head about => jtext tokoro setjcat N )
# Live after a negative word (no longer lives, never lives) keeps the state's te-iru, negated
# (住んでいない), where know keeps its plain negative (知らない).
pattern stative.live.negated ( jcat VCm jtext 住m- => jtext 住Ndei- setjcat VV ) ( label NEG )
# A negative pronoun with a to-infinitive after there is: the infinitive's verb in its
# dictionary form, then koto ga in place of the phrase's particle.
pattern prn_inf.stem.c ( jcat VC* jtext *- up "VP VPTO NP'" => jsub "*-" "\\1u" setjcat TensedV )
pattern prn_inf.stem.v ( jcat V* jtext *- up "VP VPTO NP'" => jsub "*-" "\\1ru" setjcat TensedV )
pattern prn_inf.gap.stem.c ( jcat VC* jtext *- up "VP/ VPTO NP'" => jsub "*-" "\\1u" setjcat TensedV )
pattern prn_inf.gap.stem.v ( jcat V* jtext *- up "VP/ VPTO NP'" => jsub "*-" "\\1ru" setjcat TensedV )
pattern prn_inf.koto ( label VPTO up NP ) ( label Nom => relabel ClauseLink jtext kotoga )
