# Tense, aspect and voice.

# The progressive: the verb's te-form and iru (読んでいる); iru then takes the clause's tense.
# The negated perfect takes the same shape (食べていない): its "have" stands in a VP2 node
# and is written as the progressive's "be".
pattern perfect.neg ( label HAVE jtext HAVE up VP2 => relabel BE jtext BE )
# Every iru that the patterns before this one asked for (TeIru) is made so too, and is be
# again after it; one that follows no verb stays the be it was.
pattern cont.be ( label BE jtext BE up VP2 => relabel TeIru )
conj Cont ( label TeIru => relabel BE jtext i- setjcat VV )
pattern cont.be.left ( label TeIru => relabel BE jtext BE )
pattern cont.done ( jcat V* jtext *-te => setjcat Cont )
pattern cont.done.de ( jcat V* jtext *-de => setjcat Cont )
# The su and u verbs' te-forms keep more of their ending after the stem boundary (話s-ite,
# 問w-ute); they are done too, and are not inflected again.
pattern cont.done.ite ( jcat V* jtext *-ite => setjcat Cont )
pattern cont.done.ute ( jcat V* jtext *-ute => setjcat Cont )

# The perfect: the verb's past (読んだ); "have" becomes the tense node that the verb takes.
pattern perfect ( label HAVE jtext HAVE => relabel Past jtext "" )

# A modal with "not" after it takes its negative reading, which the verb before it follows:
# can not dekinai, could not dekinakatta, may and might not naikamosirenai, must not
# tehanaranai, should not bekidehanai, will, would and shall not naidarou. A modal has no
# tense digit, so the clause negation finds no tense to negate.
pattern not.can ( jcat XNOT ) ~( label AUXCAN jtext dekiru => jtext dekinai )
pattern not.could ( jcat XNOT ) ~( label AUXCAN jtext dekita => jtext dekinakaQta )
# Never, hardly and scarcely before the verb after can or could negate it as not does
# (決して泳げない, ほとんど聞こえない, not 決して泳げる).
pattern never.can ( label NEG-ADV jcat ADV ) ~( label AUXCAN jtext dekiru => jtext dekinai )
pattern never.could ( label NEG-ADV jcat ADV ) ~( label AUXCAN jtext dekita => jtext dekinakaQta )
# Never before the verb after will, would or must negates it as not does, whichever reading
# of never the clause took (決して来ないだろう, 決して話してはならない, not 一度も来る).
pattern never.darou ( jcat ADV head never => jtext 決して ) ~( label AUX jtext darou => jtext naidarou )
pattern never.must ( jcat ADV head never => jtext 決して ) ~( label AUX jtext nakerebanaranai => jtext tehanaranai )
pattern not.kamo ( jcat XNOT ) ~( label AUX jtext kamosirenai => jtext naikamosirenai )
pattern not.must ( jcat XNOT ) ~( label AUX jtext nakerebanaranai => jtext tehanaranai )
pattern not.should ( jcat XNOT ) ~( label AUX jtext bekida => jtext bekidehanai )
pattern not.darou ( jcat XNOT ) ~( label AUX jtext darou => jtext naidarou )

# The future with "will": the present form (読む), or a reading that a choice of the
# translation asks for: dearou, or darou. The chosen darou is written in kana, which the
# automatic reading (the romanised text of the dictionary) leaves alone.
pattern will.dearou when g20=1 ( label AUX head will jtext darou => jtext dearou )
pattern will.darou.desu when g20=2 style=22 ( label AUX head will jtext darou => jtext でしょう )
pattern will.darou when g20=2 ( label AUX head will jtext darou => jtext だろう )
pattern future ( label AUX head will jtext darou => relabel Present jtext "" )

# The passive: the verb's passive stem conjugates as a vowel verb (読まれる, 読まれた); its
# agent takes "ni".
conj Passive ( label BE jtext BE up VP => relabel GONE @-1 jsub "*-*" "\\1\\2-" @-1 setjcat VV )
pattern passive.by ( label PREP head by => jtext ni ) ~( jcat VV jtext *are- )
