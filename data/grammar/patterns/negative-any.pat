# Any, anything and anyone in a negated clause (I don't have any money, she can't see
# anything, nobody said anything): Japanese gives the negative with the clause's verb alone,
# so "any" before a noun gives no Japanese (お金を持っていない, not なんらかのお金), and
# anything and anyone become the negative pronouns 何も and 誰も, which keep mo without the
# object's particle (何も見えない, 誰も見なかった, not 何でもを). The clause is negated by a
# negative word before them: not, never, a negative pronoun, or a negative auxiliary
# (can't, couldn't, won't, wouldn't).
pattern neg_any.det ( label NEG-ADV ) ~( label ART jtext naNrakano => relabel GONE )
pattern neg_any.thing ( label NEG-ADV ) ~( label PRN jtext 何でも => jtext 何も ) ( label Acc => relabel GONE )
pattern neg_any.person ( label NEG-ADV ) ~( label PRN jtext 誰でも => jtext 誰も ) ( label Acc => relabel GONE )
pattern neg_any.pronoun.det ( label NEG-PRN ) ~( label ART jtext naNrakano => relabel GONE )
pattern neg_any.pronoun.thing ( label NEG-PRN ) ~( label PRN jtext 何でも => jtext 何も ) ( label Acc => relabel GONE )
pattern neg_any.pronoun.person ( label NEG-PRN ) ~( label PRN jtext 誰でも => jtext 誰も ) ( label Acc => relabel GONE )
pattern neg_any.cannot.det ( label ART jtext naNrakano => relabel GONE ) ~( jcat AuxC* )
pattern neg_any.cannot.thing ( label PRN jtext 何でも => jtext 何も ) ( label Acc => relabel GONE ) ~( jcat AuxC* )
pattern neg_any.cannot.person ( label PRN jtext 誰でも => jtext 誰も ) ( label Acc => relabel GONE ) ~( jcat AuxC* )
pattern neg_any.wont.det ( label ART jtext naNrakano => relabel GONE ) ~( jcat AuxWo* )
pattern neg_any.wont.thing ( label PRN jtext 何でも => jtext 何も ) ( label Acc => relabel GONE ) ~( jcat AuxWo* )
pattern neg_any.wont.person ( label PRN jtext 誰でも => jtext 誰も ) ( label Acc => relabel GONE ) ~( jcat AuxWo* )
