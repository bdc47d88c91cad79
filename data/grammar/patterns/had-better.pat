# "had better" and "'d better": had (or the auxiliary 'd) becomes the auxiliary whose text the
# modals' patterns read, ta-hou ga ii after the verb's ta-form, nai-hou ga ii after its
# negative stem with not (the clause's negation is taken), hou ga ii alone after be and an
# adjective, which the modals' patterns write in its plain present; better gives no Japanese. In
# the polite style hou ga ii takes desu, in the written style it is hou ga yoi.
pattern had_better.not ( jcat XNOT ) ..( label HAVE head had => relabel AUX jtext nai方gaii ) ( label ADV head better => relabel GONE )
pattern d_better.not ( jcat XNOT ) ..( label AUX head 'd => jtext nai方gaii ) ( label ADV head better => relabel GONE )
pattern had_better.adj ( label BE jtext BE => relabel GONE ) ..( label HAVE head had => relabel AUX jtext 方gaii ) ( label ADV head better => relabel GONE )
pattern d_better.adj ( label BE jtext BE => relabel GONE ) ..( label AUX head 'd => jtext 方gaii ) ( label ADV head better => relabel GONE )
pattern had_better ( label ADV head better => relabel GONE ) ..( label HAVE head had => relabel AUX jtext ta方gaii )
pattern d_better ( label ADV head better => relabel GONE ) ..( label AUX head 'd => jtext ta方gaii )
pattern better.neg.before ( label NEG => relabel GONE ) ..( label AUX jtext nai方gaii )
pattern better.neg.after ( label AUX jtext nai方gaii ) ..( label NEG => relabel GONE )
pattern better.desu when style=22 ( label AUX jtext *方gaii => jsub "*方gaii" "\\1方gaiidesu" )
pattern better.dearu when style=23 ( label AUX jtext *方gaii => jsub "*方gaii" "\\1方gayoi" )
