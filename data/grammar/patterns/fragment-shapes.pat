# The existential be after there with a modal or a linking verb. Must says what must be so:
# ni chigai nai (間違いがあるに違いない), not the obligation's negative stem. Seem and
# appear say how it looks: be keeps its dictionary form before you ni and the linking verb
# takes the clause's tense (問題があるように見えた).
pattern there.must ( label BE up VPI ) ( label AUX jtext nakerebanaranai => jtext ni違inai )
pattern there.seem.aru ( label BE up VPI jcat VCr jtext *- => jsub "*-" "\\1u" setjcat TensedV ) ( label VI09 up SEEMTO => ins-before jtext youni )
pattern there.seem.iru ( label BE up VPI jcat VV jtext *- => jsub "*-" "\\1ru" setjcat TensedV ) ( label VI09 up SEEMTO => ins-before jtext youni )
