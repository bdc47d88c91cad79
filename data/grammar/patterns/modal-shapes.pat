# "be able to" after a modal or a verb with a to-infinitive, once the infinitive patterns
# have made "be" the potential's auxiliary (AUXCAN dekiru). Want (and wants) with it gives
# dekiru you ni nari and tai (運転できるようになりたい): want takes tai here itself, as the
# infinitive patterns give it after a verb. A modal reading that begins with the negative
# stem (nakereba naranai, nai darou, nai kamosirenai) follows the potential stem alone
# (読めなければならない, 行けないだろう); another keeps the potential's dictionary form
# (書けるべきだ, 読めるかもしれない) after may, might, should and would, plain in the polite
# style, where only the modal is polite; will has no reading of its own and leaves the
# potential its ending (泳げます). Not between will or may and be able to gives the modal
# its negative reading (nai darou, nai kamosirenai): the potential keeps its stem alone
# there too, out of the clause negation's way, so that the negation is written once
# (読めないだろう, was 読めないないだろう).

pattern able.want ( label AUXCAN jtext dekiru => jtext dekiruyouninari setjcat Gerund ) ( label VT01 head want* => jtext ta- setjcat ADJ )
# Tai of the speaker's own wish takes desu in the polite style, as after any verb, when it
# ends the sentence's clause or question (泳げるようになりたいです, なりたいですか).
pattern able.want.desu when style=22 ( label AUXCAN jtext dekiruyouninari ) ( label VT01 head want jcat ADJ up "VP S0 S" => ins-after jtext desu )
pattern able.wanted.desu when style=22 ( label AUXCAN jtext dekiruyouninari ) ( label VT01 head wanted jcat ADJ up "VP S0 S" => ins-after jtext desu )
pattern able.want.desu.question when style=22 ( label AUXCAN jtext dekiruyouninari ) ( label VT01 head want jcat ADJ up "VP Q0 S" => ins-after jtext desu )
pattern able.not.will ( jcat XNOT ) ~( label AUXCAN jtext dekiru => jtext deki ) ~( label AUX jtext darou )
pattern able.not.may ( jcat XNOT ) ~( label AUXCAN jtext dekiru => jtext deki ) ~( label AUX jtext kamosirenai )
pattern able.modal.stem ( label AUXCAN jtext deki* => jtext deki ) ( label AUX jtext na* )
pattern able.may.plain when style=22 ( label AUXCAN jtext dekiru => relabel PlainAuxCan ) ( label AUX head may )
pattern able.might.plain when style=22 ( label AUXCAN jtext dekiru => relabel PlainAuxCan ) ( label AUX head might )
pattern able.should.plain when style=22 ( label AUXCAN jtext dekiru => relabel PlainAuxCan ) ( label AUX head should )
pattern able.would.plain when style=22 ( label AUXCAN jtext dekiru => relabel PlainAuxCan ) ( label AUX head would )
