# Comparisons of equals multiplied: twice is nibai after the noun phrase's no (あの箱の二倍
# 大きい), and both as give no Japanese. They run before the patterns of the comparisons of
# equals, which would write the as before the noun phrase to onaji kurai.
pattern as.twice ( label ADV head twice up ADJas => jtext の二倍 ) ( label CONJas up ADJas => relabel GONE ) ( label ADJ ) ( label CONJas up ADJas => relabel GONE )
