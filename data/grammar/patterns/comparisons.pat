# Comparisons: a superlative adjective is written with 一番 before it (一番大きい).

pattern superlative ( label ADJest => jsub "*" "一番\\1" )
