# Not only a noun phrase but also another: not and but give no Japanese, only gives
# dake de naku after the first phrase, and the second phrase takes mo in place of the
# subject's or the object's particle (少年だけでなく少女も来た, 英語だけでなくフランス語も話す),
# or after it where it has neither.
pattern not.only.not ( label Not up NP => relabel GONE ) ( label NP ) ( label ONLYADV )
pattern not.only ( label ONLYADV up NP => jtext だけでなく ) ( label ButAlso )
pattern but.also.subject ( label ADV head also up ButAlso => relabel GONE ) ( label Nom => jtext mo )
pattern but.also.object ( label ADV head also up ButAlso => relabel GONE ) ( label Acc => jtext mo )
pattern but.also ( label ADV up ButAlso => jtext mo )
pattern but.bare.subject ( label BUT up ButAlso => relabel GONE ) ( label Nom => jtext mo )
pattern but.bare.object ( label BUT up ButAlso => relabel GONE ) ( label Acc => jtext mo )
pattern but.also.but ( label BUT up ButAlso => relabel GONE )
# Not only a verb phrase but also another: but gives dake de naku after the first phrase,
# and it and its coordinator take labels of their own, which the te-form of coordinated
# verb phrases leaves; not, only and also give no Japanese. The first phrase's verb takes
# its dictionary form in every style and tense (読むだけでなく手紙も書いた), and the tense
# node the fix-ups gave it none.
pattern not.only.vp ( label BUT up "BUT VP" => relabel NotOnlyBut jtext だけでなく @up1 relabel ButAlsoVP )
pattern not.only.vp.also ( label ADV up "ButAlsoVP VP" => relabel GONE )
pattern not.only.vp.only ( label Not up VP => relabel GONE ) ( label ONLYADV => relabel GONE ) ( label VP )
pattern not.only.vp.also.vp ( label ButAlsoVP ) ( label ADV head also => relabel GONE )
pattern not.only.vp.verb.c ( jcat VC* jtext *- => jsub "*-" "\\1u" setjcat TensedV ) ( label Tns => relabel GONE ) ( label ButAlsoVP )
pattern not.only.vp.verb.v ( jcat V* jtext *- => jsub "*-" "\\1ru" setjcat TensedV ) ( label Tns => relabel GONE ) ( label ButAlsoVP )
