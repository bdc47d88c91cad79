# Exclamations: what and how are nanto, be after the adjective or the noun phrase gives no
# Japanese, nor the particle after a phrase of what before its subject, and the phrase
# closes with darou, deshou in the polite style; an adjective after how takes no da before
# it, a na-adjective na (なんと親切な少年だろう, 彼はなんと親切な少年だろう, なんと高いの
# だろう, なんと静かなのだろう).
pattern excl.what.desu when style=22 ( label WHQART jtext naNno up S => jtext なんと ) ..( label EXMRK up S => ins-before jtext でしょう )
pattern excl.what ( label WHQART jtext naNno up S => jtext なんと ) ..( label EXMRK up S => ins-before jtext だろう )
pattern excl.what.subject.particle ( label WHQART jtext naNno up NP ) ..( label Acc => relabel GONE ) ..( label BE up S )
pattern excl.what.subject.desu when style=22 ( label WHQART jtext naNno up NP => jtext なんと ) ..( label BE up S => relabel GONE ) ( label EXMRK up S => ins-before jtext でしょう )
pattern excl.what.subject ( label WHQART jtext naNno up NP => jtext なんと ) ..( label BE up S => relabel GONE ) ( label EXMRK up S => ins-before jtext だろう )
pattern excl.how.be ( label HOW up HOWADJ ) ..( label BE up S => relabel GONE )
pattern excl.how.na.desu when style=22 ( label HOW up HOWADJ => jtext なんと ) ( jcat NAna up HOWADJ => jsub "*" "\\1なのでしょう" setjcat Attr )
pattern excl.how.na ( label HOW up HOWADJ => jtext なんと ) ( jcat NAna up HOWADJ => jsub "*" "\\1なのだろう" setjcat Attr )
pattern excl.how.desu when style=22 ( label HOW up HOWADJ => jtext なんと ) ( jcat ADJ jtext *- up HOWADJ => jsub "*-" "\\1いのでしょう" setjcat Attr )
pattern excl.how ( label HOW up HOWADJ => jtext なんと ) ( jcat ADJ jtext *- up HOWADJ => jsub "*-" "\\1いのだろう" setjcat Attr )
