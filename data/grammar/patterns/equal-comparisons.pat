# Comparisons of equals: the as before the noun phrase is to onaji kurai (彼の父と同じくらい
# 高い); when the comparison is negated it is hodo (あの本ほど大きくない).
pattern as.equal ( label CONJas up ADJas => jtext と同じくらい )
pattern as.not.before ( label NEG-ADV ) ..( label CONJas up ADJas jtext と同じくらい => jtext ほど )
