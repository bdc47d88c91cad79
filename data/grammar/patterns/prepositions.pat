# Prepositional phrases. The place where something is takes "ni" and a surface takes
# "no ue ni" (部屋にいる, 机の上にある); a time takes "ni" (朝に); a phrase of "on" before a
# noun names the surface (机の上の本).

pattern pp.on.place ( label PREP head on jtext de => jtext no上ni ) ( label BE )
pattern pp.on.there ( label PREP head on jtext de => jtext no上ni ) ( label NP ) ( label VPI )
pattern pp.place ( label PREP jtext de => jtext ni ) ( label BE )
pattern pp.place.neg ( label PREP jtext de => jtext ni ) ( label NEG-ADV ) ( label BE )
pattern pp.there ( label PREP jtext de => jtext ni ) ( label NP ) ( label VPI )
pattern pp.time ( label NP sem "N time" ) ( label PREP jtext de => jtext ni )
pattern pp.on.noun ( label PREP head on jtext no => jtext no上no ) ( label N )
