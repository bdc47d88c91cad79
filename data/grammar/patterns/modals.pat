# Modals after their verb. The auxiliary-verb choices of the translation (generation options
# 0 to 27, in the order Can, Canbe, Cannot, Cannotbe, Could ... Should, Shouldbe, Shouldnot,
# Shouldnotbe) pick a reading; without a choice the most natural one is written: can, could,
# cannot and couldn't the verb's potential (読める, 読めた, 読めない, 読めなかった), or koto ga
# dekiru when the first choice asks for it, may and might kamosirenai, must
# nakerebanaranai, mustn't tehaikenai (tehanaranai when the first choice asks for it),
# should ta hou ga ii in a statement and bekida in a question (bekida when the first choice
# asks for it), would and shall darou, won't naidarou, each in the style of the sentence.
# (Will is the present form, or a choice, in the tense patterns, where a modal with "not"
# also takes its negative reading, which the choices of the negative forms then read.)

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
# Should in an if-clause puts a case, not a duty: the verb takes its ta-form and if gives
# ra (雨が降ったら), should no Japanese.
pattern should.if ( jcat V* => ins-after relabel FormTa ) ( label AUX jtext bekida up "S0 SubClause" => relabel GONE ) ( label IF => jtext ra )
pattern should.hazu when g24=2 ( jcat V* ) ( label AUX jtext bekida => jtext hazuda )
pattern should.hituyou when g24=3 ( jcat V* ) ( label AUX jtext bekida => jtext 必要gaaru )
pattern shouldnot.naranai when g26=1 ( jcat V* ) ( label AUX jtext bekidehanai => jtext tehanaranai )
pattern shouldnot.ikenai when g26=2 ( jcat V* ) ( label AUX jtext bekidehanai => jtext tehaikenai )
pattern shouldnot.hazu when g26=3 ( jcat V* ) ( label AUX jtext bekidehanai => jtext hazuganai )
pattern shouldnot.naide when g26=4 ( jcat V* ) ( label AUX jtext bekidehanai => jtext naidekudasai )

# A modal with "be" before a noun or an adjective reads as a guess or a possibility: can be
# de ari uru, could be kamosirenai, cannot and couldn't be no hazu ga nai, may and might be
# kamosirenai, with not de nai kamosirenai, must be ni chigai nai, must not be de atte wa
# naranai, should be no hazu da, should not be no hazu ga nai, won't be de nai darou. The
# choices of the "be" forms pick another reading first. A reading begins with the noun's
# link: "de" (学生であり得る), "no" (学生のはずだ), "daQta" (学生だったかもしれない) or none
# (学生かもしれない); an adjective takes its ku-form for "de" (新しくあり得る), its te-form
# for "demo" (新しくてもよい), its past for "daQta" and its dictionary form otherwise.
pattern canbe.dekiru when g1=2 ( label BE jtext BE ) ( label AUXCAN jtext dekiru => jtext dearudekiru )
pattern canbe.kamo when g1=3 ( label BE jtext BE ) ( label AUXCAN jtext dekiru => jtext kamosirenai )
pattern cannotbe.dekinai when g3=2 ( label BE jtext BE ) ( label AUXCAN jtext dekinai => jtext dearudekinai )
pattern cannotbe.arienai when g3=3 ( label BE jtext BE ) ( label AUXCAN jtext dekinai => jtext dearienai )
pattern couldbe.arieta when g5=1 ( label BE jtext BE ) ( label AUXCAN jtext dekita => jtext dearieta )
pattern couldbe.dekita when g5=2 ( label BE jtext BE ) ( label AUXCAN jtext dekita => jtext dearudekita )
pattern couldbe.takamo when g5=3 ( label BE jtext BE ) ( label AUXCAN jtext dekita => jtext daQtakamosirenai )
pattern couldbe.arieru when g5=4 ( label BE jtext BE ) ( label AUXCAN jtext dekita => jtext deariuru )
pattern couldbe.dekiru when g5=5 ( label BE jtext BE ) ( label AUXCAN jtext dekita => jtext dearudekiru )
pattern couldbe.kotoatta when g5=7 ( label BE jtext BE ) ( label AUXCAN jtext dekita => jtext dearukotogaaQta )
pattern couldnotbe.hazunakatta when g7=1 ( label BE jtext BE ) ( label AUXCAN jtext dekinakaQta => jtext nohazuganakaQta )
pattern couldnotbe.dekinakatta when g7=2 ( label BE jtext BE ) ( label AUXCAN jtext dekinakaQta => jtext dearudekinakaQta )
pattern couldnotbe.arienakatta when g7=3 ( label BE jtext BE ) ( label AUXCAN jtext dekinakaQta => jtext dearienakaQta )
pattern couldnotbe.dekinai when g7=5 ( label BE jtext BE ) ( label AUXCAN jtext dekinakaQta => jtext dearudekinai )
pattern couldnotbe.arienai when g7=6 ( label BE jtext BE ) ( label AUXCAN jtext dekinakaQta => jtext dearienai )
pattern maybe.dekiru when g9=2 ( label BE jtext BE ) ( label AUX head may jtext kamosirenai => jtext dearudekiru )
pattern maybe.temoyoi when g9=3 ( label BE jtext BE ) ( label AUX head may jtext kamosirenai => jtext demoyoi )
pattern maybe.baai when g9=4 ( label BE jtext BE ) ( label AUX head may jtext kamosirenai => jtext no場合gaaru )
pattern maybe.koto when g9=5 ( label BE jtext BE ) ( label AUX head may jtext kamosirenai => jtext dearukotogaaru )
pattern maynotbe.dekinai when g11=2 ( label BE jtext BE ) ( label AUX head may jtext naikamosirenai => jtext dearudekinai )
pattern maynotbe.temoyoi when g11=3 ( label BE jtext BE ) ( label AUX head may jtext naikamosirenai => jtext denakutemoyoi )
pattern maynotbe.naranai when g11=4 ( label BE jtext BE ) ( label AUX head may jtext naikamosirenai => jtext deaQtehanaranai )
pattern maynotbe.ikenai when g11=5 ( label BE jtext BE ) ( label AUX head may jtext naikamosirenai => jtext deaQtehaikenai )
pattern maynotbe.baai when g11=6 ( label BE jtext BE ) ( label AUX head may jtext naikamosirenai => jtext denai場合gaaru )
pattern maynotbe.koto when g11=7 ( label BE jtext BE ) ( label AUX head may jtext naikamosirenai => jtext denaikotogaaru )
pattern mightbe.temoyoi when g13=2 ( label BE jtext BE ) ( label AUX head might jtext kamosirenai => jtext demoyoi )
pattern mightbe.takamo when g13=3 ( label BE jtext BE ) ( label AUX head might jtext kamosirenai => jtext daQtakamosirenai )
pattern mightbe.temoyokatta when g13=4 ( label BE jtext BE ) ( label AUX head might jtext kamosirenai => jtext demoyokaQta )
pattern mightbe.baai when g13=5 ( label BE jtext BE ) ( label AUX head might jtext kamosirenai => jtext no場合gaaru )
pattern mightbe.koto when g13=6 ( label BE jtext BE ) ( label AUX head might jtext kamosirenai => jtext dearukotogaaru )
pattern mightnotbe.demoyoi when g15=2 ( label BE jtext BE ) ( label AUX head might jtext naikamosirenai => jtext denakutemoyoi )
pattern mightnotbe.kamo.ta when g15=3 ( label BE jtext BE ) ( label AUX head might jtext naikamosirenai => jtext denaikamosirenakaQta )
pattern mightnotbe.demoyokatta when g15=4 ( label BE jtext BE ) ( label AUX head might jtext naikamosirenai => jtext denakutemoyokaQta )
pattern mightnotbe.baai when g15=5 ( label BE jtext BE ) ( label AUX head might jtext naikamosirenai => jtext denai場合gaaru )
pattern mightnotbe.koto when g15=6 ( label BE jtext BE ) ( label AUX head might jtext naikamosirenai => jtext denaikotogaaru )
pattern mustbe.naranai when g17=2 ( label BE jtext BE ) ( label AUX jtext nakerebanaranai => jtext denakerebanaranai )
pattern mustbe.ikenai when g17=3 ( label BE jtext BE ) ( label AUX jtext nakerebanaranai => jtext denakerebaikenai )
pattern mustbe.hituyou when g17=4 ( label BE jtext BE ) ( label AUX jtext nakerebanaranai => jtext dearu必要gaaru )
pattern mustnotbe.ikenai when g19=2 ( label BE jtext BE ) ( label AUX jtext tehanaranai => jtext deaQtehaikenai )
pattern mustnotbe.hazunai when g19=3 ( label BE jtext BE ) ( label AUX jtext tehanaranai => jtext nohazuganai )
pattern mustnotbe.naide when g19=4 ( label BE jtext BE ) ( label AUX jtext tehanaranai => jtext denaidekudasai )
pattern shouldbe.beki when g25=1 ( label BE jtext BE ) ( label AUX jtext bekida => jtext dearubekida )
pattern shouldbe.hituyou when g25=3 ( label BE jtext BE ) ( label AUX jtext bekida => jtext dearu必要gaaru )
pattern shouldnotbe.naranai when g27=1 ( label BE jtext BE ) ( label AUX jtext bekidehanai => jtext deaQtehanaranai )
pattern shouldnotbe.ikenai when g27=2 ( label BE jtext BE ) ( label AUX jtext bekidehanai => jtext deaQtehaikenai )
pattern shouldnotbe.naide when g27=4 ( label BE jtext BE ) ( label AUX jtext bekidehanai => jtext denaidekudasai )

pattern canbe ( label BE jtext BE ) ( label AUXCAN jtext dekiru => jtext deariuru )
pattern couldbe ( label BE jtext BE ) ( label AUXCAN jtext dekita => jtext kamosirenai )
pattern cannotbe ( label BE jtext BE ) ( label AUXCAN jtext dekinai => jtext nohazuganai )
pattern couldnotbe ( label BE jtext BE ) ( label AUXCAN jtext dekinakaQta => jtext nohazuganai )
pattern maynotbe ( label BE jtext BE ) ( label AUX jtext naikamosirenai => jtext denaikamosirenai )
pattern mustbe ( label BE jtext BE ) ( label AUX jtext nakerebanaranai => jtext ni違inai )
pattern mustnotbe ( label BE jtext BE ) ( label AUX jtext tehanaranai => jtext deaQtehanaranai )
pattern shouldbe ( label BE jtext BE ) ( label AUX jtext bekida => jtext nohazuda )
pattern shouldnotbe ( label BE jtext BE ) ( label AUX jtext bekidehanai => jtext nohazuganai )
pattern wontbe ( label BE jtext BE ) ( label AUX jtext naidarou => jtext denaidarou )
pattern modal.be ( label BE jtext BE => relabel GONE ) ( label AUX* )
pattern modal.adj.te ( jcat ADJ jtext *- => jsub "*-" "\\1kute" setjcat TensedV ) ( label AUX* jtext demo* => jsub "de*" "\\1" )
pattern modal.adj.ta ( jcat ADJ jtext *- => jsub "*-" "\\1kaQta" setjcat TensedV ) ( label AUX* jtext daQta* => jsub "daQta*" "\\1" )
pattern modal.adj.ku ( jcat ADJ jtext *- => jsub "*-" "\\1ku" setjcat TensedV ) ( label AUX* jtext de* => jsub "de*" "\\1" )
pattern modal.adj.no ( jcat ADJ jtext *- => jsub "*-" "\\1i" setjcat TensedV ) ( label AUX* jtext no* => jsub "no*" "\\1" )
pattern modal.adj ( jcat ADJ jtext *- => jsub "*-" "\\1i" setjcat TensedV ) ( label AUX* )

# A modal in a subordinate clause, a clause object or a relative clause keeps its plain
# reading in the polite style (来ることができるならば, 行かなければならないと): it is hidden
# from the polite readings under a label of its own and given back after them.
pattern plain.aux.sub when style=22 ( label AUX up "S0 SubClause" => relabel PlainAux )
pattern plain.auxcan.sub when style=22 ( label AUXCAN up "S0 SubClause" => relabel PlainAuxCan )
pattern plain.aux.object when style=22 ( label AUX up "S0 VP" => relabel PlainAux )
pattern plain.auxcan.object when style=22 ( label AUXCAN up "S0 VP" => relabel PlainAuxCan )
pattern plain.aux.rel when style=22 ( label AUX up "S0* RC1*" => relabel PlainAux )
pattern plain.auxcan.rel when style=22 ( label AUXCAN up "S0* RC1*" => relabel PlainAuxCan )
# The patterns of "have to", "need not", "had better" and "will be", which run before these,
# write their polite reading whole; hidden here, it is given its plain reading again
# (行かなければならなかったとき, 行った方がいいと思います, 学生だろうと思います).
pattern plain.had_to when style=22 ( label PlainAux jtext *nakerebanarimaseNdesita => jsub "*nakerebanarimaseNdesita" "\\1nakerebanaranakaQta" )
pattern plain.need_not.past when style=22 ( label PlainAux jtext *nakutemoyokaQtadesu => jsub "*nakutemoyokaQtadesu" "\\1nakutemoyokaQta" )
pattern plain.need_not when style=22 ( label PlainAux jtext *nakutemoiidesu => jsub "*nakutemoiidesu" "\\1nakutemoii" )
pattern plain.better when style=22 ( label PlainAux jtext *方gaiidesu => jsub "*方gaiidesu" "\\1方gaii" )
pattern plain.will.not when style=22 ( label PlainAux jtext dearimaseN => jtext denai )
pattern plain.will when style=22 ( label PlainAux jtext でしょう => jtext だろう )

# Can and could after a verb, in the polite style: the first choice's koto ga dekiru, written
# whole, or the potential's polite ending, which the potential patterns below put after the
# verb's potential stem.
pattern can.koto.desu when g0=1 style=22 ( jcat V* ) ( label AUXCAN jtext dekiru => jtext ことができます )
pattern cannot.koto.desu when g2=1 style=22 ( jcat V* ) ( label AUXCAN jtext dekinai => jtext ことができません )
pattern could.koto.desu when g4=1 style=22 ( jcat V* ) ( label AUXCAN jtext dekita => jtext ことができました )
pattern couldnt.koto.desu when g6=1 style=22 ( jcat V* ) ( label AUXCAN jtext dekinakaQta => jtext ことができませんでした )
pattern can.potential.desu when style=22 ( jcat V* ) ( label AUXCAN jtext dekiru => jtext dekimasu )
pattern cannot.potential.desu when style=22 ( jcat V* ) ( label AUXCAN jtext dekinai => jtext dekimaseN )
pattern could.potential.desu when style=22 ( jcat V* ) ( label AUXCAN jtext dekita => jtext dekimasita )
pattern couldnt.potential.desu when style=22 ( jcat V* ) ( label AUXCAN jtext dekinakaQta => jtext dekimaseNdesita )

# The readings in the polite and the written style.
pattern can.desu when style=22 ( label AUX* jtext *dekiru => jsub "*dekiru" "\\1kotogadekimasu" )
pattern could.desu when style=22 ( label AUX* jtext *dekita => jsub "*dekita" "\\1kotogadekimasita" )
pattern cannot.desu when style=22 ( label AUX* jtext *dekinai => jsub "*dekinai" "\\1kotogadekimaseN" )
pattern couldnt.desu when style=22 ( label AUX* jtext *dekinakaQta => jsub "*dekinakaQta" "\\1kotogadekimaseNdesita" )
pattern may.desu when style=22 ( label AUX* jtext *kamosirenai => jsub "*kamosirenai" "\\1kamosiremaseN" )
pattern must.desu when style=22 ( label AUX jtext *nakerebanaranai => jsub "*nakerebanaranai" "\\1nakerebanarimaseN" )
pattern must.ikenai.desu when style=22 ( label AUX jtext *nakerebaikenai => jsub "*nakerebaikenai" "\\1nakerebaikemaseN" )
pattern mustnt.desu when style=22 ( label AUX* jtext *tehanaranai => jsub "*tehanaranai" "\\1tehanarimaseN" )
pattern mustnt.ikenai.desu when style=22 ( label AUX* jtext *tehaikenai => jsub "*tehaikenai" "\\1tehaikemaseN" )
pattern should.desu when style=22 ( label AUX jtext *bekida => jsub "*bekida" "\\1bekidesu" )
pattern should.dearu when style=23 ( label AUX jtext *bekida => jsub "*bekida" "\\1bekidearu" )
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
pattern moii.desu when style=22 ( label AUX jtext *moii => jsub "*moii" "\\1moiidesu" )
pattern moyokatta.desu when style=22 ( label AUX jtext *moyokaQta => jsub "*moyokaQta" "\\1moyokaQtadesu" )
pattern kamosirenakatta.desu when style=22 ( label AUX jtext *kamosirenakaQta => jsub "*kamosirenakaQta" "\\1kamosiremaseNdesita" )
pattern hazuganai.desu when style=22 ( label AUX* jtext *hazuganai => jsub "*hazuganai" "\\1hazugaarimaseN" )
pattern hazuganakatta.desu when style=22 ( label AUX* jtext *hazuganakaQta => jsub "*hazuganakaQta" "\\1hazugaarimaseNdesita" )
pattern ariuru.desu when style=22 ( label AUX* jtext *ariuru => jsub "*ariuru" "\\1ariemasu" )
pattern arieta.desu when style=22 ( label AUX* jtext *arieta => jsub "*arieta" "\\1ariemasita" )
pattern darou.desu when style=22 ( label AUX jtext *darou => jsub "*darou" "\\1desyou" )
pattern darou.dearu when style=23 ( label AUX jtext darou => jtext dearou )
pattern dearou.desu when style=22 ( label AUX* jtext *dearou => jsub "*dearou" "\\1desyou" )
pattern plain.aux.back when style=22 ( label PlainAux => relabel AUX )
pattern plain.auxcan.back when style=22 ( label PlainAuxCan => relabel AUXCAN )

# Must not and mustn't forbid with te wa ikenai (吸ってはいけない), or with te wa naranai when
# their first choice asks for it, whose verb takes its te-form here.
pattern mustnt.naranai.desu when g18=1 ( label AUX head must* jtext tehanarimaseN => jtext hanarimaseN ins-before relabel FormTe )
pattern mustnt.naranai when g18=1 ( label AUX head must* jtext tehanaranai => jtext hanaranai ins-before relabel FormTe )
pattern mustnt.auto.desu ( label AUX head must* jtext tehanarimaseN => jtext tehaikemaseN )
pattern mustnt.auto ( label AUX head must* jtext tehanaranai => jtext tehaikenai )

# Should after a verb in a statement gives advice with the ta-form and hou ga ii
# (行った方がいい), hou ga yoi in the written style, or bekida, written whole, when its first
# choice asks for it; a question keeps bekida (何を読むべきか).
pattern should.beki.desu when g24=1 ( jcat V* ) ( label AUX head should jtext bekidesu => jtext べきです )
pattern should.beki.dearu when g24=1 ( jcat V* ) ( label AUX head should jtext bekidearu => jtext べきである )
pattern should.beki when g24=1 ( jcat V* ) ( label AUX head should jtext bekida => jtext べきだ )
pattern should.better.desu ( jcat V* ) ( label AUX head should jtext bekidesu => jtext ta方gaiidesu ) ..( label PRD )
pattern should.better.dearu ( jcat V* ) ( label AUX head should jtext bekidearu => jtext ta方gayoi ) ..( label PRD )
pattern should.better ( jcat V* ) ( label AUX head should jtext bekida => jtext ta方gaii ) ..( label PRD )

# The verb before a reading that begins with te or ta takes that form (読んでもよい,
# 読んだかもしれない).
pattern modal.te ( label AUX* jtext te* => jsub "te*" "\\1" ins-before relabel FormTe )
pattern modal.ta ( label AUX* jtext ta* => jsub "ta*" "\\1" ins-before relabel FormTa )
# Can and could after a verb: koto ga dekiru when the first choice asks for it; otherwise
# the verb's potential, whose object takes ga (フランス語が話せる). The potential stem is a
# vowel verb's: a consonant verb's e-row (読め), a vowel verb's and kuru's rare (食べられ,
# 来られ), suru's deki (勉強でき); can's reading keeps only its ending (る, ない, た, なかった,
# ます ...). They run after the te and ta patterns, which would take the past's た.
pattern can.koto when g0=1 ( jcat V* ) ( label AUXCAN jtext dekiru => jtext ことができる )
pattern cannot.koto when g2=1 ( jcat V* ) ( label AUXCAN jtext dekinai => jtext ことができない )
pattern could.koto when g4=1 ( jcat V* ) ( label AUXCAN jtext dekita => jtext ことができた )
pattern couldnt.koto when g6=1 ( jcat V* ) ( label AUXCAN jtext dekinakaQta => jtext ことができなかった )
pattern potential.object ( label Acc => jtext ga ) ( jcat V* ) ( label AUXCAN jtext deki* )
# See and hear have potentials of their own (見える, 聞こえる), and do's is dekiru.
pattern potential.see ( jcat VV head see jtext 見- => jtext 見e setjcat TensedV ) ( label AUXCAN jtext deki* => jsub "deki*" "\\1" )
pattern potential.hear ( jcat VCk head hear jtext 聞k- => jtext 聞koe setjcat TensedV ) ( label AUXCAN jtext deki* => jsub "deki*" "\\1" )
pattern potential.do ( jcat V* head do => jtext deki setjcat TensedV ) ( label AUXCAN jtext deki* => jsub "deki*" "\\1" )
pattern potential.c ( jcat VC* jtext *- => jsub "*-" "\\1e" setjcat TensedV ) ( label AUXCAN jtext deki* => jsub "deki*" "\\1" )
pattern potential.sus ( jcat Vsus jtext *- => jsub "*-" "\\1e" setjcat TensedV ) ( label AUXCAN jtext deki* => jsub "deki*" "\\1" )
pattern potential.su ( jcat Vsu jtext *su- => jsub "*su-" "\\1deki" setjcat TensedV ) ( label AUXCAN jtext deki* => jsub "deki*" "\\1" )
pattern potential.suse ( jcat Vsuse jtext *su- => jsub "*su-" "\\1serare" setjcat TensedV ) ( label AUXCAN jtext deki* => jsub "deki*" "\\1" )
pattern potential.zu ( jcat Vzu jtext *zu- => jsub "*zu-" "\\1zirare" setjcat TensedV ) ( label AUXCAN jtext deki* => jsub "deki*" "\\1" )
pattern potential.v ( jcat V* jtext *- => jsub "*-" "\\1rare" setjcat TensedV ) ( label AUXCAN jtext deki* => jsub "deki*" "\\1" )
# The verb before a reading that begins with na (but not before ni chigai nai) takes its
# negative stem (読まなければならない, 読まないだろう); before the others its dictionary form.
pattern modal.neg.c ( jcat VC* jtext *- => jsub "*-" "\\1a" setjcat TensedV ) ( label AUX jtext na* )
pattern modal.neg.su ( jcat Vsu jtext *su- => jsub "*su-" "\\1si" setjcat TensedV ) ( label AUX jtext na* )
pattern modal.neg.v ( jcat V* jtext *- => jsub "*-" "\\1" setjcat TensedV ) ( label AUX jtext na* )
pattern modal.verb.c ( jcat VC* jtext *- => jsub "*-" "\\1u" setjcat TensedV ) ( label AUX* )
pattern modal.verb.v ( jcat V* jtext *- => jsub "*-" "\\1ru" setjcat TensedV ) ( label AUX* )

# The plain readings of can and could.
pattern can.plain ( label AUX* jtext *dekiru => jsub "*dekiru" "\\1kotogadekiru" )
pattern cannot.plain ( label AUX* jtext *dekinai => jsub "*dekinai" "\\1kotogadekinai" )
pattern could.plain ( label AUX* jtext *dekita => jsub "*dekita" "\\1kotogadekita" )
pattern couldnt.plain ( label AUX* jtext *dekinakaQta => jsub "*dekinakaQta" "\\1kotogadekinakaQta" )
