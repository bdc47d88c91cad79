# Can or could without its verb, right after its subject or its not, is the verb dekiru
# itself in the clause's tense and negation (私はできる, 彼女はできなかった), polite in the
# polite style (できません); the modal leaves the modal patterns, which read it after a verb.
pattern can_bare.desu when style=22 ( label NP up S0 ) ( label AUXCAN jtext dekiru up S0 => relabel ClauseLink jtext できます setjcat Attr )
pattern can_bare.desu.past when style=22 ( label NP up S0 ) ( label AUXCAN jtext dekita up S0 => relabel ClauseLink jtext できました setjcat Attr )
pattern can_bare.desu.neg when style=22 ( label NP up S0 ) ( label AUXCAN jtext dekinai up S0 => relabel ClauseLink jtext できません setjcat Attr )
pattern can_bare.desu.neg.past when style=22 ( label NP up S0 ) ( label AUXCAN jtext dekinakaQta up S0 => relabel ClauseLink jtext できませんでした setjcat Attr )
pattern can_bare.not.desu.neg when style=22 ( label NP up S0 ) ( jcat XNOT ) ( label AUXCAN jtext dekinai up S0 => relabel ClauseLink jtext できません setjcat Attr )
pattern can_bare.not.desu.neg.past when style=22 ( label NP up S0 ) ( jcat XNOT ) ( label AUXCAN jtext dekinakaQta up S0 => relabel ClauseLink jtext できませんでした setjcat Attr )
pattern can_bare ( label NP up S0 ) ( label AUXCAN up S0 => relabel ClauseLink )
pattern can_bare.not ( label NP up S0 ) ( jcat XNOT ) ( label AUXCAN up S0 => relabel ClauseLink )
# A question tag is ne after its clause, in place of the comma and the tag's words, and its
# question mark takes no question particle (寒いね？, 学生ですね？).
pattern tag.comma ( label CMA up S => relabel GONE ) ( label TAGQ )
pattern tag.be ( label BE up TAGQ => relabel GONE )
pattern tag.aux ( label AUX up TAGQ => relabel GONE )
pattern tag.can ( label AUXCAN up TAGQ => relabel GONE )
pattern tag.not ( label NEG up TAGQ => relabel GONE )
pattern tag.subject ( label PRN up TAGQ => relabel TagEnd jtext ね setjcat Attr )
pattern tag.mark ( label TAGQ ) ( label QMARK => relabel TagMark )
# A free relative as the subject of a sentence is its topic, with wa, as a noun phrase with
# a relative clause is (彼が言ったことは私を驚かせた), where a question word alone keeps ga.
pattern free_relative.topic ( label WHQ head what up "NP NP" ) ( label Nom up "NP S0 S" => jtext ha )
# Not before a whole clause is wake dewa nai after it, polite in the polite style
# (みんなが嬉しいわけではありません); the copula before it is na (学生なわけではない).
pattern not_clause.desu when style=22 ( label Not up S => relabel ClauseLink jtext わけではありません setjcat Attr )
pattern not_clause ( label Not up S => relabel ClauseLink jtext わけではない setjcat Attr )
