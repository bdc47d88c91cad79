# Giving and doing for someone. Give with me or us as its first object is kureru, which
# tells that the speaker receives, so the receiver and its ni give no Japanese (本をくれた);
# give with I or we as the subject is ageru (彼に本をあげた).
pattern give.me ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head give* => jtext kure- setjcat VV ) ( label Tns )
pattern gave.me ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head gave => jtext kure- setjcat VV ) ( label Tns )
pattern give.us ( label PRN head us => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head give* => jtext kure- setjcat VV ) ( label Tns )
pattern gave.us ( label PRN head us => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head gave => jtext kure- setjcat VV ) ( label Tns )
pattern give.I ( label PRN head I ) ..( label Dat ) ( label NP ) ~( label VT01 head give* => jtext age- setjcat VV ) ( label Tns )
pattern gave.I ( label PRN head I ) ..( label Dat ) ( label NP ) ~( label VT01 head gave => jtext age- setjcat VV ) ( label Tns )
pattern give.we ( label PRN head we ) ..( label Dat ) ( label NP ) ~( label VT01 head give* => jtext age- setjcat VV ) ( label Tns )
pattern gave.we ( label PRN head we ) ..( label Dat ) ( label NP ) ~( label VT01 head gave => jtext age- setjcat VV ) ( label Tns )
# A verb whose first object is me, of teaching, showing, lending, buying, making, sending,
# writing, bringing, reading or telling, and help with me as its object are done for the
# speaker: the verb's te-form and kureru, the receiver giving no Japanese (英語を教えてくれた,
# 手伝ってくれた); so is a verb with for me before it (本を買ってくれた).
pattern for.me.teach ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head teach* => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.taught ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head taught => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.show ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head show* => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.lend ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head lend* => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.lent ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head lent => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.buy ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head buy* => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.bought ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head bought => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.make ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head make* => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.made ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head made => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.send ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head send* => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.sent ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head sent => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.write ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head write* => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.wrote ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head wrote => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.bring ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head bring* => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.brought ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head brought => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.read ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head read* => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.tell ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head tell* => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.told ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head told => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.help ( label PRN head me => relabel GONE ) ( label Acc => relabel GONE ) ( label VT01 head help* => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
pattern for.me.phrase ( label PRN head me => relabel GONE ) ( label PREP head for up PP => relabel GONE ) ~( label VT01 => ins-after relabel FormTe ins-after relabel TeKureru ) ( label Tns )
# A command of give with me or us as its first object asks for the thing: kudasai in the
# polite style and after please, kure in the others; a command of tell with me asks to be told,
# oshiete-kudasai or oshiete. The receiver gives no Japanese (本をください, 本をくれ, 真実を教えて).
pattern cmd.give.me.please ( label Z_please => relabel GONE ) ..( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head give => jtext ください setjcat TensedV ) ( label PRD )
pattern cmd.give.me.please.end ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head give => jtext ください setjcat TensedV ) ( label CMA => relabel GONE ) ( label Z_please => relabel GONE ) ( label PRD )
pattern cmd.give.me.desu when style=22 ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head give => jtext ください setjcat TensedV ) ( label PRD )
pattern cmd.give.me ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head give => jtext くれ setjcat TensedV ) ( label PRD )
pattern cmd.tell.me.please ( label Z_please => relabel GONE ) ..( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head tell => jtext 教えてください setjcat TensedV ) ( label PRD )
pattern cmd.tell.me.please.end ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head tell => jtext 教えてください setjcat TensedV ) ( label CMA => relabel GONE ) ( label Z_please => relabel GONE ) ( label PRD )
pattern cmd.tell.me.desu when style=22 ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head tell => jtext 教えてください setjcat TensedV ) ( label PRD )
pattern cmd.tell.me ( label PRN head me => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head tell => jtext 教えて setjcat TensedV ) ( label PRD )
pattern cmd.give.us.please ( label Z_please => relabel GONE ) ..( label PRN head us => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head give => jtext ください setjcat TensedV ) ( label PRD )
pattern cmd.give.us.please.end ( label PRN head us => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head give => jtext ください setjcat TensedV ) ( label CMA => relabel GONE ) ( label Z_please => relabel GONE ) ( label PRD )
pattern cmd.give.us.desu when style=22 ( label PRN head us => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head give => jtext ください setjcat TensedV ) ( label PRD )
pattern cmd.give.us ( label PRN head us => relabel GONE ) ( label Dat => relabel GONE ) ( label NP ) ~( label VT01 head give => jtext くれ setjcat TensedV ) ( label PRD )
# Help with I as the subject and you as the object is done for the hearer: te-ageru
# (あなたを手伝ってあげる).
pattern for.you.help ( label PRN head I ) ..( label PRN head you ) ( label Acc ) ( label VT01 head help* => ins-after relabel FormTe ins-after relabel TeAgeru ) ( label AUX head will )
