# Prepositions read by their object. With before a thing, not a person or an animal, names
# the means or the manner, de (ナイフで切った, ペンで書く), and before a noun what it has, no
# (長い髪の女の子, 帽子の男); before a person or an animal it keeps to and tono (友達と行った).
pattern with.means ( label NP sem "N -animate" ) ( label PREP head with jtext to => jtext de )
pattern with.having ( label NP sem "N -animate" ) ( label PREP head with jtext tono => jtext no )
# For after an adjective, before a person, says for whom the quality holds, niha (あなたには
# 悪い, 私には難しい), not for whose good.
pattern for.judged ( label NP sem "N human" ) ( label PREP head for jtext notameni up "PP ADJ" => jtext niha )
# Before a thing it says what the quality bears on, ni (健康に良い, 目に悪い).
pattern for.judged.thing ( label NP sem "N -human" ) ( label PREP head for jtext notameni up "PP ADJ" => jtext ni )
# For before a span of days, weeks, months or years without a number of them says how
# long, 間 (数日間, 数年間), as a counted span does.
pattern for.span.days ( label N head *days ) ( label PREP head for jtext notameni => jtext 間 )
pattern for.span.weeks ( label N head *weeks ) ( label PREP head for jtext notameni => jtext 間 )
pattern for.span.months ( label N head *months ) ( label PREP head for jtext notameni => jtext 間 )
pattern for.span.years ( label N head *years ) ( label PREP head for jtext notameni => jtext 間 )
# For before an occasion names the time a thing is for, ni (誕生日に本をあげた, クリスマスに
# 帰った, 週末に京都に行った).
pattern for.birthday ( label N head birthday ) ( label PREP head for jtext notameni => jtext ni )
pattern for.christmas ( label N head Christmas ) ( label PREP head for jtext notameni => jtext ni )
pattern for.weekend ( label N head weekend ) ( label PREP head for jtext notameni => jtext ni )
# For before a sum of money is the price, de (十ドルで買った, 五百円で売った).
pattern for.price.dollars ( label CARD ) ( label N head dollar* ) ( label PREP head for jtext notameni => jtext de )
pattern for.price.yen ( label CARD ) ( label N head yen ) ( label PREP head for jtext notameni => jtext de )
pattern for.price.euros ( label CARD ) ( label N head euro* ) ( label PREP head for jtext notameni => jtext de )
pattern for.price.pounds ( label CARD ) ( label N head pound* ) ( label PREP head for jtext notameni => jtext de )
# Thanks for a thing: the thing goes first with wo (手紙をありがとう); for before another
# interjection keeps notameni (迷惑のためにすみません).
pattern thanks.for.thing ( label PREPfor jtext notameni => jtext wo ) ( label INTERJ head thank* )
# For before a meal names the meal a thing is had at, ni, after a verb or before a noun
# (昼食に魚を食べた, 朝食に何が欲しいか).
pattern for.breakfast ( label N head breakfast ) ( label PREP head for jtext notame* => jtext ni )
pattern for.lunch ( label N head lunch ) ( label PREP head for jtext notame* => jtext ni )
pattern for.dinner ( label N head dinner ) ( label PREP head for jtext notame* => jtext ni )
pattern for.supper ( label N head supper ) ( label PREP head for jtext notame* => jtext ni )
# About before a number of units of time or measure is an amount, gurai after it (三時間ぐらい
# 待った, 十ドルぐらい), not the topic's nituite; counted things keep it (二冊の本について).
pattern about.span ( label CARD ) ( label N sem "N time" ) ( label PREP head about jtext nituite* => jtext gurai )
pattern about.measure ( label CARD ) ( label N sem "N quantity" ) ( label PREP head about jtext nituite* => jtext gurai )
# To closing a range that from opens is made, up to the end (月曜日から金曜日まで), not ni.
pattern to.range.end ( label PREPfrom ) ~( label PREP head to jtext ni => jtext made )
