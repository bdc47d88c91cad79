# Coordination. The tense node that the fix-ups give the first of two coordinated verb
# phrases asks for its verb's te-form, and the coordinator gives no Japanese of its own
# (本を読んで手紙を書く). The command patterns that follow move the verb to its class of the
# predicate table and conjugate it (coordination-te.pat then takes it out of the way of the
# clause's tense).
# "But" between clauses gives ga and a comma (読んだが、); it is relabelled first, so that the
# verb phrases' coordinator below is the only BUT left.
pattern coord.clause.but.comma ( label CMA up S0 => relabel GONE ) ( label BUT up S0 => relabel CONJ jtext ga、 )
pattern coord.clause.but ( label BUT up S0 => relabel CONJ jtext ga、 )
pattern coord.vp.te ( label Tns => relabel FormTe ) ( label BUT => relabel GONE )

# Clauses joined by and: a verb's clause takes its te-form and a comma (読んで、), a noun
# predicate's copula de (学生で、), any other clause keeps its tense before the comma.
pattern coord.clause.te ( jcat V* ) ( label Tns => relabel FormTe ) ( label and up S0 => jtext 、 )
pattern coord.clause.te.comma ( jcat V* ) ( label Tns => relabel FormTe ) ( label CMA up S0 ) ( label and up S0 => relabel GONE )
pattern coord.clause.cop ( jcat N ) ( label BE jtext BE => jtext de ) ( label Tns => relabel GONE ) ( label and up S0 => jtext 、 )
pattern coord.clause.cop.comma ( jcat N ) ( label BE jtext BE => jtext de ) ( label Tns => relabel GONE ) ( label CMA up S0 ) ( label and up S0 => relabel GONE )
pattern coord.clause.and.comma ( label CMA up S0 ) ( label and up S0 => relabel GONE )
pattern coord.clause.and ( label and up S0 => jtext 、 )

# The tense node made a te-form, of a verb phrase or of a clause, writes no tense of its own.
pattern coord.vp.present ( label Present up FormTe => relabel GONE )
pattern coord.vp.past ( label Past up FormTe => relabel GONE )

# A comma before the "and" or "or" that closes a list of noun phrases takes their place.
pattern coord.list.and ( label CMA up NP ) ( label and up NP => relabel GONE )
pattern coord.list.or ( label CMA up NP ) ( label OR up NP => relabel GONE )
