# Sore, taking up the clause before the comma, takes ga before a verb, which tells what
# that clause brought about (それが私たちを驚かせた), and wa before be, which says what it
# was (それは残念だった); the later pattern overwrites the earlier. Before do and not the
# subject and its particle stand in a noun phrase of their own.
pattern sentence_relative ( label Nom up "S0/ SentRel" => jtext ga )
pattern sentence_relative.neg ( label Nom up "NP S0/ SentRel" => jtext ga )
pattern sentence_relative.be ( label Nom up "S0/ SentRel" => jtext ha ) ~( label BE )
# Where taking up the place of the clause before the comma is soko de.
pattern sentence_relative.where ( label XCONJwhenwhere up SentRel => jtext そこで )
