# Be with a noun phrase in a to-infinitive tells what one is to become (want to be a
# doctor, would like to be a teacher, is going to be a pilot): naru, whose ni the noun
# phrase has already (医者になりたい, 先生になるつもりだ), where the system dictionary's
# reading of be is iru (医者にいたい).
pattern becoming.noun ( label NP ) ( label VT01 head be jtext い- up "VP VPTO" => jtext なr- setjcat VCr )
