# How about after its noun phrase is wa dou ka, polite in the polite style (はどうですか),
# and the question mark after it takes no question particle of its own.
pattern how_about.desu when style=22 ( label HOWABOUT1 up S => relabel ClauseLink jtext はどうですか setjcat Attr )
pattern how_about ( label HOWABOUT1 up S => relabel ClauseLink jtext はどうか setjcat Attr )
pattern how_about.mark ( label ClauseLink up S jtext はどう* ) ( label QMARK => relabel TagMark )
