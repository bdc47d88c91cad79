# Questions: the particle ka before the question mark (読むか？, 読みますか？). A plain
# copula is left out before it (学生か？), and so is the plain copula of bekida (読むべきか？).
#
# Question adverbs: "where" asks for the place of an action (どこで読む), the goal of going
# or coming (どこに行く, どこに来る) or the place of a thing that is somewhere (どこにある),
# its particle written onto its own text; "how" asks for the manner of an action
# (どうやって読む), or with "be" for a state, where "be" is the copula (どうか, どうですか);
# "how much" asks for a price (いくら).

pattern q.particle ( label QMARK => ins-before jtext ka )
pattern wh.how.be ( label WHQADV head how ) ( label BE up VPI => jtext BE setjcat BE )
pattern q.copula.da when style=21 ( label BE jtext BE => relabel GONE ) ..( label QMARK )
pattern q.should.da when style=21 ( label AUX jtext bekida => jtext beki ) ..( label QMARK )
pattern wh.where.be ( label WHQADV head where jtext どこ => jtext どこni ) ( label VPI )
pattern wh.where.go ( label WHQADV head where jtext どこ up "ADVP VP/C" => jtext どこni ) ..( jcat VCik )
pattern wh.where.come ( label WHQADV head where jtext どこ up "ADVP VP/C" => jtext どこni ) ..( jcat Vku )
pattern wh.where ( label WHQADV head where jtext どこ up "ADVP VP/C" => jtext どこde )
pattern wh.howmuch ( label WHQADV head how => jtext ikura ) ( label Much => relabel GONE )
pattern wh.how ( label WHQADV head how up "ADVP VP/C" => jtext douyaQte )
