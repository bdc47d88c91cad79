# Commands. A mark after the command's verb names its form: the plain style's nasai
# (読みなさい), the polite style's te-kudasai (読んでください), the written style's
# imperative (読め); "please", before the command or after it, asks for te-kudasai in every
# style; "don't" gives the prohibitive (読むな), or naide-kudasai in the polite style. The
# verb then conjugates by the predicate table, whose classes carry these forms. The negation
# patterns have already emptied "do" and "not".

pattern cmd.please ( label Z_please => relabel GONE ) ..( jcat V* ) ( label PRD => ins-before relabel CmdPolite )
pattern cmd.please.end ( label CMA => relabel GONE ) ( label Z_please => relabel GONE ) ( label PRD => ins-before relabel CmdPolite )
pattern cmd.dont.desu when style=22 ( label NEG-ADV => relabel GONE ) ..( jcat V* ) ( label PRD => ins-before relabel CmdNotPolite )
pattern cmd.dont ( label NEG-ADV => relabel GONE ) ..( jcat V* ) ( label PRD => ins-before relabel CmdNot )
pattern cmd.da when style=21 ( jcat V* up VP ) ( label PRD => ins-before relabel CmdPlain )
pattern cmd.desu when style=22 ( jcat V* up VP ) ( label PRD => ins-before relabel CmdPolite )
pattern cmd.dearu when style=23 ( jcat V* up VP ) ( label PRD => ins-before relabel CmdDirect )
pattern cmd.class.VV ( jcat VV => setjcat VADJvv ) ( label Cmd* )
pattern cmd.class.Vku ( jcat Vku => setjcat VADJku ) ( label Cmd* )
pattern cmd.class.Vsu ( jcat Vsu => setjcat VADJsu ) ( label Cmd* )
pattern cmd.class.Vsus ( jcat Vsus => setjcat VADJsus ) ( label Cmd* )
pattern cmd.class.VCk ( jcat VCk => setjcat VADJck ) ( label Cmd* )
pattern cmd.class.VCik ( jcat VCik => setjcat VADJcik ) ( label Cmd* )
pattern cmd.class.VCm ( jcat VCm => setjcat VADJcm ) ( label Cmd* )
pattern cmd.class.VCr ( jcat VCr => setjcat VADJcr ) ( label Cmd* )
pattern cmd.class.VCs ( jcat VCs => setjcat VADJcs ) ( label Cmd* )
pattern cmd.class.VCt ( jcat VCt => setjcat VADJct ) ( label Cmd* )
pattern cmd.class.VCw ( jcat VCw => setjcat VADJcw ) ( label Cmd* )
conj Imper ( label CmdPlain )
conj Imper-P ( label CmdPolite )
conj Imper-IP ( label CmdDirect )
conj Imper-Neg-IP ( label CmdNot )
conj Imper-Neg-P ( label CmdNotPolite )
