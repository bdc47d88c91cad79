# A negated relative clause keeps the plain style in the polite style: its negative present
# or past is hidden from the polite negative before it can take masen (本を読まない少年
# です). A negated copula after a noun is de and the adjective nai in every style (学生でない
# 少年).
pattern neg_rel.present when style=22 ( jcat V* ) ~( label NEG ) ( label Present up "Tns S0* RC1*" => relabel PlainPresent )
pattern neg_rel.past when style=22 ( jcat V* ) ~( label NEG ) ( label Past up "Tns S0* RC1*" => relabel PlainPast )
pattern neg_rel.cop ( jcat N ) ( label BE jtext BE up "S0* RC1*" => jtext de ) ~( label NEG => jtext na- setjcat ADJ )
