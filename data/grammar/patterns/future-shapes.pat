# Be going to after a subject that cannot intend (it, the weather, a thing) tells what is
# about to happen, not a plan: the verb's dictionary form and darou, deshou in the polite
# style (雨が降るだろう, 木は倒れるでしょう), where a person keeps tsumori (読むつもりだ).
pattern going.thing.it.desu when style=22 ( label PRN head it ) ~( label VI01 head going => relabel GONE ) ( label BE head is => jtext でしょう )
pattern going.thing.it ( label PRN head it ) ~( label VI01 head going => relabel GONE ) ( label BE head is => jtext だろう )
pattern going.thing.desu when style=22 ( label N sem "N -animate" ) ~( label VI01 head going => relabel GONE ) ( label BE head is => jtext でしょう )
pattern going.thing ( label N sem "N -animate" ) ~( label VI01 head going => relabel GONE ) ( label BE head is => jtext だろう )
