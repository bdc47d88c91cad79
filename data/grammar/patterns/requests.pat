# Requests and asking for permission. A question whose subject is "you" with could or would
# asks the hearer to do something: the verb's te-form and kurenai, kuremaseN in the polite
# style (窓を開けてくれないか, 開けてくれませんか). A question whose subject is "I" with may,
# can or could asks for leave: the te-form and moii (帰ってもいいか, 帰ってもいいですか), whose
# polite form the modals' patterns give. The te-form is made by the modals' patterns, which
# run after these. Will in a question it begins, and can in one with "me" in it, ask as
# could does, their plain form kureru (私を手伝ってくれるか); will, which the tense patterns
# have made the present, becomes the modal again. In a statement, may after a verb with
# "you" as its subject gives leave (行ってもいい).
pattern request.could.desu when style=22 ( label PRN head you ) ..( label AUXCAN head could jtext dekita => jtext tekuremaseN ) ..( label QMARK )
pattern request.could ( label PRN head you ) ..( label AUXCAN head could jtext dekita => jtext tekurenai ) ..( label QMARK )
pattern request.would.desu when style=22 ( label PRN head you ) ..( label AUX head would jtext darou => jtext tekuremaseN ) ..( label QMARK )
pattern request.would ( label PRN head you ) ..( label AUX head would jtext darou => jtext tekurenai ) ..( label QMARK )
pattern request.can.desu when style=22 ( label PRN head you ) ..( label PRN head me ) ..( label AUXCAN head can jtext dekiru up Q0 => jtext tekuremaseN ) ..( label QMARK )
pattern request.can ( label PRN head you ) ..( label PRN head me ) ..( label AUXCAN head can jtext dekiru up Q0 => jtext tekureru ) ..( label QMARK )
pattern request.will.desu when style=22 ( label PRN head you ) ..( label Present head will up Q0 => relabel AUX jtext tekuremaseN ) ..( label QMARK )
pattern request.will ( label PRN head you ) ..( label Present head will up Q0 => relabel AUX jtext tekureru ) ..( label QMARK )
pattern permission.you ( label PRN head you ) ~( jcat V* ) ( label AUX head may jtext kamosirenai => jtext temoii )
pattern permission.may ( label PRN head I ) ..( label AUX head may jtext kamosirenai => jtext temoii ) ..( label QMARK )
pattern permission.could.desu when style=22 ( label PRN head I ) ..( label AUXCAN head could jtext dekita => jtext temoiidesu ) ..( label QMARK )
pattern permission.could ( label PRN head I ) ..( label AUXCAN head could jtext dekita => jtext temoii ) ..( label QMARK )
pattern permission.can.desu when style=22 ( label PRN head I ) ..( label AUXCAN head can jtext dekiru => jtext temoiidesu ) ..( label QMARK )
pattern permission.can ( label PRN head I ) ..( label AUXCAN head can jtext dekiru => jtext temoii ) ..( label QMARK )
