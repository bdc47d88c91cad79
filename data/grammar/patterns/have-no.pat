# Possession with "no" before the object (I have no money, he had no friends): the object
# takes ga and have is written nai, or inai after a person or an animal, in the clause's
# tense (お金がない, 友達がいなかった), and in the polite style arimaseN or imaseN
# (お金がありません, 友達がいませんでした), the negative that "no" stands for; without these
# patterns have would give 持っている and lose it. The polite forms are written whole.
# A subordinate clause or a clause object keeps these plain in the polite style too
# (お金がなかったので): their tense nodes are then hidden from the polite patterns
# (plain-clauses.pat).
pattern have.no.animate.past.sub ( label NEG-DET ) ~( label N sem "N animate" ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE head had jtext HAVE up "S0 SubClause" => jtext いな- setjcat ADJ ins-after relabel Past )
pattern have.no.animate.present.sub ( label NEG-DET ) ~( label N sem "N animate" ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE jtext HAVE up "S0 SubClause" => jtext いな- setjcat ADJ ins-after relabel Present )
pattern have.no.past.sub ( label NEG-DET ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE head had jtext HAVE up "S0 SubClause" => jtext na- setjcat ADJ ins-after relabel Past )
pattern have.no.present.sub ( label NEG-DET ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE jtext HAVE up "S0 SubClause" => jtext na- setjcat ADJ ins-after relabel Present )
pattern have.no.animate.past.object ( label NEG-DET ) ~( label N sem "N animate" ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE head had jtext HAVE up "S0 VP" => jtext いな- setjcat ADJ ins-after relabel Past )
pattern have.no.animate.present.object ( label NEG-DET ) ~( label N sem "N animate" ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE jtext HAVE up "S0 VP" => jtext いな- setjcat ADJ ins-after relabel Present )
pattern have.no.past.object ( label NEG-DET ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE head had jtext HAVE up "S0 VP" => jtext na- setjcat ADJ ins-after relabel Past )
pattern have.no.present.object ( label NEG-DET ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE jtext HAVE up "S0 VP" => jtext na- setjcat ADJ ins-after relabel Present )
pattern have.no.animate.past.desu when style=22 ( label NEG-DET ) ~( label N sem "N animate" ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE head had jtext HAVE => jtext いませんでした setjcat Attr )
pattern have.no.animate.present.desu when style=22 ( label NEG-DET ) ~( label N sem "N animate" ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE jtext HAVE => jtext いません setjcat Attr )
pattern have.no.past.desu when style=22 ( label NEG-DET ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE head had jtext HAVE => jtext ありませんでした setjcat Attr )
pattern have.no.present.desu when style=22 ( label NEG-DET ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE jtext HAVE => jtext ありません setjcat Attr )
pattern have.no.animate.past ( label NEG-DET ) ~( label N sem "N animate" ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE head had jtext HAVE => jtext いな- setjcat ADJ ins-after relabel Past )
pattern have.no.animate.present ( label NEG-DET ) ~( label N sem "N animate" ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE jtext HAVE => jtext いな- setjcat ADJ ins-after relabel Present )
pattern have.no.past ( label NEG-DET ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE head had jtext HAVE => jtext na- setjcat ADJ ins-after relabel Past )
pattern have.no.present ( label NEG-DET ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE jtext HAVE => jtext na- setjcat ADJ ins-after relabel Present )
