# Part of a group of people counted as people: some of them is the group with no and
# 何人か (学生の何人か, 彼らの何人か), all of them the group and 全員 with no particle
# between (学生全員, 私たち全員). They run after the partitives, whose quantity nouns of
# things (いくつか, すべて) they replace.
pattern group.some.people ( sem "N human" ) ( label PREP head of up NP ) ( label ART head some => jtext 何人か )
pattern group.some.them ( label PRN head them ) ( label PREP head of up NP ) ( label ART head some => jtext 何人か )
pattern group.some.us ( label PRN head us ) ( label PREP head of up NP ) ( label ART head some => jtext 何人か )
pattern group.all.people ( sem "N human" ) ( label PREP head of up NP => relabel GONE ) ( label ALL => jtext 全員 )
pattern group.all.them ( label PRN head them ) ( label PREP head of up NP => relabel GONE ) ( label ALL => jtext 全員 )
pattern group.all.us ( label PRN head us ) ( label PREP head of up NP => relabel GONE ) ( label ALL => jtext 全員 )
