# A span of time that something takes, with take's reading kakaru: it as the subject gives
# no Japanese (十分かかる, 時間がかかる), and a counted span takes no particle (仕事は三時間
# かかった), as it does before a to-infinitive. These run after the patterns of the time a
# to-infinitive takes, which read it themselves.
pattern takes.span.it ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ..( label N sem "N time" ) ( jtext ga ) ( label VT01 jtext かかr- )
pattern takes.span.counted ( label CARD ) ( label N sem "N time" ) ( jtext ga => relabel GONE ) ( label VT01 jtext かかr- )
# In before a counted span, read by a verb whose own preposition it is (arrive in), says
# when from now as it does after any verb (三日後に着く), not the day itself (三日に).
pattern in.span.frame ( label CARD ) ( label N sem "N time" ) ( jtext ni up "NP PP" => jtext 後ni )
# How long with take asks for the time it takes: take is kakaru and it gives no Japanese
# (どのくらいかかるか). How long says how long with no particle after any verb (どのくらい
# 待ったか, どのくらいかかったか).
pattern takes.how.long.it ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ..( label N head "how long" ) ..( label VT01 head take* )
pattern took.how.long.it ( label PRN head it => relabel GONE ) ( label Nom => relabel GONE ) ..( label N head "how long" ) ..( label VT01 head took )
pattern takes.how.long ( label N head "how long" ) ..( label VT01 head take* => jtext かかr- setjcat VCr )
pattern took.how.long ( label N head "how long" ) ..( label VT01 head took => jtext かかr- setjcat VCr )
pattern how.long.object ( label N head "how long" ) ( label Acc => relabel GONE )
pattern how.long.ni ( label N head "how long" ) ( jtext ni => relabel GONE )
pattern how.long.ga ( label N head "how long" ) ( jtext ga => relabel GONE )
