# A question inside a clause ends with ka (彼がどこに住んでいるか知っている), whether or if
# with kadouka (彼が来るかどうか); a question word with an infinitive takes beki before ka
# (何をするべきか), but not after how (どうやって泳ぐか).
pattern embedded.if ( label IF up QSif => relabel GONE )
pattern embedded.whether ( label CONJWHETHER up QSif => relabel GONE )
pattern embedded.ka ( label ClauseLink up "QS*" => jtext ka )
pattern embedded.kadouka ( label ClauseLink up QSif => jtext kadouka )
pattern embedded.beki ( label ClauseLink up QShowto => jtext bekika )
# Why inside the clause asks nothing of the sentence, so that a question around it takes
# no no before its ka (あなたがなぜ来たか知っているか？).
pattern embedded.why ( label WHQADVwhy up "ADVP VP/C S0/C QSwh" => relabel WHQADV2 )
pattern embedded.why.be ( label WHQADVwhy up "ADVP S0/C QSwh" => relabel WHQADV2 )
pattern embedded.how ( label WHQADV head how up "ADVP VP/C Q2" ) ..( label ClauseLink up QShowto => jtext ka )
# Will leaves the clause's present (彼が来るかどうか); in the polite style the question's
# auxiliaries stay plain (泳ぐことができたかどうか), and its copula is da or daQta, left out
# after an adjective or a verb (彼女がなぜ遅かったか, 彼が学生だかどうか).
pattern embedded.will ( label AUX head will jtext darou up "S0* QS*" => relabel Present jtext "" )
pattern embedded.aux when style=22 ( label AUX up "S0* QS*" => relabel PlainAux )
pattern embedded.auxcan when style=22 ( label AUXCAN up "S0* QS*" => relabel PlainAuxCan )
pattern embedded.cop.verb when style=22 ( jcat V* ) ( label BE jtext BE up "S0* QS*" => relabel GONE )
pattern embedded.cop.adj when style=22 ( jcat ADJ ) ( label BE jtext BE up "S0* QS*" => relabel GONE )
pattern embedded.cop.present when style=22 ( label BE jtext BE up "S0* QS*" => jtext da ) ~( label Present => relabel GONE )
pattern embedded.cop.past when style=22 ( label BE jtext BE up "S0* QS*" => jtext daQta ) ~( label Past => relabel GONE )
