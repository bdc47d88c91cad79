# Requests and asking for permission. A question whose subject is "you" with could or would
# asks the hearer to do something: the verb's te-form and kurenai, kuremaseN in the polite
# style (窓を開けてくれないか, 開けてくれませんか). A question whose subject is "I" with may
# or can asks for leave: the te-form and moyoi (帰ってもよいか, 帰ってもよいですか), whose
# polite form the modals' patterns give. The te-form is made by the modals' patterns, which
# run after these.
pattern request.could.desu when style=22 ( label PRN head you ) ..( label AUXCAN head could jtext dekita => jtext tekuremaseN ) ..( label QMARK )
pattern request.could ( label PRN head you ) ..( label AUXCAN head could jtext dekita => jtext tekurenai ) ..( label QMARK )
pattern request.would.desu when style=22 ( label PRN head you ) ..( label AUX head would jtext darou => jtext tekuremaseN ) ..( label QMARK )
pattern request.would ( label PRN head you ) ..( label AUX head would jtext darou => jtext tekurenai ) ..( label QMARK )
pattern permission.may ( label PRN head I ) ..( label AUX head may jtext kamosirenai => jtext temoyoi ) ..( label QMARK )
pattern permission.can.desu when style=22 ( label PRN head I ) ..( label AUXCAN head can jtext dekiru => jtext temoyoidesu ) ..( label QMARK )
pattern permission.can ( label PRN head I ) ..( label AUXCAN head can jtext dekiru => jtext temoyoi ) ..( label QMARK )
