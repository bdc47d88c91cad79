# Adjectives joined by "and": the first takes its te-form, kute after an i-adjective, de
# after a na-adjective or a noun-like one, and "and" gives no Japanese (優しくて美しい, 親切で
# 美しい).

pattern adj.and.i ( jcat ADJ jtext *- up ADJ => jsub "*-" "\\1kute" setjcat ADV ) ( label and up ADJ => relabel GONE )
pattern adj.and.na ( jcat NA* jtext * up ADJ => jsub "*" "\\1de" setjcat ADV ) ( label and up ADJ => relabel GONE )
