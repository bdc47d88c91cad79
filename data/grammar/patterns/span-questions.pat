# How long with the perfect asks for a span of time up to now: the state or the action is
# still going on, so the verb takes its te-form and iru in the present, or in the past
# after had (どのくらい待っているか, どのくらい知っているか), as the perfects over a span do;
# been is iru already and keeps it alone (どのくらいここにいるか).
pattern span.question.had ( label N head "how long" ) ~( label HAVE head had jtext HAVE => relabel TeIru ins-after relabel Past )
pattern span.question ( label N head "how long" ) ~( label HAVE jtext HAVE => relabel TeIru ins-after relabel Present )
