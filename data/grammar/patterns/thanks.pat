# Thanks for a thing: for is wo before the thanks (本をありがとう); for doing something gives
# the verb's te-form and kurete, for itself no Japanese (手伝ってくれてありがとう).
pattern thanks.for.thing ( label PREP head for up "PP S" => jtext wo ) ( label INTERJ )
pattern thanks.for.doing ( jcat V* up "VP VPTO" => ins-after relabel FormTe ins-after jtext kurete ) ( label PREP head for up S => relabel GONE ) ( label INTERJ )
