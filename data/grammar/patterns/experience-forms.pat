# The verb of an experience, in its ta-form before koto ga, takes no tense of the clause
# (見たことがある, not 見たるこ).
pattern experience.done ( label V* => setjcat Attr ) ( label FormTa ) ( jtext kotoga )
