# Dates: a phrase of a year, a weekday or a month is a time, which takes ni where a place
# takes de (１９９０年に, 日曜日に, ５月に).

pattern pp.year ( label YEAR ) ( label PREP jtext de => jtext ni )
pattern pp.weekday ( label WKDAY ) ( label PREP jtext de => jtext ni )
pattern pp.month ( label MONTH ) ( label PREP jtext de => jtext ni )
