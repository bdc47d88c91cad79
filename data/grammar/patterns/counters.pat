# Counters. A cardinal before a noun of things takes the counter of the noun's kind and no
# before the noun (三冊の本, 五枚の切符, 二台の車, 三匹の猫, 三つの箱); the first counter that
# fits is taken, and the cardinal is marked so that no other follows. Bound volumes take
# 冊 and flat things 枚, by their words; vehicles take 台, animals 匹, and other things, food
# and plants つ, by the noun's kind. People keep 人, which the number patterns give; nouns of
# other kinds (time, money, measures) keep the cardinal as it stands (三日, ５００円).
pattern count.volume.book ( label CARD => relabel CARDcounted ) ( label N head book => jsub "*" "冊の\\1" )
pattern count.volume.books ( label CARD => relabel CARDcounted ) ( label N head books => jsub "*" "冊の\\1" )
pattern count.volume.notebook ( label CARD => relabel CARDcounted ) ( label N head notebook* => jsub "*" "冊の\\1" )
pattern count.volume.magazine ( label CARD => relabel CARDcounted ) ( label N head magazine* => jsub "*" "冊の\\1" )
pattern count.volume.dictionar ( label CARD => relabel CARDcounted ) ( label N head dictionar* => jsub "*" "冊の\\1" )
pattern count.flat.sheet ( label CARD => relabel CARDcounted ) ( label N head sheet* => jsub "*" "枚の\\1" )
pattern count.flat.ticket ( label CARD => relabel CARDcounted ) ( label N head ticket* => jsub "*" "枚の\\1" )
pattern count.flat.stamp ( label CARD => relabel CARDcounted ) ( label N head stamp* => jsub "*" "枚の\\1" )
pattern count.flat.photo ( label CARD => relabel CARDcounted ) ( label N head photo* => jsub "*" "枚の\\1" )
pattern count.flat.picture ( label CARD => relabel CARDcounted ) ( label N head picture* => jsub "*" "枚の\\1" )
pattern count.flat.postcard ( label CARD => relabel CARDcounted ) ( label N head postcard* => jsub "*" "枚の\\1" )
pattern count.vehicle ( label CARD => relabel CARDcounted ) ( label N sem "N vehicle" => jsub "*" "台の\\1" )
pattern count.animal ( label CARD => relabel CARDcounted ) ( label N sem "N animal" => jsub "*" "匹の\\1" )
pattern count.food ( label CARD => relabel CARDcounted ) ( label N sem "N food" => jsub "*" "つの\\1" )
pattern count.plant ( label CARD => relabel CARDcounted ) ( label N sem "N plant" => jsub "*" "つの\\1" )
pattern count.artifact ( label CARD => relabel CARDcounted ) ( label N sem "N artifact" => jsub "*" "つの\\1" )

