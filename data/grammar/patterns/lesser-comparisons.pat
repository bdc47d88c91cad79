# Lesser comparisons: less gives no Japanese, and than before the negated adjective is hodo
# (あの本ほど面白くない).
pattern less.gone ( label ADVless head less up NEG-ADV => relabel GONE )
pattern less.hodo ( label THAN up "ADJP S0" => jtext ほど )
