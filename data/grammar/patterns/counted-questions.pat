# How many before a noun asks with the counter of the noun's kind, as a cardinal before it
# counts (何冊の本, 何枚の切符, 何台の車, 何匹の犬): bound volumes take 冊 and flat things 枚,
# by their words, vehicles 台 and animals 匹, by the noun's kind. They run after the
# questions' own how many, which gives people 何人の and other things いくつの.
pattern howmany.volume.book ( label WHQADV jtext いくつno => jtext 何冊no ) ( label N head book* )
pattern howmany.volume.notebook ( label WHQADV jtext いくつno => jtext 何冊no ) ( label N head notebook* )
pattern howmany.volume.magazine ( label WHQADV jtext いくつno => jtext 何冊no ) ( label N head magazine* )
pattern howmany.volume.dictionar ( label WHQADV jtext いくつno => jtext 何冊no ) ( label N head dictionar* )
pattern howmany.flat.sheet ( label WHQADV jtext いくつno => jtext 何枚no ) ( label N head sheet* )
pattern howmany.flat.ticket ( label WHQADV jtext いくつno => jtext 何枚no ) ( label N head ticket* )
pattern howmany.flat.stamp ( label WHQADV jtext いくつno => jtext 何枚no ) ( label N head stamp* )
pattern howmany.flat.photo ( label WHQADV jtext いくつno => jtext 何枚no ) ( label N head photo* )
pattern howmany.flat.picture ( label WHQADV jtext いくつno => jtext 何枚no ) ( label N head picture* )
pattern howmany.flat.postcard ( label WHQADV jtext いくつno => jtext 何枚no ) ( label N head postcard* )
pattern howmany.vehicle ( label WHQADV jtext いくつno => jtext 何台no ) ( label N sem "N vehicle" )
pattern howmany.animal ( label WHQADV jtext いくつno => jtext 何匹no ) ( label N sem "N animal" )
