# A question inside a clause keeps the plain style in the polite style: its verbs' tense
# nodes are hidden from the polite patterns (どこに住んでいるか知っています), after the
# patterns that read them have run; styles.pat gives them back.
pattern embedded.present when style=22 ( label Present up "Tns S0* QS*" => relabel PlainPresent )
pattern embedded.past when style=22 ( label Past up "Tns S0* QS*" => relabel PlainPast )
pattern embedded.clause.present when style=22 ( label Present up "S0* QS*" => relabel PlainPresent )
pattern embedded.clause.past when style=22 ( label Past up "S0* QS*" => relabel PlainPast )
