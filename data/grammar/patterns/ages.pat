# Ages: years before old are the age's 歳, which takes the copula as a noun does (十歳だ,
# ３歳でした); the noun years gives no Japanese of its own.
pattern age.years ( label CARD ) ( label N head years => relabel GONE ) ( label ADJ head old => jtext 歳 setjcat NAzero )
pattern age.year ( label CARD ) ( label N head year => relabel GONE ) ( label ADJ head old => jtext 歳 setjcat NAzero )
