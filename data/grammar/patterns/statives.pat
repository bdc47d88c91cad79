# Verbs of state take te-iru in the simple present and past of a clause (住んでいる, 知って
# いた): the verb becomes its te-form and iru, a vowel verb that takes the clause's tense. A
# negated "know" keeps its plain negative (知らない), as a NEG node then stands between the
# verb and its tense.

pattern stative.know.present ( jcat VCr jtext 知r- => jtext 知Qtei- setjcat VV ) ( label Present )
pattern stative.know.past ( jcat VCr jtext 知r- => jtext 知Qtei- setjcat VV ) ( label Past )
