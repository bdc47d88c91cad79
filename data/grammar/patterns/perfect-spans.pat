# The perfect progressive and perfects over a span of time, before the durations' patterns
# rewrite the for of a length of time.

# The perfect progressive: have after the progressive's been is the tense that its iru
# takes, past for had (待っていた) and present otherwise (待っている).
pattern perfect.progressive.had ( label BE up VP2 ) ( label HAVE head had jtext HAVE => relabel Past jtext "" )
pattern perfect.progressive ( label BE up VP2 ) ( label HAVE jtext HAVE => relabel Present jtext "" )

# A perfect that spans a time up to now, with for and a length of time or with since, tells
# a state or an action still going on: the verb's te-form and iru, as in the progressive
# (十年間ここに住んでいる, 二時間待っている, １９９０年から彼を知っている), where the plain perfect
# gives the past (住んだ). Iru takes the present, or the past after had.
pattern perfect.span.for.had ( label CARD ) ( label N sem "N time" ) ( label PREP head for jtext notameni ) ~( label HAVE head had jtext HAVE => relabel TeIru ins-after relabel Past )
pattern perfect.span.since.had ( label PREP head since ) ~( label HAVE head had jtext HAVE => relabel TeIru ins-after relabel Past )
pattern perfect.span.for ( label CARD ) ( label N sem "N time" ) ( label PREP head for jtext notameni ) ~( label HAVE jtext HAVE => relabel TeIru ins-after relabel Present )
pattern perfect.span.since ( label PREP head since ) ~( label HAVE jtext HAVE => relabel TeIru ins-after relabel Present )
# Been of being somewhere is iru already: over a span of time it stays so (一時間ここにいる),
# and the iru asked for after it gives no Japanese.
pattern perfect.span.been ( head been ) ( label TeIru => relabel GONE )
