# Comparisons: a superlative adjective is written with 一番 before it (一番大きい).

pattern superlative ( label ADJest => jsub "*" "一番\\1" )
# Prefer with to and a noun phrase compares its object with that phrase: the phrase takes
# yori, not the ni of to (コーヒーより茶を好む).
pattern prefer.to ( label PREP head to => jtext より ) ~( label VT01 head prefer* )
