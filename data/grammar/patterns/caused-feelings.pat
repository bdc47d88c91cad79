# make with an object and an adjective that the dictionary translates by a verb form (made
# her angry, made the boy tired): the object is made to feel so, the adjective's verb in its
# a-stem and make itself the causative ending se-ru, which carries make's tense and style
# (彼女を怒らせた), not the state with make left out (彼女を怒っていた).
pattern caused_feeling.c ( label Acc => jtext wo ) ( jcat ADJTAtec* jtext *- => jsub "*-" "\\1a" setjcat TensedV ) ( label VT09 head mak* => jtext se- setjcat VV )
pattern caused_feeling.c.made ( label Acc => jtext wo ) ( jcat ADJTAtec* jtext *- => jsub "*-" "\\1a" setjcat TensedV ) ( label VT09 head made => jtext se- setjcat VV )
pattern caused_feeling.su ( label Acc => jtext wo ) ( jcat ADJTAtesu jtext *su- => jsub "*su-" "\\1sa" setjcat TensedV ) ( label VT09 head mak* => jtext se- setjcat VV )
pattern caused_feeling.su.made ( label Acc => jtext wo ) ( jcat ADJTAtesu jtext *su- => jsub "*su-" "\\1sa" setjcat TensedV ) ( label VT09 head made => jtext se- setjcat VV )
pattern caused_feeling.v ( label Acc => jtext wo ) ( jcat ADJTAtevv jtext *- => jsub "*-" "\\1sa" setjcat TensedV ) ( label VT09 head mak* => jtext se- setjcat VV )
pattern caused_feeling.v.made ( label Acc => jtext wo ) ( jcat ADJTAtevv jtext *- => jsub "*-" "\\1sa" setjcat TensedV ) ( label VT09 head made => jtext se- setjcat VV )
