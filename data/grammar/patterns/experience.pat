# Experience: the perfect with ever or never, and have been to a place, tell what one has
# done at some time: the verb's ta-form, koto ga and aru, which takes the clause's tense,
# negation and style (ライオンを見たことがない, 京都に行ったことがありますか); never gives no
# Japanese of its own. Been to a place is iku's. Never read as an adverb rather than as
# the clause's negative word gives the negative itself: nai, arimaseN in the polite style.
# Ever in a relative clause bounds a range (今までに見た最高の映画) and tells no experience:
# it is kept an adverb phrase, out of the experience's reach, and the clause keeps its past.
pattern experience.ever.relative ( label ADV head ever up "VP/ VP/ S01/ RC1" => relabel ADVP )
pattern experience.been ( label PREP head to ) ( label VI01 head been => jtext 行k- setjcat VCik ) ( label HAVE jtext HAVE )
# Been there is going there as well (そこに行ったことがある).
pattern experience.been.there ( label ADV head there ) ( label VI01 head been => jtext 行k- setjcat VCik ) ..( label HAVE jtext HAVE )
pattern experience.never ( label NEG-ADV head never => relabel GONE ) ..( jcat V* => ins-after relabel FormTa ins-after jtext kotoga ) ( label HAVE jtext HAVE up VP2 => jtext ar- setjcat VCr )
# In a relative clause the experience stays plain in every style (見たことがない男です).
pattern experience.never.adverb.had.relative ( label ADV head never => relabel GONE ) ..( jcat V* => ins-after relabel FormTa ins-after jtext kotoga ) ( label HAVE head had jtext HAVE up "VP* S0* RC1*" => jtext na- setjcat ADJ ins-after relabel PlainPast )
pattern experience.never.adverb.relative ( label ADV head never => relabel GONE ) ..( jcat V* => ins-after relabel FormTa ins-after jtext kotoga ) ( label HAVE jtext HAVE up "VP* S0* RC1*" => jtext na- setjcat ADJ ins-after relabel PlainPresent )
pattern experience.never.adverb.had.desu when style=22 ( label ADV head never => relabel GONE ) ..( jcat V* => ins-after relabel FormTa ins-after jtext kotoga ) ( label HAVE head had jtext HAVE => jtext ありませんでした setjcat Attr )
pattern experience.never.adverb.desu when style=22 ( label ADV head never => relabel GONE ) ..( jcat V* => ins-after relabel FormTa ins-after jtext kotoga ) ( label HAVE jtext HAVE => jtext ありません setjcat Attr )
pattern experience.never.adverb.had ( label ADV head never => relabel GONE ) ..( jcat V* => ins-after relabel FormTa ins-after jtext kotoga ) ( label HAVE head had jtext HAVE => jtext na- setjcat ADJ ins-after relabel Past )
pattern experience.never.adverb ( label ADV head never => relabel GONE ) ..( jcat V* => ins-after relabel FormTa ins-after jtext kotoga ) ( label HAVE jtext HAVE => jtext na- setjcat ADJ ins-after relabel Present )
pattern experience.ever.had ( label ADV head ever ) ..( jcat V* => ins-after relabel FormTa ins-after jtext kotoga ) ( label HAVE head had jtext HAVE => jtext ar- setjcat VCr ins-after relabel Past )
pattern experience.ever ( label ADV head ever ) ..( jcat V* => ins-after relabel FormTa ins-after jtext kotoga ) ( label HAVE jtext HAVE => jtext ar- setjcat VCr ins-after relabel Present )
pattern experience.been_to.had ( label VI01 head been jtext 行k- => ins-after relabel FormTa ins-after jtext kotoga ) ( label HAVE head had jtext HAVE => jtext ar- setjcat VCr ins-after relabel Past )
pattern experience.been_to ( label VI01 head been jtext 行k- => ins-after relabel FormTa ins-after jtext kotoga ) ( label HAVE jtext HAVE => jtext ar- setjcat VCr ins-after relabel Present )
# The tense that aru takes in a relative clause is hidden from the polite patterns, as the
# clause's own tense is (行ったことがある場所です).
pattern experience.relative.present when style=22 ( label Present up "VP* S0* RC1*" => relabel PlainPresent )
pattern experience.relative.past when style=22 ( label Past up "VP* S0* RC1*" => relabel PlainPast )
