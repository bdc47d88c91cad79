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
# A cardinal of a group of people counts them with 人 after no uti no (彼らのうちの二人,
# 少年のうちの一人); of things, with tsu after no (本の一つ).
pattern part.cardinal.them ( label PRN head them ) ( label PREP head of up NP => jtext noutino ) ( label CARD => relabel CARDcounted ins-after jtext 人 )
pattern part.cardinal.us ( label PRN head us ) ( label PREP head of up NP => jtext noutino ) ( label CARD => relabel CARDcounted ins-after jtext 人 )
pattern part.cardinal.people ( sem "N human" ) ( label PREP head of up NP => jtext noutino ) ( label CARD => relabel CARDcounted ins-after jtext 人 )
pattern part.cardinal.things ( label PREP head of up NP => jtext no ) ( label CARD => relabel CARDcounted ins-after jtext tu )
