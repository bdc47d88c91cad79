# Part of a group: of gives no, and the quantity word after it is a noun (本のいくつか,
# 私たちのすべて, 学生のほとんど, 本の多く).
pattern part.some ( label PREP head of up NP => jtext no ) ( label ART head some => jtext いくつか setjcat N )
pattern part.several ( label PREP head of up NP => jtext no ) ( label ART head several => jtext いくつか setjcat N )
pattern part.any ( label PREP head of up NP => jtext no ) ( label ART head any => jtext どれか setjcat N )
pattern part.all ( label PREP head of up NP => jtext no ) ( label ALL => jtext すべて setjcat N )
pattern part.both ( label PREP head of up NP => jtext no ) ( label BOTH => jtext 両方 setjcat N )
pattern part.each ( label PREP head of up NP => jtext no ) ( label EVERY => jtext それぞれ setjcat N )
pattern part.many ( label PREP head of up NP => jtext no ) ( label many => jtext 多く setjcat N )
pattern part.most ( label PREP head of up NP => jtext no ) ( label most => jtext ほとんど setjcat N )
pattern part.cardinal ( label PREP head of up NP => jtext no ) ( label CARD )
