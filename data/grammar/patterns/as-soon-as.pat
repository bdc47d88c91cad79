# Clauses opened by as soon as: the verb takes its dictionary form, whatever the tense of the
# English, and to sugu ni follows it (彼が来るとすぐに, not 来たすぐに).
pattern soon.tense ( label Past up "Tns S0 SubClause" => relabel Present ) ..( label SCONJ jtext suguni )
pattern soon.conj ( label SCONJ jtext suguni => jtext とすぐに )
