# Questions: the particle ka before the question mark (読むか？, 読みますか？). A plain
# copula is left out before it (学生か？), and so is the plain copula of bekida (読むべきか？).
# Only the present copula is left out: a past one stays (学生だったか？), and a negated one
# becomes the adjective nai (学生ではないか？). After a na-adjective the present tense goes
# with the copula, so that the adjective keeps its bare stem (上手か？, not 上手であるか？).
# In the plain style a question for a reason asks through no (なぜ読まないのか？), after
# the copula's na (なぜ学生なのか？).
#
# Question adverbs: "where" asks for the place of an action (どこで読む), the goal of going
# or coming (どこへ行く, どこに来る) or the place of a thing that is somewhere (どこにある),
# its particle written onto its own text; "how" asks for the manner of an action
# (どうやって読む), or with "be" for a state, where "be" is the copula (どうか, どうですか);
# "how much" asks for a price (いくら).
#
# "Where" takes the particle of the verb's place: に for living and staying (どこに住む),
# へ for going (どこへ行く); before a preposition of its own it keeps the preposition's
# particle (どこから来る). "How" before an adjective asks for a degree (どのくらい長い),
# "how old" for an age (何歳), "how many" for a number of people (何人の) or things (いくつの).

pattern q.copula.neg.da when style=21 ( label BE jtext BE => jtext dehana- setjcat ADJ ) ~( label NEG => relabel GONE ) ..( label QMARK )
pattern wh.why.cop when style=21 ( label WHQADVwhy ) ..( label NP ) ( label BE jtext BE => jtext na ) ..( label QMARK )
pattern wh.why.da when style=21 ( label WHQADVwhy ) ..( label QMARK => ins-before jtext no )
pattern q.particle ( label QMARK => ins-before jtext ka )
pattern wh.how.be ( label WHQADV head how ) ( label BE up VPI => jtext BE setjcat BE )
pattern q.copula.na.da when style=21 ( jcat NA* ) ( label BE jtext BE => relabel GONE ) ~( label Present => relabel GONE ) ..( label QMARK )
pattern q.copula.da when style=21 ( label BE jtext BE => relabel GONE ) ~( label Present ) ..( label QMARK )
pattern q.should.da when style=21 ( label AUX jtext bekida => jtext beki ) ..( label QMARK )
pattern wh.where.be ( label WHQADV head where jtext どこ => jtext どこni ) ( label VPI )
pattern wh.where.prep ( label WHQADV head where up "ADVP VP/C" => relabel WHQADV2 ) ( label PREP )
pattern wh.where.go ( label WHQADV head where jtext どこ up "ADVP VP/C" => jtext どこhe ) ..( jcat VCik )
pattern wh.where.come ( label WHQADV head where jtext どこ up "ADVP VP/C" => jtext どこni ) ..( jcat Vku )
pattern wh.where.live ( label WHQADV head where jtext どこ up "ADVP VP/C" => jtext どこni ) ..( head live* )
pattern wh.where.stay ( label WHQADV head where jtext どこ up "ADVP VP/C" => jtext どこni ) ..( head stay* )
pattern wh.where ( label WHQADV head where jtext どこ up "ADVP VP/C" => jtext どこde )
pattern wh.howold ( label WHQADV head how => jtext 何歳 ) ( label ADJ head old => relabel GONE )
pattern wh.howadj ( label WHQADV head how up ADJP => jtext どのくらい ) ( label ADJ )
pattern wh.howmany.people ( label WHQADV head how => jtext 何人no ) ( label many => relabel GONE ) ( label N sem "N human" )
pattern wh.howmany ( label WHQADV head how => jtext いくつno ) ( label many => relabel GONE )
pattern wh.howmuch.n ( label WHQADV head how => jtext どのくらいno ) ( label Much => relabel GONE ) ( label N )
pattern wh.howmuch ( label WHQADV head how => jtext ikura ) ( label Much => relabel GONE )
pattern wh.how ( label WHQADV head how up "ADVP VP/C" => jtext douyaQte )
