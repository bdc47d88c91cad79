# The time something takes: it with take, a span of time and a to-infinitive gives the
# infinitive's verb in its dictionary form with noni and kakaru for take, it and the
# span's particle giving no Japanese (本を読むのに二時間かかる). They run before the
# infinitives, which would give the infinitive you ni.
pattern takes.time ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ..( label NP capture 1 => relabel GONE ) ( label Dat => relabel GONE ) ( label VPTO ) ( label VT01 head take* => jtext kakar- setjcat VCr ins-before paste 1 ins-before jtext noni )
pattern took.time ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ..( label NP capture 1 => relabel GONE ) ( label Dat => relabel GONE ) ( label VPTO ) ( label VT01 head took => jtext kakar- setjcat VCr ins-before paste 1 ins-before jtext noni )
