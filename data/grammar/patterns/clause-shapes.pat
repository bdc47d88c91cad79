# Clause shapes of everyday English beyond the clause core. These run before the core's
# patterns, which would give possession's "have" a tense of its own.

# Negated possession: motte-iru, which takes the tense of the clause's "do" (持っていない,
# 持っていなかった).
pattern have.not ( label HAVE jtext HAVE up HAVEnot => jtext 持Qtei- setjcat VV )

# The negated perfect with a whole "have" (has not read): the NEG and tense nodes that the cut
# forms get from the clause, the past for "had", else the present.
pattern perf.not.past ( label HAVE head had jtext HAVE up VP2 => ins-after relabel NEG ins-after relabel Past )
pattern perf.not.has ( label HAVE head has jtext HAVE up VP2 => ins-after relabel NEG ins-after relabel Present )
pattern perf.not.have ( label HAVE head have jtext HAVE up VP2 => ins-after relabel NEG ins-after relabel Present )
