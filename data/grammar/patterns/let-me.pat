# Let me with a bare infinitive as a command asks leave to do it: the causative in its
# te-form with kudasai, in every style, and me giving no Japanese (知らせてください,
# 行かせてください, 本を見させてください; was 私を知らせなさい). Only a command's let is
# matched: me stands in a small clause that is the sentence's verb phrase, closed by a
# period or an exclamation mark.
pattern let.me ( label PRN head me up "NP NP S0 VP S" => relabel GONE ) ( label Acc => relabel GONE ) ..( label Causative ) ( label VT01 ) ( label PRD => ins-before relabel FormPolite )
pattern let.me.obj ( label PRN head me up "NP NP S0 VP S" => relabel GONE ) ( label Dat => relabel GONE ) ..( label Causative ) ( label VT01 ) ( label PRD => ins-before relabel FormPolite )
pattern let.me.exclaimed ( label PRN head me up "NP NP S0 VP S" => relabel GONE ) ( label Acc => relabel GONE ) ..( label Causative ) ( label VT01 ) ( label EXMRK => ins-before relabel FormPolite )
pattern let.me.obj.exclaimed ( label PRN head me up "NP NP S0 VP S" => relabel GONE ) ( label Dat => relabel GONE ) ..( label Causative ) ( label VT01 ) ( label EXMRK => ins-before relabel FormPolite )
# Please before the command gives no Japanese of its own, the command asking already; after
# it, with its comma, please itself gives the command its te-kudasai.
pattern let.me.please ( label Z_please => relabel GONE ) ..( label Causative ) ( label VT01 ) ( label FormPolite )
pattern let.me.please.end ( label PRN head me up "NP NP S0 VP S" => relabel GONE ) ( label Acc => relabel GONE ) ..( label Causative ) ( label VT01 ) ( label CMA ) ( label Z_please )
pattern let.me.obj.please.end ( label PRN head me up "NP NP S0 VP S" => relabel GONE ) ( label Dat => relabel GONE ) ..( label Causative ) ( label VT01 ) ( label CMA ) ( label Z_please )
