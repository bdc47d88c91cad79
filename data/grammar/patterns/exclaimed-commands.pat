# A command closed by an exclamation mark takes the forms of one closed by a period (開けな
# さい！, 開けてください！, 開けるな！, 行こう！): the mark after the verb names its form, and
# the command patterns that follow conjugate it.

pattern xcmd.lets.desu when style=22 ( label Z_lets => relabel GONE ) ..( jcat V* ) ( label EXMRK => ins-before relabel FormLetPolite )
pattern xcmd.lets ( label Z_lets => relabel GONE ) ..( jcat V* ) ( label EXMRK => ins-before relabel FormLet )
pattern xcmd.please ( label Z_please => relabel GONE ) ..( jcat V* ) ( label EXMRK => ins-before relabel FormPolite )
# As in a command closed by a period, only the command's own don't gives the prohibitive.
pattern xcmd.dont.desu when style=22 ( label NEG-ADV up S => relabel GONE ) ..( jcat V* ) ( label EXMRK => ins-before relabel FormNotPolite )
pattern xcmd.dont ( label NEG-ADV up S => relabel GONE ) ..( jcat V* ) ( label EXMRK => ins-before relabel FormNot )
pattern xcmd.da when style=21 ( jcat V* up V* ) ( label EXMRK up S => ins-before relabel FormPlain )
pattern xcmd.desu when style=22 ( jcat V* up V* ) ( label EXMRK up S => ins-before relabel FormPolite )
pattern xcmd.dearu when style=23 ( jcat V* up V* ) ( label EXMRK up S => ins-before relabel FormDirect )
