# The verb done for someone once its te-form is made: it takes no tense of its own, and
# kureru or ageru after it takes the clause's tense and style (教えてくれた, 手伝ってあげる).
pattern te.done.kureru.verb ( jcat V* => setjcat TensedV ) ( label FormTe ) ( label TeKureru )
pattern te.done.ageru.verb ( jcat V* => setjcat TensedV ) ( label FormTe ) ( label TeAgeru )
pattern te.done.kureru.adj ( jcat VADJ* => setjcat TensedV ) ( label FormTe ) ( label TeKureru )
pattern te.done.ageru.adj ( jcat VADJ* => setjcat TensedV ) ( label FormTe ) ( label TeAgeru )
pattern te.done.kureru.da ( jcat ADJDA* => setjcat TensedV ) ( label FormTe ) ( label TeKureru )
pattern te.done.ageru.da ( jcat ADJDA* => setjcat TensedV ) ( label FormTe ) ( label TeAgeru )
pattern te.kureru ( label TeKureru => jtext kure- setjcat VV )
pattern te.ageru ( label TeAgeru => jtext age- setjcat VV )
