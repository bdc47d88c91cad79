# Have with a meal, a food or a drink as its object is eating or drinking: a drink is
# nomu, a food or a meal taberu (コーヒーを飲んだ, 夕食を食べた). These run before
# possession's patterns, which would give motte-iru. Negated, the verb takes the tense of
# the clause's "do" (朝食を食べなかった); a food or a drink not had now is not held
# (りんごを持っていない).
pattern have.not.drink.past ( label N sem "N drink" ) ( label Acc ) ( label HAVE jtext HAVE up HAVEnot => jtext 飲m- setjcat VCm ) ~( label Past )
pattern have.not.food.past ( label N sem "N food" ) ( label Acc ) ( label HAVE jtext HAVE up HAVEnot => jtext 食べ- setjcat VV ) ~( label Past )
pattern have.not.breakfast ( label N head breakfast ) ( label Acc ) ( label HAVE jtext HAVE up HAVEnot => jtext 食べ- setjcat VV )
pattern have.not.lunch ( label N head lunch ) ( label Acc ) ( label HAVE jtext HAVE up HAVEnot => jtext 食べ- setjcat VV )
pattern have.not.dinner ( label N head dinner ) ( label Acc ) ( label HAVE jtext HAVE up HAVEnot => jtext 食べ- setjcat VV )
pattern have.not.supper ( label N head supper ) ( label Acc ) ( label HAVE jtext HAVE up HAVEnot => jtext 食べ- setjcat VV )
# With the tense of "had"; in the present a meal is eaten (夕食を食べる) while another
# food or drink is held (りんごを持っている).
pattern have.drink.past ( label N sem "N drink" ) ( label Acc ) ( label HAVE head had jtext HAVE => jtext 飲m- setjcat VCm ins-after relabel Past )
pattern have.food.past ( label N sem "N food" ) ( label Acc ) ( label HAVE head had jtext HAVE => jtext 食べ- setjcat VV ins-after relabel Past )
pattern have.breakfast ( label N head breakfast ) ( label Acc ) ( label HAVE jtext HAVE => jtext 食べ- setjcat VV ins-after relabel Present )
pattern have.lunch ( label N head lunch ) ( label Acc ) ( label HAVE jtext HAVE => jtext 食べ- setjcat VV ins-after relabel Present )
pattern have.dinner ( label N head dinner ) ( label Acc ) ( label HAVE jtext HAVE => jtext 食べ- setjcat VV ins-after relabel Present )
pattern have.supper ( label N head supper ) ( label Acc ) ( label HAVE jtext HAVE => jtext 食べ- setjcat VV ins-after relabel Present )
# Have as a verb (after do, a modal or to) with a drink or a food is nomu or taberu in the
# past, had or did (コーヒーを飲みましたか); in the present it keeps holding, as possession
# does (コーヒーを持っていますか).
pattern have.verb.drink.had ( label N sem "N drink" ) ( label Acc ) ( label VT01 head had jtext 持t- => jtext 飲m- setjcat VCm )
pattern have.verb.food.had ( label N sem "N food" ) ( label Acc ) ( label VT01 head had jtext 持t- => jtext 食べ- setjcat VV )
pattern have.verb.drink.past ( label N sem "N drink" ) ( label Acc ) ( label VT01 head have jtext 持t- => jtext 飲m- setjcat VCm ) ~( label Past )
pattern have.verb.food.past ( label N sem "N food" ) ( label Acc ) ( label VT01 head have jtext 持t- => jtext 食べ- setjcat VV ) ~( label Past )
