# Telling: tell with a person and a clause, or with a person and a to-infinitive, is iu
# (彼に忙しいと言った, 彼に来るように言った); a person as tell's only object takes ni
# (私にあなたの家族について話してください), a thing keeping wo (真実を話した).
pattern tell.clause.that ( label Dat ) ..( label CONJthat ) ( label VT01 head tell* => jtext 言w- setjcat VCw )
pattern told.clause.that ( label Dat ) ..( label CONJthat ) ( label VT01 head told => jtext 言w- setjcat VCw )
pattern tell.clause ( label Dat ) ..( label Quote ) ( label VT01 head tell* => jtext 言w- setjcat VCw )
pattern told.clause ( label Dat ) ..( label Quote ) ( label VT01 head told => jtext 言w- setjcat VCw )
pattern tell.infinitive ( label Dat ) ( label VPTO ) ( label VT01 head tell* => jtext 言w- setjcat VCw )
pattern told.infinitive ( label Dat ) ( label VPTO ) ( label VT01 head told => jtext 言w- setjcat VCw )
pattern tell.person ( sem "N human" ) ( label Acc jtext -wo => jtext ni ) ( label VT01 head tell* )
pattern told.person ( sem "N human" ) ( label Acc jtext -wo => jtext ni ) ( label VT01 head told )
