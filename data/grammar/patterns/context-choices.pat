# Choices by context. Possession's have as a verb after do, in a question or a clause of
# its own, is motte-iru, as the possession clause's own have is: the state of holding, not
# the act of taking hold (お金を持っているか, 車を持っていたか).
pattern have.verb.state ( label VT01 head have jtext 持t- => jtext 持Qtei- setjcat VV )
