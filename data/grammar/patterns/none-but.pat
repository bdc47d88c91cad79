# Nobody but a noun phrase: but gives igai no before the negative word (彼以外の誰も). As a
# subject the phrase stands in its English order: the negative word moves after the
# excepted phrase and igai no.
pattern none.but.subject ( label NEG-PRN capture 1 => relabel GONE ) ( label BUT up NP => relabel GONE ) ( label NP => ins-after jtext 以外no ins-after paste 1 )
pattern none.but ( label BUT up NP => jtext 以外no ) ( label NEG-PRN )
