# Possession with "no" before the object (I have no money, he had no friends): the object
# takes ga and have is written nai, or inai after a person or an animal, in the clause's
# tense (お金がない, 友達がいなかった), and in the polite style arimaseN or imaseN
# (お金がありません, 友達がいませんでした), the negative that "no" stands for; without these
# patterns have would give 持っている and lose it. The polite forms are written whole.
pattern have.no.animate.past.desu when style=22 ( label NEG-DET ) ~( label N sem "N animate" ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE head had jtext HAVE => jtext いませんでした setjcat Attr )
pattern have.no.animate.present.desu when style=22 ( label NEG-DET ) ~( label N sem "N animate" ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE jtext HAVE => jtext いません setjcat Attr )
pattern have.no.past.desu when style=22 ( label NEG-DET ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE head had jtext HAVE => jtext ありませんでした setjcat Attr )
pattern have.no.present.desu when style=22 ( label NEG-DET ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE jtext HAVE => jtext ありません setjcat Attr )
pattern have.no.animate.past ( label NEG-DET ) ~( label N sem "N animate" ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE head had jtext HAVE => jtext いな- setjcat ADJ ins-after relabel Past )
pattern have.no.animate.present ( label NEG-DET ) ~( label N sem "N animate" ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE jtext HAVE => jtext いな- setjcat ADJ ins-after relabel Present )
pattern have.no.past ( label NEG-DET ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE head had jtext HAVE => jtext na- setjcat ADJ ins-after relabel Past )
pattern have.no.present ( label NEG-DET ) ~( label Acc jtext -wo => jtext ga ) ( label HAVE jtext HAVE => jtext na- setjcat ADJ ins-after relabel Present )
