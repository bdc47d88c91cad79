# An adjective with a clause: that gives no Japanese, and the clause's link to the
# adjective is to after sure and certain (彼が来ると確かだ) and node after any other, since
# it tells what the feeling is about (あなたが来たので嬉しい, 私が遅いのですまない). The
# link is relabelled, so that the quoting particle's pattern leaves it.
pattern adj.clause.that ( label CONJthat up SubClause => relabel GONE )
pattern adj.clause.sure ( label Quote up SubClause => relabel ClauseLink jtext to ) ..( label ADJ head sure )
pattern adj.clause.certain ( label Quote up SubClause => relabel ClauseLink jtext to ) ..( label ADJ head certain )
pattern adj.clause ( label Quote up SubClause => relabel ClauseLink jtext node )
