# Pronouns as Japanese writes them: what the situation makes clear is left out.
# A possessive that names the clause's own subject gives nothing: the subject already says
# whose it is (私は手を洗った, 彼は鍵をなくした, not 私は私の手を洗った). Only a possessive after
# the subject's particle in the subject's own clause goes: in a clause below it another
# subject may own the thing (私は彼の母は親切だと思う), and inside a coordinated subject the
# possessive is all that ties the second noun to the first (彼と彼の妻は来た).
pattern own.my ( label PRN head I up "NP NP S0*" ) ( label Nom ) ~( label POS1 head my => relabel GONE )
pattern own.his ( label PRN head he up "NP NP S0*" ) ( label Nom ) ~( label POS1 head his => relabel GONE )
pattern own.her ( label PRN head she up "NP NP S0*" ) ( label Nom ) ~( label POS1 head her => relabel GONE )
pattern own.our ( label PRN head we up "NP NP S0*" ) ( label Nom ) ~( label POS1 head our => relabel GONE )
pattern own.their ( label PRN head they up "NP NP S0*" ) ( label Nom ) ~( label POS1 head their => relabel GONE )
pattern own.your ( label PRN head you up "NP NP S0*" ) ( label Nom ) ~( label POS1 head your => relabel GONE )
