# Aspect and tense.

# Verbs whose hand rows mark them as verbs of state (live, wear, resemble, work for) take
# te-iru in the simple present and past of a clause (住んでいる, 似ている, 勤めていた), and
# keep it when negated or asked with do (住んでいない, どこに住んでいるか): iru, a vowel verb,
# takes the tense and the negation.
pattern stative.present ( jcat V* sem "N vsf_stative" => ins-after relabel TeIru ) ( label Present )
pattern stative.past ( jcat V* sem "N vsf_stative" => ins-after relabel TeIru ) ( label Past )
pattern stative.do ( jcat V* sem "N vsf_stative" => ins-after relabel TeIru ) ( label AUX jtext DO )
# A perfect with no span of time tells the state as it was (住んでいた): have then becomes
# the past that iru takes.
pattern stative.perfect ( jcat V* sem "N vsf_stative" => ins-after relabel TeIru ) ( label HAVE jtext HAVE )
