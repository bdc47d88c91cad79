# Causatives: make or let with a pronoun in its object form and a bare infinitive (he made
# me go, she lets him read the book) read as the clause of a verb of thinking, which would
# give 私が行くと作った. The verb makes or lets its subject do it: the inner verb takes its
# a-stem and the causative ending se-ru, which carries make's or let's tense, negation and
# style (私を行かせた, 彼に本を読ませます); the pronoun takes ni when the inner clause has an
# object and wo when it has none, relabelled so that no pattern of a small clause gives it
# ga. The quoting particle's place is marked Causative, for the patterns that follow, and
# gives no Japanese.
pattern causative.make ( label Quote => relabel Causative ) ( label VT01 head mak* => jtext se- setjcat VV )
pattern causative.made ( label Quote => relabel Causative ) ( label VT01 head made => jtext se- setjcat VV )
pattern causative.let ( label Quote => relabel Causative ) ( label VT01 head let* => jtext se- setjcat VV )
pattern causative.me.obj ( label PRN head me ) ( label Nom => relabel Dat jtext ni ) ..( label Acc ) ..( label Causative )
pattern causative.him.obj ( label PRN head him ) ( label Nom => relabel Dat jtext ni ) ..( label Acc ) ..( label Causative )
pattern causative.her.obj ( label PRN head her ) ( label Nom => relabel Dat jtext ni ) ..( label Acc ) ..( label Causative )
pattern causative.us.obj ( label PRN head us ) ( label Nom => relabel Dat jtext ni ) ..( label Acc ) ..( label Causative )
pattern causative.them.obj ( label PRN head them ) ( label Nom => relabel Dat jtext ni ) ..( label Acc ) ..( label Causative )
pattern causative.me ( label PRN head me ) ( label Nom => relabel Acc jtext wo ) ..( label Causative )
pattern causative.him ( label PRN head him ) ( label Nom => relabel Acc jtext wo ) ..( label Causative )
pattern causative.her ( label PRN head her ) ( label Nom => relabel Acc jtext wo ) ..( label Causative )
pattern causative.us ( label PRN head us ) ( label Nom => relabel Acc jtext wo ) ..( label Causative )
pattern causative.them ( label PRN head them ) ( label Nom => relabel Acc jtext wo ) ..( label Causative )
pattern causative.verb.su ( jcat Vsu jtext *su- => jsub "*su-" "\\1sa" setjcat TensedV ) ( label Tns ) ( label Causative )
pattern causative.verb.c ( jcat VC* jtext *- => jsub "*-" "\\1a" setjcat TensedV ) ( label Tns ) ( label Causative )
pattern causative.verb.v ( jcat V* jtext *- => jsub "*-" "\\1sa" setjcat TensedV ) ( label Tns ) ( label Causative )
