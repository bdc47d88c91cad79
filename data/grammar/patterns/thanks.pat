# Thanks for doing something give the verb's te-form and kurete, for itself no Japanese
# (手伝ってくれてありがとう).
pattern thanks.for.doing ( jcat V* up "VP VPTO" => ins-after relabel FormTe ins-after jtext kurete ) ( label PREP head for up S => relabel GONE ) ( label INTERJ )
