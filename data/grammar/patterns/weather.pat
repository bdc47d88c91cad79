# The weather: "it" as the subject of rain or snow or of an adjective of the weather or the
# light (it rained, it is cold today, it is getting dark) stands for nothing in Japanese; the
# pronoun and its particle are dropped (雨が降った, 今日寒い, not それは雨が降った).
pattern weather.rain ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( head rain* )
pattern weather.snow ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( head snow* )
pattern weather.cold ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( jcat ADJ head cold )
pattern weather.hot ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( jcat ADJ head hot )
pattern weather.warm ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( jcat ADJ head warm )
pattern weather.cool ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( jcat ADJ head cool )
pattern weather.dark ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( jcat ADJ head dark )
pattern weather.cloudy ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( head cloudy )
pattern weather.sunny ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( head sunny )
pattern weather.windy ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ~( head windy )
