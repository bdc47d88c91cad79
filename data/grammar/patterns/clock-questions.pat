# It as the subject of be with an hour of the clock says what time it is, and gives no
# Japanese (何時ですか, 七時だ), as the it of the weather does.
pattern it.is.hour ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ..( label N jtext *時 ) ~( label BE )
