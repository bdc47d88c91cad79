# Modals after their verb. The auxiliary-verb choices of the translation (generation options
# 0 to 27, in the order Can, Canbe, Cannot, Cannotbe, Could ... Should, Shouldbe, Shouldnot,
# Shouldnotbe) pick a reading; without a choice the most natural one is written: can
# kotogadekiru, could kotogadekita, cannot kotogadekinai, couldn't kotogadekinakatta, may and
# might kamosirenai, must nakerebanaranai, mustn't tehanaranai, should bekida, would and
# shall darou, won't naidarou, each in the style of the sentence. (Will is the present
# form, or a choice, in the tense patterns, where a modal with "not" also takes its
# negative reading, which the choices of the negative forms then read.)

# The readings that a choice asks for, after a verb (the choices of a modal with "be" are
# others).
pattern can.kamo when g0=2 ( jcat V* ) ( label AUXCAN jtext dekiru => jtext kamosirenai )
pattern can.kotoaru when g0=3 ( jcat V* ) ( label AUXCAN jtext dekiru => jtext kotogaaru )
pattern cannot.arienai when g2=2 ( jcat V* ) ( label AUXCAN jtext dekinai => jtext kotohaarienai )
pattern could.takamo when g4=2 ( jcat V* ) ( label AUXCAN jtext dekita => jtext takamosirenai )
pattern could.kotoatta when g4=3 ( jcat V* ) ( label AUXCAN jtext dekita => jtext kotogaaQta )
pattern could.dearou when g4=4 ( jcat V* ) ( label AUXCAN jtext dekita => jtext kotogadekirudearou )
pattern could.kamo when g4=5 ( jcat V* ) ( label AUXCAN jtext dekita => jtext kamosirenai )
pattern could.arieru when g4=6 ( jcat V* ) ( label AUXCAN jtext dekita => jtext kotogaarieru )
pattern couldnt.arienakatta when g6=2 ( jcat V* ) ( label AUXCAN jtext dekinakaQta => jtext kotohaarienakaQta )
pattern couldnt.dekinai when g6=3 ( jcat V* ) ( label AUXCAN jtext dekinakaQta => jtext dekinai )
pattern couldnt.arienai when g6=4 ( jcat V* ) ( label AUXCAN jtext dekinakaQta => jtext kotohaarienai )
pattern may.dekiru when g8=1 ( jcat V* ) ( label AUX head may jtext kamosirenai => jtext dekiru )
pattern may.temoyoi when g8=2 ( jcat V* ) ( label AUX head may jtext kamosirenai => jtext temoyoi )
pattern may.beki when g8=4 ( jcat V* ) ( label AUX head may jtext kamosirenai => jtext bekida )
pattern may.baai when g8=5 ( jcat V* ) ( label AUX head may jtext kamosirenai => jtext 場合gaaru )
pattern may.koto when g8=6 ( jcat V* ) ( label AUX head may jtext kamosirenai => jtext kotogaaru )
pattern might.temoyoi when g12=2 ( jcat V* ) ( label AUX head might jtext kamosirenai => jtext temoyoi )
pattern might.takamo when g12=3 ( jcat V* ) ( label AUX head might jtext kamosirenai => jtext takamosirenai )
pattern might.temoyokatta when g12=4 ( jcat V* ) ( label AUX head might jtext kamosirenai => jtext temoyokaQta )
pattern might.baai when g12=5 ( jcat V* ) ( label AUX head might jtext kamosirenai => jtext 場合gaaru )
pattern might.koto when g12=6 ( jcat V* ) ( label AUX head might jtext kamosirenai => jtext kotogaaru )
pattern maynot.dekinai when g10=1 ( jcat V* ) ( label AUX head may jtext naikamosirenai => jtext kotogadekinai )
pattern maynot.temoyoi when g10=3 ( jcat V* ) ( label AUX head may jtext naikamosirenai => jtext nakutemoyoi )
pattern maynot.naranai when g10=4 ( jcat V* ) ( label AUX head may jtext naikamosirenai => jtext tehanaranai )
pattern maynot.ikenai when g10=5 ( jcat V* ) ( label AUX head may jtext naikamosirenai => jtext tehaikenai )
pattern maynot.baai when g10=6 ( jcat V* ) ( label AUX head may jtext naikamosirenai => jtext nai場合gaaru )
pattern maynot.koto when g10=7 ( jcat V* ) ( label AUX head may jtext naikamosirenai => jtext naikotogaaru )
pattern mightnot.demoyoi when g14=2 ( jcat V* ) ( label AUX head might jtext naikamosirenai => jtext naidemoyoi )
pattern mightnot.kamo.ta when g14=3 ( jcat V* ) ( label AUX head might jtext naikamosirenai => jtext naikamosirenakaQta )
pattern mightnot.demoyokatta when g14=4 ( jcat V* ) ( label AUX head might jtext naikamosirenai => jtext naidemoyokaQta )
pattern mightnot.baai when g14=5 ( jcat V* ) ( label AUX head might jtext naikamosirenai => jtext nai場合gaaru )
pattern mightnot.koto when g14=6 ( jcat V* ) ( label AUX head might jtext naikamosirenai => jtext naikotogaaru )
pattern must.ikenai when g16=2 ( jcat V* ) ( label AUX jtext nakerebanaranai => jtext nakerebaikenai )
pattern must.tigai when g16=3 ( jcat V* ) ( label AUX jtext nakerebanaranai => jtext ni違inai )
pattern must.hituyou when g16=4 ( jcat V* ) ( label AUX jtext nakerebanaranai => jtext 必要gaaru )
pattern mustnt.ikenai when g18=2 ( jcat V* ) ( label AUX jtext tehanaranai => jtext tehaikenai )
pattern mustnt.naide when g18=3 ( jcat V* ) ( label AUX jtext tehanaranai => jtext naidekudasai )
pattern shallnot.dearou when g23=1 ( jcat V* ) ( label AUX head shall jtext naidarou => jtext naidearou )
pattern would.dearou when g21=1 ( jcat V* ) ( label AUX head would jtext darou => jtext dearou )
pattern shall.dearou when g22=1 ( jcat V* ) ( label AUX head shall jtext darou => jtext dearou )
pattern shall.beki when g22=3 ( jcat V* ) ( label AUX head shall jtext darou => jtext bekida )
pattern should.hazu when g24=2 ( jcat V* ) ( label AUX jtext bekida => jtext hazuda )
pattern should.hituyou when g24=3 ( jcat V* ) ( label AUX jtext bekida => jtext 必要gaaru )
pattern shouldnot.naranai when g26=1 ( jcat V* ) ( label AUX jtext bekidehanai => jtext tehanaranai )
pattern shouldnot.ikenai when g26=2 ( jcat V* ) ( label AUX jtext bekidehanai => jtext tehaikenai )
pattern shouldnot.hazu when g26=3 ( jcat V* ) ( label AUX jtext bekidehanai => jtext hazuganai )
pattern shouldnot.naide when g26=4 ( jcat V* ) ( label AUX jtext bekidehanai => jtext naidekudasai )

# With "be" must reads ni chigai nai and should hazu da, the readings of a guess; "be"
# itself gives no Japanese before a modal, and an adjective takes its dictionary form
# (学生に違いない, 学生のはずだ, 嬉しいかもしれない).
pattern mustbe ( label BE jtext BE ) ( label AUX jtext nakerebanaranai => jtext ni違inai )
pattern shouldbe.noun ( label NP ) ( label BE jtext BE ) ( label AUX jtext bekida => jtext nohazuda )
pattern shouldbe ( label BE jtext BE ) ( label AUX jtext bekida => jtext hazuda )
pattern modal.be ( label BE jtext BE => relabel GONE ) ( label AUX* )
pattern modal.adj ( jcat ADJ jtext *- => jsub "*-" "\\1i" setjcat TensedV ) ( label AUX* )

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
pattern shouldnt.desu when style=22 ( label AUX jtext bekidehanai => jtext bekidehaarimaseN )
pattern hazu.desu when style=22 ( label AUX jtext *hazuda => jsub "*hazuda" "\\1hazudesu" )
pattern hazu.dearu when style=23 ( label AUX jtext *hazuda => jsub "*hazuda" "\\1hazudearu" )
pattern tigai.desu when style=22 ( label AUX jtext ni違inai => jtext ni違iarimaseN )
pattern aru.desu when style=22 ( label AUX* jtext *gaaru => jsub "*gaaru" "\\1gaarimasu" )
pattern atta.desu when style=22 ( label AUX* jtext *gaaQta => jsub "*gaaQta" "\\1gaarimasita" )
pattern arieru.desu when style=22 ( label AUX* jtext *arieru => jsub "*arieru" "\\1ariemasu" )
pattern arienai.desu when style=22 ( label AUX* jtext *arienai => jsub "*arienai" "\\1ariemaseN" )
pattern arienakatta.desu when style=22 ( label AUX* jtext *arienakaQta => jsub "*arienakaQta" "\\1ariemaseNdesita" )
pattern moyoi.desu when style=22 ( label AUX jtext *moyoi => jsub "*moyoi" "\\1moyoidesu" )
pattern moyokatta.desu when style=22 ( label AUX jtext *moyokaQta => jsub "*moyokaQta" "\\1moyokaQtadesu" )
pattern kamosirenakatta.desu when style=22 ( label AUX jtext *kamosirenakaQta => jsub "*kamosirenakaQta" "\\1kamosiremaseNdesita" )
pattern hazuganai.desu when style=22 ( label AUX jtext hazuganai => jtext hazugaarimaseN )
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
