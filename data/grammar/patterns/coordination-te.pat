# The te-form of the first of two coordinated verb phrases, conjugated by the command
# patterns, takes no tense or style of the clause's, whose tense node belongs to the last
# verb phrase (読んで書きます, not 読みますと書きます).
pattern coord.vp.done ( jcat VADJ* => setjcat TensedV ) ( label FormTe ) ( label VP )
pattern coord.vp.done.da ( jcat ADJDAc* => setjcat TensedV ) ( label FormTe ) ( label VP )
