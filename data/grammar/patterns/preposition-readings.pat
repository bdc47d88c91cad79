# For before a person, after a noun, names whom the thing is meant for, heno (あなたへの
# プレゼント, 母への手紙), not for whose good.
pattern for.meant ( label NP sem "N human" ) ( label PREP head for jtext notameno => jtext heno )
# For before an outing after a verb names what one goes out to do, ni (散歩に出かけた,
# 泳ぎに行った), not for its sake.
pattern for.walk ( label N head walk ) ( label PREP head for jtext notameni => jtext ni )
pattern for.swim ( label N head swim ) ( label PREP head for jtext notameni => jtext ni )
pattern for.drive ( label N head drive ) ( label PREP head for jtext notameni => jtext ni )
pattern for.ride ( label N head ride ) ( label PREP head for jtext notameni => jtext ni )
pattern for.picnic ( label N head picnic ) ( label PREP head for jtext notameni => jtext ni )
# For before a place, after a noun, names where a vehicle or a ticket goes, yuki no (パリ
# 行きの飛行機).
pattern for.bound ( label NP sem "N place" ) ( label PREP head for jtext notameno => jtext 行きno )
# To before married names the partner, to (医者と結婚している), as with marry itself.
pattern to.married ( label PREP head to jtext ni => jtext to ) ~( head married )
# Of before a possessive pronoun after a noun (a friend of mine) names the owner alone,
# no (私の友達), not the thing owned (私のものの友達).
pattern of.mine ( head mine => jtext 私 ) ( label PREP head of )
pattern of.yours ( head yours => jtext あなた ) ( label PREP head of )
pattern of.his ( head his => jtext 彼 ) ( label PREP head of )
pattern of.hers ( head hers => jtext 彼女 ) ( label PREP head of )
pattern of.ours ( head ours => jtext 私たち ) ( label PREP head of )
pattern of.theirs ( head theirs => jtext 彼ら ) ( label PREP head of )
