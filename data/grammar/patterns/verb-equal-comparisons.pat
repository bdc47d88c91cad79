# Comparisons of equals after a verb phrase: the as of a noun phrase or of a clause of do
# or be is to onaji kurai (兄と同じくらい); that of possible, which gives no Japanese, or of
# a clause of can is dekiru dake (できるだけ), written after the phrase's to onaji kurai;
# and a plain adjective before the verb phrase takes its adverbial form, ku or ni (速く走る).
pattern as.verb.equal ( label CONJas up CL_as2 => jtext と同じくらい )
pattern as.verb.possible ( head possible => relabel GONE ) ( label CONJas up CL_as2 => jtext できるだけ )
pattern as.verb.can ( label CONJas up CL_as1 => jtext できるだけ )
pattern as.verb.adverb.na ( label ADJ jcat NAna up CompAdv => jsub "*" "\\1ni" setjcat Attr )
pattern as.verb.adverb ( label ADJ jcat ADJ jtext *- up CompAdv => jsub "*-" "\\1ku" setjcat Attr )
