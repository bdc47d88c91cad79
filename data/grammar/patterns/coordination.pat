# Coordination. The tense node that the fix-ups give the first of two coordinated verb
# phrases asks for its verb's te-form, and the coordinator gives no Japanese of its own
# (本を読んで手紙を書く). The command patterns that follow move the verb to its class of the
# predicate table and conjugate it (coordination-te.pat then takes it out of the way of the
# clause's tense).
pattern coord.vp.te ( label Tns => relabel FormTe ) ( label BUT => relabel GONE )
pattern coord.vp.present ( label Present up FormTe => relabel GONE )
pattern coord.vp.past ( label Past up FormTe => relabel GONE )
