# The perfect of be over a span of time tells a state still going on: the copula takes the
# present (十年間先生だ, 月曜日から忙しい), or the past after had (一週間病気だった). Since
# is kara, after a time word that is an adverb of its own too (先週から病気だ), which the
# adjective holds.
pattern perfect.state.since ( label PREP head since up SpanPred => jtext kara )
pattern perfect.state.since.adverb ( label ADV head since => jtext kara ) ~( label BE head been ) ( label HAVE jtext HAVE => relabel Present jtext "" )
pattern perfect.state.had ( label SpanPred ) ( label BE head been ) ( label HAVE head had jtext HAVE => relabel Past jtext "" )
pattern perfect.state ( label SpanPred ) ( label BE head been ) ( label HAVE jtext HAVE => relabel Present jtext "" )
