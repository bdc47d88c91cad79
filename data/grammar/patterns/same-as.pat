# The same as a noun phrase: as gives to after the phrase (あなたと同じ本, あれと同じだ).
pattern same.as ( label CONJas => jtext to ) ( label SAME )
