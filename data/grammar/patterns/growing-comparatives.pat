# Comparatives that grow. With "it" of the weather as the subject, the comparative of an
# adjective of the weather or the light stands for the weather: the pronoun and its particle
# are dropped and the comparative takes the weather's word (寒くなっている, not それは冷たく
# なっている). A growing comparative takes masumasu before it (ますます寒く); after a verb
# that links a comparative only, the comparative takes its ku-form, a noun-like one ni
# (温かくなる, 静かになる), as after become.
pattern weather.colder ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( label ADJer head colder => jtext 寒- )
pattern weather.hotter ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( label ADJer head hotter => jtext 暑- )
pattern weather.warmer ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( label ADJer head warmer => jtext 暖か- )
pattern weather.cooler ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( label ADJer head cooler => jtext 涼し- )
pattern weather.darker ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( label ADJer head darker )
pattern grow.masumasu ( label ADJer up ADJgrow => jsub "*" "ますます\\1" )
pattern get.er.adj ( jcat ADJ jtext *- => jsub "*-" "\\1ku" setjcat ADV ) ( label VI09er jtext なr- )
pattern get.er.na ( jcat NA* jtext * => jsub "*" "\\1ni" setjcat ADV ) ( label VI09er jtext なr- )
