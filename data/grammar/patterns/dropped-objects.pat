# A transitive verb whose object is left unsaid finds no object before it: the particle of
# its frame that would have marked one does not follow the subject's (私は約束する).
pattern dropped.object ( label Nom ) ( label Acc jtext -wo => relabel GONE )
