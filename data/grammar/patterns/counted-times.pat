# How many times, as the second of two noun phrases after a verb (read the book three
# times): the count is no object, so the first phrase keeps wo and the count takes no
# particle (本を三回読んだ, was 本に三回を読んだ).
pattern times.after.object ( label Dat => relabel Acc jtext -wo ) ~( label CARD ) ( label N jtext 回 ) ( label Acc => relabel GONE ) ( label VT01 )
