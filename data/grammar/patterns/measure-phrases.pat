# A measure of a substance: a measure word right after its substance's noun had an article,
# not a cardinal, before it, and counts one (水一杯, ケーキ一切れ); of gives no Japanese.
pattern measure.a ( label N up NP ) ( label MEASURE up NP => jsub "*" "一\\1" )
pattern measure.of ( label MEASURE up NP ) ( label PREP head of up NP => relabel GONE )
# The measure as the object of have takes wo before motte-iru, as it does before a verb
# (茶一杯を持っている); the possession rule gives its object no particle node of its own.
pattern measure.have ( label MEASURE up NP ) ~( label HAVE => ins-before jtext wo )
