# Can or could without its verb in a free relative is dekiru, the thing that one can do,
# and what is koto (私ができること); the modal leaves the modal patterns, which read it
# after a verb.
pattern free_relative.can ( label <e> ) ( label AUXCAN up "S01/ RC1" => relabel ClauseLink jtext dekiru )
pattern free_relative.can.what ( label ClauseLink jtext dekiru up "S01/ RC1" ) ..( label WHQ head what up "NP NP" => jtext こと )
# Where with a clause after be: the place is tokoro, and this or that before it is a place
# too (ここは私が住んでいる所だ, そこは彼が働く所だ).
pattern free_relative.here ( label PRN head this => jtext ここ ) ..( label RC1where ) ( label ClauseLink )
pattern free_relative.there ( label PRN head that => jtext そこ ) ..( label RC1where ) ( label ClauseLink )
pattern free_relative.place ( label RC1where ) ( label ClauseLink => jtext 所 )
# That is why: why is dakara, and that and be with its tense give no Japanese.
pattern that_why.why ( label WHQADVwhy up "ADVP S0" => relabel WHQADV2 jtext dakara )
pattern that_why.that ( label WHQADV2 jtext dakara ) ..( label PRN head that => relabel GONE )
pattern that_why.be ( label ADVP up S0 ) ( label S0 ) ( label NP ) ( label BE => relabel GONE ) ~( label Present => relabel GONE )
pattern that_why.be.past ( label ADVP up S0 ) ( label S0 ) ( label NP ) ( label BE => relabel GONE ) ~( label Past => relabel GONE )
