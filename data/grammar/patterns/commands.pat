# Commands. A mark after the command's verb names its form: the plain style's nasai
# (読みなさい), the polite style's te-kudasai (読んでください), the written style's
# imperative (読め); "please", before the command or after it, asks for te-kudasai in every
# style; "don't" gives naide-kudasai (読まないでください), the prohibitive (読むな) in the
# written style; "let's" gives the cohortative (読もう), or masyou in the polite style (読みましょう). The
# verb before a mark, a command's or a modal's (te-form, ta-form), then conjugates by the
# predicate table, whose classes carry these forms. The negation patterns have already
# emptied "do" and "not".

pattern cmd.lets.desu when style=22 ( label Z_lets => relabel GONE ) ..( jcat V* ) ( label PRD => ins-before relabel FormLetPolite )
pattern cmd.lets ( label Z_lets => relabel GONE ) ..( jcat V* ) ( label PRD => ins-before relabel FormLet )
pattern cmd.please ( label Z_please => relabel GONE ) ..( jcat V* ) ( label PRD => ins-before relabel FormPolite )
pattern cmd.please.end ( label CMA => relabel GONE ) ( label Z_please => relabel GONE ) ( label PRD => ins-before relabel FormPolite )
# The prohibitive's don't stands in the command itself: a negated subordinate clause before
# a command keeps its negation to itself (来ないならば、本を読みなさい).
pattern cmd.dont.dearu when style=23 ( label NEG-ADV up S => relabel GONE ) ..( jcat V* ) ( label PRD => ins-before relabel FormNot )
pattern cmd.dont ( label NEG-ADV up S => relabel GONE ) ..( jcat V* ) ( label PRD => ins-before relabel FormNotPolite )
pattern cmd.da when style=21 ( jcat V* up V* ) ( label PRD => ins-before relabel FormPlain )
pattern cmd.desu when style=22 ( jcat V* up V* ) ( label PRD => ins-before relabel FormPolite )
pattern cmd.dearu when style=23 ( jcat V* up V* ) ( label PRD => ins-before relabel FormDirect )
# The suru of a command of be with an adjective stands in the sentence itself, and takes
# its style's form after "please" or "don't" have taken theirs (静かにしなさい！).
pattern cmd.be.da when style=21 ( jcat Vsu up S ) ( label PRD => ins-before relabel FormPlain )
pattern cmd.be.desu when style=22 ( jcat Vsu up S ) ( label PRD => ins-before relabel FormPolite )
pattern cmd.be.dearu when style=23 ( jcat Vsu up S ) ( label PRD => ins-before relabel FormDirect )
pattern xcmd.be.da when style=21 ( jcat Vsu up S ) ( label EXMRK => ins-before relabel FormPlain )
pattern xcmd.be.desu when style=22 ( jcat Vsu up S ) ( label EXMRK => ins-before relabel FormPolite )
pattern xcmd.be.dearu when style=23 ( jcat Vsu up S ) ( label EXMRK => ins-before relabel FormDirect )
# The verb before a form mark moves to its class of the predicate table. The verbs in g, b
# and n have no verb class there; they take the class of their adjectival da-forms, whose
# cells the marks' forms share (急いで, 呼んだ, 死んでください).
pattern form.class.VV ( jcat VV => setjcat VADJvv ) ( label Form* )
pattern form.class.Vku ( jcat Vku => setjcat VADJku ) ( label Form* )
pattern form.class.Vsu ( jcat Vsu => setjcat VADJsu ) ( label Form* )
pattern form.class.Vsus ( jcat Vsus => setjcat VADJsus ) ( label Form* )
pattern form.class.VCk ( jcat VCk => setjcat VADJck ) ( label Form* )
pattern form.class.VCik ( jcat VCik => setjcat VADJcik ) ( label Form* )
pattern form.class.VCm ( jcat VCm => setjcat VADJcm ) ( label Form* )
pattern form.class.VCr ( jcat VCr => setjcat VADJcr ) ( label Form* )
pattern form.class.VCs ( jcat VCs => setjcat VADJcs ) ( label Form* )
pattern form.class.VCt ( jcat VCt => setjcat VADJct ) ( label Form* )
pattern form.class.VCw ( jcat VCw => setjcat VADJcw ) ( label Form* )
pattern form.class.VCg ( jcat VCg => setjcat ADJDAcg ) ( label Form* )
pattern form.class.VCb ( jcat VCb => setjcat ADJDAcb ) ( label Form* )
pattern form.class.VCn ( jcat VCn => setjcat ADJDAcn ) ( label Form* )
conj Imper ( label FormPlain )
conj Imper-P ( label FormPolite )
conj Imper-IP ( label FormDirect )
conj Imper-Neg-IP ( label FormNot )
conj Imper-Neg-P ( label FormNotPolite )
conj Cohort ( label FormLet )
conj Cohort-P ( label FormLetPolite )
conj D-Cont ( label FormTe )
conj D-Past ( label FormTa )
