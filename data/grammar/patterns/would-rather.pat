# Would rather (and 'd rather) with a bare infinitive tells what the speaker would choose:
# rather is mushiro, the verb takes its continuative stem and the auxiliary is tai, desu
# after it in the polite style (むしろ家にいたい, むしろ家にいたいです). The clause is the one
# that the rules of had better build, an auxiliary and an adverb before the verb phrase.
pattern rather.su ( label ADV head rather => jtext むしろ ) ..( jcat Vsu jtext *su- => jsub "*su-" "\\1si" setjcat Gerund ) ( label AUX head would => jtext たい )
pattern rather.c ( label ADV head rather => jtext むしろ ) ..( jcat VC* jtext *- => jsub "*-" "\\1i" setjcat Gerund ) ( label AUX head would => jtext たい )
pattern rather.v ( label ADV head rather => jtext むしろ ) ..( jcat V* jtext *- => jsub "*-" "\\1" setjcat Gerund ) ( label AUX head would => jtext たい )
pattern d_rather.su ( label ADV head rather => jtext むしろ ) ..( jcat Vsu jtext *su- => jsub "*su-" "\\1si" setjcat Gerund ) ( label AUX head 'd => jtext たい )
pattern d_rather.c ( label ADV head rather => jtext むしろ ) ..( jcat VC* jtext *- => jsub "*-" "\\1i" setjcat Gerund ) ( label AUX head 'd => jtext たい )
pattern d_rather.v ( label ADV head rather => jtext むしろ ) ..( jcat V* jtext *- => jsub "*-" "\\1" setjcat Gerund ) ( label AUX head 'd => jtext たい )
pattern rather.desu when style=22 ( jcat Gerund ) ( label AUX jtext たい => jtext たいです )
