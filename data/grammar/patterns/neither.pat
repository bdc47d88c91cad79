# Neither a noun phrase nor another: nor gives mo after the first phrase, and neither mo
# after the second (彼も彼女も). Neither of a group takes no after the group by the pattern of
# none of, and a negative pronoun's particle gives no Japanese (negative-pronouns.pat).
pattern neither.nor ( label NOR up NP => jtext mo ) ( label NP ) ( label NEITHER up NEG-PRN => jtext mo )
