# Wanting to do something, said of someone else (wants), is told as a state that shows:
# after the infinitives' patterns have given the verb its continuative stem and tai, tai
# becomes tagaru in its te-form and iru (彼は行きたがっている), a verb that takes the style
# itself, so the polite desu after tai is taken back (行きたがっています); the speaker's own
# wish keeps tai (私は行きたい).
pattern want.third.desu when style=22 ( jcat Gerund ) ( head wants jtext ta- => jtext tagaQtei- setjcat VV ) ( jtext desu => relabel GONE )
pattern want.third ( jcat Gerund ) ( head wants jtext ta- => jtext tagaQtei- setjcat VV )
