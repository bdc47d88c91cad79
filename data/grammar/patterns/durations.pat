# Durations: for before a cardinal and a noun of time says how long, with no postposition
# of purpose; the noun takes 間 (五年間, 三日間), and hours, 時間 already, take nothing more
# (三時間眠った; was 三時間のために眠った).
pattern for.hours ( label CARD ) ( label N head hour* ) ( label PREP head for jtext notameni => relabel GONE )
pattern for.duration ( label CARD ) ( label N sem "N time" ) ( label PREP head for jtext notameni => jtext 間 )
