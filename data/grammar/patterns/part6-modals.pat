# Modals after their verb. The auxiliary-verb choices of the translation (generation options
# 0 to 27, in the order Can, Canbe, Cannot, Cannotbe, Could ... Should, Shouldbe, Shouldnot,
# Shouldnotbe) pick a reading; without a choice the most natural one is written: can
# kotogadekiru, could kotogadekita, cannot kotogadekinai, couldn't kotogadekinakatta, may and
# might kamosirenai, must nakerebanaranai, mustn't tehanaranai, should bekida, would and
# shall darou, won't naidarou, each in the style of the sentence. (Will is the present
# form, or a choice, in the tense patterns.)

# The readings that a choice asks for.
pattern can.kamo when g0=2 ( label AUXCAN jtext dekiru => jtext kamosirenai )
pattern can.kotoaru when g0=3 ( label AUXCAN jtext dekiru => jtext kotogaaru )
pattern cannot.arienai when g2=2 ( label AUXCAN jtext dekinai => jtext kotohaarienai )
pattern could.takamo when g4=2 ( label AUXCAN jtext dekita => jtext takamosirenai )
pattern could.kotoatta when g4=3 ( label AUXCAN jtext dekita => jtext kotogaaQta )
pattern could.dearou when g4=4 ( label AUXCAN jtext dekita => jtext kotogadekirudearou )
pattern could.kamo when g4=5 ( label AUXCAN jtext dekita => jtext kamosirenai )
pattern could.arieru when g4=6 ( label AUXCAN jtext dekita => jtext kotogaarieru )
pattern couldnt.arienakatta when g6=2 ( label AUXCAN jtext dekinakaQta => jtext kotohaarienakaQta )
pattern couldnt.dekinai when g6=3 ( label AUXCAN jtext dekinakaQta => jtext dekinai )
pattern couldnt.arienai when g6=4 ( label AUXCAN jtext dekinakaQta => jtext kotohaarienai )
pattern may.dekiru when g8=1 ( label AUX head may => jtext dekiru )
pattern may.temoyoi when g8=2 ( label AUX head may => jtext temoyoi )
pattern may.beki when g8=4 ( label AUX head may => jtext bekida )
pattern may.baai when g8=5 ( label AUX head may => jtext 場合gaaru )
pattern may.koto when g8=6 ( label AUX head may => jtext kotogaaru )
pattern might.temoyoi when g12=2 ( label AUX head might => jtext temoyoi )
pattern might.takamo when g12=3 ( label AUX head might => jtext takamosirenai )
pattern might.temoyokatta when g12=4 ( label AUX head might => jtext temoyokaQta )
pattern might.baai when g12=5 ( label AUX head might => jtext 場合gaaru )
pattern might.koto when g12=6 ( label AUX head might => jtext kotogaaru )
pattern must.ikenai when g16=2 ( label AUX jtext nakerebanaranai => jtext nakerebaikenai )
pattern must.tigai when g16=3 ( label AUX jtext nakerebanaranai => jtext ni違inai )
pattern must.hituyou when g16=4 ( label AUX jtext nakerebanaranai => jtext 必要gaaru )
pattern mustnt.ikenai when g18=2 ( label AUX jtext tehanaranai => jtext tehaikenai )
pattern mustnt.naide when g18=3 ( label AUX jtext tehanaranai => jtext naidekudasai )
pattern would.dearou when g21=1 ( label AUX head would => jtext dearou )
pattern shall.dearou when g22=1 ( label AUX head shall => jtext dearou )
pattern shall.beki when g22=3 ( label AUX head shall => jtext bekida )
pattern should.hazu when g24=2 ( label AUX jtext bekida => jtext hazuda )
pattern should.hituyou when g24=3 ( label AUX jtext bekida => jtext 必要gaaru )

# The readings in the polite and the written style.
pattern can.desu when style=22 ( label AUX* jtext dekiru => jtext kotogadekimasu )
pattern could.desu when style=22 ( label AUXCAN jtext dekita => jtext kotogadekimasita )
pattern cannot.desu when style=22 ( label AUXCAN jtext dekinai => jtext kotogadekimaseN )
pattern couldnt.desu when style=22 ( label AUXCAN jtext dekinakaQta => jtext kotogadekimaseNdesita )
pattern may.desu when style=22 ( label AUX* jtext *kamosirenai => jsub "*kamosirenai" "\\1kamosiremaseN" )
pattern must.desu when style=22 ( label AUX jtext nakerebanaranai => jtext nakerebanarimaseN )
pattern must.ikenai.desu when style=22 ( label AUX jtext nakerebaikenai => jtext nakerebaikemaseN )
pattern mustnt.desu when style=22 ( label AUX jtext tehanaranai => jtext tehanarimaseN )
pattern mustnt.ikenai.desu when style=22 ( label AUX jtext tehaikenai => jtext tehaikemaseN )
pattern should.desu when style=22 ( label AUX jtext bekida => jtext bekidesu )
pattern should.dearu when style=23 ( label AUX jtext bekida => jtext bekidearu )
pattern hazu.desu when style=22 ( label AUX jtext hazuda => jtext hazudesu )
pattern hazu.dearu when style=23 ( label AUX jtext hazuda => jtext hazudearu )
pattern aru.desu when style=22 ( label AUX* jtext *gaaru => jsub "*gaaru" "\\1gaarimasu" )
pattern atta.desu when style=22 ( label AUX* jtext *gaaQta => jsub "*gaaQta" "\\1gaarimasita" )
pattern arieru.desu when style=22 ( label AUX* jtext *arieru => jsub "*arieru" "\\1ariemasu" )
pattern arienai.desu when style=22 ( label AUX* jtext *arienai => jsub "*arienai" "\\1ariemaseN" )
pattern arienakatta.desu when style=22 ( label AUX* jtext *arienakaQta => jsub "*arienakaQta" "\\1ariemaseNdesita" )
pattern temoyoi.desu when style=22 ( label AUX jtext temoyo* => jsub "temoyo*" "temoyo\\1desu" )
pattern darou.desu when style=22 ( label AUX jtext *darou => jsub "*darou" "\\1desyou" )
pattern darou.dearu when style=23 ( label AUX jtext darou => jtext dearou )
pattern dearou.desu when style=22 ( label AUX* jtext *dearou => jsub "*dearou" "\\1desyou" )

# The verb before a reading that begins with te or ta takes that form (読んでもよい,
# 読んだかもしれない); before one that begins with na (but not before ni chigai nai) its
# negative stem (読まなければならない, 読まないだろう); before the others its dictionary form.
pattern modal.te ( label AUX* jtext te* => jsub "te*" "\\1" ins-before relabel FormTe )
pattern modal.ta ( label AUX* jtext ta* => jsub "ta*" "\\1" ins-before relabel FormTa )
pattern modal.neg.c ( jcat VC* jtext *- => jsub "*-" "\\1a" setjcat TensedV ) ( label AUX jtext na* )
pattern modal.neg.su ( jcat Vsu jtext *su- => jsub "*su-" "\\1si" setjcat TensedV ) ( label AUX jtext na* )
pattern modal.neg.v ( jcat V* jtext *- => jsub "*-" "\\1" setjcat TensedV ) ( label AUX jtext na* )
pattern modal.verb.c ( jcat VC* jtext *- => jsub "*-" "\\1u" setjcat TensedV ) ( label AUX* )
pattern modal.verb.v ( jcat V* jtext *- => jsub "*-" "\\1ru" setjcat TensedV ) ( label AUX* )

# The plain readings of can and could.
pattern can.plain ( label AUX* jtext dekiru => jtext kotogadekiru )
pattern cannot.plain ( label AUXCAN jtext dekinai => jtext kotogadekinai )
pattern could.plain ( label AUXCAN jtext dekita => jtext kotogadekita )
pattern couldnt.plain ( label AUXCAN jtext dekinakaQta => jtext kotogadekinakaQta )
