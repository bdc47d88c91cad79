# A span of one unit before ago or later counts the unit once, as a span after for does
# (一週間前に, 一年後に): the emptied article before the noun becomes the cardinal 一.
pattern one.hour.ago ( up ADV kids 0 => relabel CARD jtext 一 ) ( label N head hour )
pattern one.day.ago ( up ADV kids 0 => relabel CARD jtext 一 ) ( label N head day )
pattern one.week.ago ( up ADV kids 0 => relabel CARD jtext 一 ) ( label N head week => jtext 週間 )
pattern one.month.ago ( up ADV kids 0 => relabel CARD jtext 一 ) ( label N head month => jtext か月 )
pattern one.year.ago ( up ADV kids 0 => relabel CARD jtext 一 ) ( label N head year )
pattern one.minute.ago ( up ADV kids 0 => relabel CARD jtext 一 ) ( label N head minute )
# In before a counted span of time says when from now, as later does (一時間後に).
pattern in.span ( label CARD ) ( label N sem "N time" ) ( label PREP head in => jtext 後ni )
# By before a time says the latest time, madeni (明日までに, 月曜日までに); the clock's hours
# have theirs.
pattern by.time ( label N sem "N time" ) ( label PREP head by jtext niyoQte => jtext madeni )
pattern by.weekday ( label WKDAY ) ( label PREP head by jtext niyoQte => jtext madeni )
pattern by.month ( label MONTH ) ( label PREP head by jtext niyoQte => jtext madeni )
pattern by.year ( label YEAR ) ( label PREP head by jtext niyoQte => jtext madeni )
# One day after for is the span itself, with no 間 (一日そこにいた); more days keep it.
pattern for.one.day ( label CARD jtext 一 ) ( label N head day ) ( label PREP head for jtext 間 => relabel GONE )
# A counted span as the object of a verb of doing for a while says how long, with no
# particle (二時間待った, 三日働いた); a verb that has or spends a span keeps its object.
pattern span.object.wait ( label CARD ) ( label N sem "N time" ) ( label Acc => relabel GONE ) ( head wait* )
pattern span.object.stay ( label CARD ) ( label N sem "N time" ) ( label Acc => relabel GONE ) ( head stay* )
pattern span.object.work ( label CARD ) ( label N sem "N time" ) ( label Acc => relabel GONE ) ( head work* )
pattern span.object.walk ( label CARD ) ( label N sem "N time" ) ( label Acc => relabel GONE ) ( head walk* )
pattern span.object.sleep ( label CARD ) ( label N sem "N time" ) ( label Acc => relabel GONE ) ( head sleep* )
pattern span.object.slept ( label CARD ) ( label N sem "N time" ) ( label Acc => relabel GONE ) ( head slept )
pattern span.object.stud ( label CARD ) ( label N sem "N time" ) ( label Acc => relabel GONE ) ( head stud* )
pattern span.object.talk ( label CARD ) ( label N sem "N time" ) ( label Acc => relabel GONE ) ( head talk* )
pattern span.object.run ( label CARD ) ( label N sem "N time" ) ( label Acc => relabel GONE ) ( head run* )
pattern span.object.ran ( label CARD ) ( label N sem "N time" ) ( label Acc => relabel GONE ) ( head ran )
pattern span.object.sleep.ni ( label CARD ) ( label N sem "N time" ) ( jtext ni => relabel GONE ) ( head sleep* )
pattern span.object.slept.ni ( label CARD ) ( label N sem "N time" ) ( jtext ni => relabel GONE ) ( head slept )
