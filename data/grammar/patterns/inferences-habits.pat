# What must, cannot or should be so of a state that a verb's te-iru gives (tired 疲れている,
# hungry お腹が空いている): must is ni chigai nai, cannot and could not hazu ga nai and should
# hazu da, as before a noun or an adjective (疲れているに違いない; was 疲れているなければ
# ならない). They run before the state's be gives no Japanese.
pattern state.must ( jcat ADJTA* ) ( label BE jtext BE ) ( label AUX jtext nakerebanaranai => jtext ni違inai )
pattern state.cannot ( jcat ADJTA* ) ( label BE jtext BE ) ( label AUXCAN jtext dekinai => jtext hazuganai )
pattern state.couldnt ( jcat ADJTA* ) ( label BE jtext BE ) ( label AUXCAN jtext dekinakaQta => jtext hazuganai )
pattern state.should ( jcat ADJTA* ) ( label BE jtext BE ) ( label AUX jtext bekida => jtext hazuda )
# Be after a modal as a verb of place: the place takes ni, not the de of an action's place
# (家にいるかもしれない, 庭にいるかもしれない), and must is ni chigai nai, what must be so
# (学校にいるに違いない).
pattern place.be.home ( label ADV jtext 家で => jtext 家に ) ( label VI01 head be )
pattern place.be.school ( label ADV jtext 学校で => jtext 学校に ) ( label VI01 head be )
pattern place.be.prep ( label PREP jtext de => jtext ni ) ( label VI01 head be )
pattern place.be.must ( label VI01 head be ) ( label AUX jtext nakerebanaranai => jtext ni違inai )
# Be used to a noun phrase is being accustomed to it, nareteiru, the phrase with ni (雑音に
# 慣れている; was 雑音に使われる); the passive's be gives no Japanese.
pattern used.to.noun ( label PREP head to ) ( label VT01 head used => jtext 慣れtei- setjcat VV ) ( label BE => relabel GONE )
