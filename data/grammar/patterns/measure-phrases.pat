# A measure of a substance: a measure word right after its substance's noun had an article,
# not a cardinal, before it, and counts one (水一杯, ケーキ一切れ); of gives no Japanese.
pattern measure.a ( label N up NP ) ( label MEASURE up NP => jsub "*" "一\\1" )
pattern measure.of ( label MEASURE up NP ) ( label PREP head of up NP => relabel GONE )
