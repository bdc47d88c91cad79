# Modals after their verb. The auxiliary-verb choices of the translation (generation options
# 0 to 27, in the order Can, Canbe, Cannot, Cannotbe, Could ... Should, Shouldbe, Shouldnot,
# Shouldnotbe) pick a reading; without a choice the most natural one is written: can
# kotogadekiru, could kotogadekita, cannot kotogadekinai, may and might kamosirenai, must
# nakerebanaranai, should bekida, each in the style of the sentence.

# The readings that a choice asks for.
pattern can.kamo when g0=2 ( label AUXCAN jtext dekiru => jtext kamosirenai )
pattern can.kotoaru when g0=3 ( label AUXCAN jtext dekiru => jtext kotogaaru )
pattern must.ikenai when g16=2 ( label AUX jtext nakerebanaranai => jtext nakerebaikenai )
pattern must.tigai when g16=3 ( label AUX jtext nakerebanaranai => jtext ni違inai )
pattern must.hituyou when g16=4 ( label AUX jtext nakerebanaranai => jtext 必要gaaru )

# The verb before "must" (but not before its reading ni chigai nai) takes its negative stem,
# before the others its dictionary form.
pattern must.stem.c ( jcat VC* jtext *- => jsub "*-" "\\1a" setjcat TensedV ) ( label AUX jtext nakereba* )
pattern must.stem.su ( jcat Vsu jtext *su- => jsub "*su-" "\\1si" setjcat TensedV ) ( label AUX jtext nakereba* )
pattern must.stem.v ( jcat V* jtext *- => jsub "*-" "\\1" setjcat TensedV ) ( label AUX jtext nakereba* )
pattern modal.verb.c ( jcat VC* jtext *- => jsub "*-" "\\1u" setjcat TensedV ) ( label AUX* )
pattern modal.verb.v ( jcat V* jtext *- => jsub "*-" "\\1ru" setjcat TensedV ) ( label AUX* )

# The modals in the polite style, then the automatic readings.
pattern can.desu when style=22 ( label AUXCAN jtext dekiru => jtext kotogadekimasu )
pattern could.desu when style=22 ( label AUXCAN jtext dekita => jtext kotogadekimasita )
pattern may.desu when style=22 ( label AUX* jtext kamosirenai => jtext kamosiremaseN )
pattern must.desu when style=22 ( label AUX jtext nakerebanaranai => jtext nakerebanarimaseN )
pattern should.desu when style=22 ( label AUX jtext bekida => jtext bekidesu )
pattern should.dearu when style=23 ( label AUX jtext bekida => jtext bekidearu )
pattern cannot.desu when style=22 ( label AUXCAN jtext dekinai => jtext kotogadekimaseN )
pattern can.plain ( label AUXCAN jtext dekiru => jtext kotogadekiru )
pattern cannot.plain ( label AUXCAN jtext dekinai => jtext kotogadekinai )
pattern could.plain ( label AUXCAN jtext dekita => jtext kotogadekita )
