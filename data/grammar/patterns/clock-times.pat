# Times of the clock: the postposition after an hour begins with 時 (at six: 六時に). At in a
# verb phrase is ni where a place takes de, and by is made ni (by seven: 七時までに); until,
# till, after and since keep the postposition they give (十時まで, 六時のあとで).
pattern clock.at ( label CARD ) ( label PREP head at jtext de => jtext 時ni )
pattern clock.at.noun ( label CARD ) ( label PREP head at jtext no => jtext 時no )
pattern clock.by ( label CARD ) ( label PREP head by jtext niyoQte => jtext 時madeni )
pattern clock.by.noun ( label CARD ) ( label PREP head by jtext niyoru => jtext 時madeno )
pattern clock.until ( label CARD ) ( label PREP head until => jsub "*" "時\\1" )
pattern clock.till ( label CARD ) ( label PREP head till => jsub "*" "時\\1" )
pattern clock.after ( label CARD ) ( label PREP head after => jsub "*" "時\\1" )
pattern clock.since ( label CARD ) ( label PREP head since => jsub "*" "時\\1" )
