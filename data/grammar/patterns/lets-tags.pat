# A tag after let's is ka after the proposal's volitional form, polite in the polite style
# (行こうか？, 行きましょうか？): the form stands where the comma was, the tag's pronoun is ka,
# and the question patterns of tags remove the comma and the tag's other words.
pattern lets_tag.ka ( label Z_lets up S ) ..( label PRN up TAGQ => relabel TagEnd jtext ka setjcat Attr )
pattern lets_tag.desu when style=22 ( label Z_lets up S => relabel GONE ) ..( jcat V* ) ( label CMA up S => ins-before relabel FormLetPolite )
pattern lets_tag ( label Z_lets up S => relabel GONE ) ..( jcat V* ) ( label CMA up S => ins-before relabel FormLet )
