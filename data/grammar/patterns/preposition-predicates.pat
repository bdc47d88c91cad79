# Be with a phrase of for or from is the copula, not be of place: for is no tame (これは
# あなたのためだ, これは何のためか), from after a person tells where the person comes from,
# no shusshiN (私は日本の出身だ, あなたはどこの出身か), and from after a thing stays kara
# (この手紙は母からだ).
pattern be.for.question ( label PREP head for jtext notameni up "Q0/P" => jtext notame )
pattern be.from.question ( label NP sem "N human" up "NP Q0/P" ) ..( label WHQADV head where up "ADVP Q0/P" ) ( label PREP head from jtext kara up "Q0/P" => jtext no出身 )
pattern be.for ( label PREP head for jtext notameni up "PP S0" => jtext notame ) ( label BE up VPI => jtext BE setjcat BE )
pattern be.from.person ( label NP sem "N human" up "NP S0" ) ..( label PREP head from jtext kara up "PP S0" => jtext no出身 ) ( label BE up VPI => jtext BE setjcat BE )
pattern be.from ( label PREP head from jtext kara up "PP S0" ) ( label BE up VPI => jtext BE setjcat BE )
# What with like after be and its subject asks how the thing is: dou, like giving no
# Japanese (天気はどうか).
pattern be.like.what ( label WHQ head what up "NP Q0/P" => jtext どう ) ( label PREP head like up "Q0/P" => relabel GONE )
