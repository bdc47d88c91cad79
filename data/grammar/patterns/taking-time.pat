# The time something takes: it with take, a span of time and a to-infinitive gives the
# infinitive's verb in its dictionary form with noni and kakaru for take, it and the
# span's particle giving no Japanese (本を読むのに二時間かかる). They run before the
# infinitives, which would give the infinitive you ni.
pattern takes.time ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ..( label NP capture 1 => relabel GONE ) ( label Dat => relabel GONE ) ( label VPTO ) ( label VT01 head take* => jtext kakar- setjcat VCr ins-before paste 1 ins-before jtext noni )
pattern took.time ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ..( label NP capture 1 => relabel GONE ) ( label Dat => relabel GONE ) ( label VPTO ) ( label VT01 head took => jtext kakar- setjcat VCr ins-before paste 1 ins-before jtext noni )
# With the person it takes (it took me two hours to read the book) the person goes first
# with ga, the span before kakaru (私が本を読むのに二時間かかった).
pattern takes.person.time ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ..( label NP ) ( label Dat => relabel Nom jtext ga ) ( label NP capture 1 => relabel GONE ) ( label VPTO ) ( label VT01 head take* => jtext kakar- setjcat VCr ins-before paste 1 ins-before jtext noni )
pattern took.person.time ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ..( label NP ) ( label Dat => relabel Nom jtext ga ) ( label NP capture 1 => relabel GONE ) ( label VPTO ) ( label VT01 head took => jtext kakar- setjcat VCr ins-before paste 1 ins-before jtext noni )
# Another verb with a person, a thing and a to-infinitive (gave him the book to read)
# keeps the infinitive's purpose: the infinitive first with tameni, then the person with
# ni and the thing, which the verb's frame gives wo (読むために彼に本を与えた).
pattern person.thing.purpose ( label Dat => @up1 ins-before paste 1 ins-after jtext tameni ) ( label NP ) ( label VPTO capture 1 => relabel GONE ) ( label VT01 )
