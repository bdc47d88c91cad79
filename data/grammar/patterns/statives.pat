# Know takes te-iru in the simple present and past of a clause (知っている, 知っていた): the
# verb becomes its te-form and iru, a vowel verb that takes the clause's tense. Unlike the
# verbs of state that the dictionary marks (aspect.pat), a negated "know" keeps its plain
# negative (知らない), as a NEG node then stands between the verb and its tense.

pattern stative.know.present ( jcat VCr jtext 知r- => jtext 知Qtei- setjcat VV ) ( label Present )
pattern stative.know.past ( jcat VCr jtext 知r- => jtext 知Qtei- setjcat VV ) ( label Past )
