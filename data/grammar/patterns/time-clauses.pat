# Clauses of time: the verb before mae ni is in its dictionary form, whatever the tense of
# the English (学校に行く前に, not 行った前に), and the verb before ato de in its ta-form, the
# English present standing for a completed act (着いた後で, not 着く後で).
pattern before.tense ( label Past up "Tns S0 SubClause" => relabel Present ) ..( label CONJbefore )
pattern after.tense ( label Present up "Tns S0 SubClause" => relabel Past ) ..( label CONJafter )
