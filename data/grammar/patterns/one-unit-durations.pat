# A span of one unit: a or an, which gives no Japanese, before a singular noun of time
# counts the unit once, the emptied article becoming the cardinal 一 (一時間, 一日, 一年),
# found as an empty node before the noun, all that stands before it in its noun phrase,
# so that the durations and the time something takes read the phrase as they read two
# hours (一時間勉強した, 本を読むのに一日かかる). They run before those patterns. Only a
# phrase after a preposition, a verb's object or the span after a person counts: after
# be the noun stays the kind of thing it names (１９９０年は年だった).
pattern one.hour.for ( up "NP PP" kids 0 first NP => relabel CARD jtext 一 ) ( label N head hour first NP )
pattern one.hour.object ( up "NP NP VP" kids 0 first NP => relabel CARD jtext 一 ) ( label N head hour first NP )
pattern one.hour.span ( up "NP VP" kids 0 first NP => relabel CARD jtext 一 ) ( label N head hour first NP )
pattern one.day.for ( up "NP PP" kids 0 first NP => relabel CARD jtext 一 ) ( label N head day first NP )
pattern one.day.object ( up "NP NP VP" kids 0 first NP => relabel CARD jtext 一 ) ( label N head day first NP )
pattern one.day.span ( up "NP VP" kids 0 first NP => relabel CARD jtext 一 ) ( label N head day first NP )
pattern one.week.for ( up "NP PP" kids 0 first NP => relabel CARD jtext 一 ) ( label N head week first NP )
pattern one.week.object ( up "NP NP VP" kids 0 first NP => relabel CARD jtext 一 ) ( label N head week first NP )
pattern one.week.span ( up "NP VP" kids 0 first NP => relabel CARD jtext 一 ) ( label N head week first NP )
pattern one.month.for ( up "NP PP" kids 0 first NP => relabel CARD jtext 一 ) ( label N head month first NP )
pattern one.month.object ( up "NP NP VP" kids 0 first NP => relabel CARD jtext 一 ) ( label N head month first NP )
pattern one.month.span ( up "NP VP" kids 0 first NP => relabel CARD jtext 一 ) ( label N head month first NP )
pattern one.year.for ( up "NP PP" kids 0 first NP => relabel CARD jtext 一 ) ( label N head year first NP )
pattern one.year.object ( up "NP NP VP" kids 0 first NP => relabel CARD jtext 一 ) ( label N head year first NP )
pattern one.year.span ( up "NP VP" kids 0 first NP => relabel CARD jtext 一 ) ( label N head year first NP )
pattern one.minute.for ( up "NP PP" kids 0 first NP => relabel CARD jtext 一 ) ( label N head minute first NP )
pattern one.minute.object ( up "NP NP VP" kids 0 first NP => relabel CARD jtext 一 ) ( label N head minute first NP )
pattern one.minute.span ( up "NP VP" kids 0 first NP => relabel CARD jtext 一 ) ( label N head minute first NP )
# Months are counted with か月, which keeps a count of them apart from the month of that
# number (二か月, not 二月, February); weeks with 週間, which for takes as it is
# (二週間そこにいた, 一週間かかる).
pattern count.months ( label CARD ) ( label N head month* => jtext か月 )
pattern for.weeks ( label CARD ) ( label N head week* => jtext 週間 ) ( label PREP head for jtext notameni => relabel GONE )
pattern count.weeks ( label CARD ) ( label N head week* => jtext 週間 )
