# Not before think with a clause as its object (I don't think he comes): Japanese negates the
# clause and keeps the opinion positive (彼は来ないと思う, not 彼は来ると思わない), in a
# statement only (a negative question keeps its own negative: 正しいと思いませんか). The
# clause's verb, or its be, takes a NEG of its own, which the negation patterns answer with
# its negative (来ない, 学生ではない, 新しくない), and think's NEG gives no Japanese. Can in the
# clause takes its negative reading instead (泳げない); will and would give the present, as
# the clause after think states its time through think (来ないと思った), and plain in the
# polite style, since only the main predicate is polite.
pattern think_neg.will.desu when style=22 ( label NEG-ADV up S0 ) ~( label AUX head will jtext darou => relabel PlainPresent jtext "" ) ..( jcat V* head think* )
pattern think_neg.would.desu when style=22 ( label NEG-ADV up S0 ) ~( label AUX head would jtext darou => relabel PlainPresent jtext "" ) ..( jcat V* head think* )
pattern think_neg.will ( label NEG-ADV up S0 ) ~( label AUX head will jtext darou => relabel Present jtext "" ) ..( jcat V* head think* )
pattern think_neg.would ( label NEG-ADV up S0 ) ~( label AUX head would jtext darou => relabel Present jtext "" ) ..( jcat V* head think* )
pattern think_neg.can ( label NEG-ADV up S0 ) ~( label AUXCAN jtext dekiru => jtext dekinai ) ..( jcat V* head think* ) ~( label NEG => relabel GONE )
pattern think_neg.could ( label NEG-ADV up S0 ) ~( label AUXCAN jtext dekita => jtext dekinakaQta ) ..( jcat V* head think* ) ~( label NEG => relabel GONE )
pattern think_neg.be ( label NEG-ADV up S0 ) ~( label BE => ins-after relabel NEG ) ..( jcat V* head think* ) ~( label NEG => relabel GONE )
pattern think_neg.verb ( label NEG-ADV up S0 ) ~( jcat V* up "VP S0 VP" => ins-after relabel NEG ) ..( jcat V* head think* ) ~( label NEG => relabel GONE )
