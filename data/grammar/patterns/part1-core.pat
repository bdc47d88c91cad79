# The clause and noun-phrase core.

# An adjective before its noun takes the attributive form; its class then becomes Attr, so
# that no tense pattern inflects it again.
conj Attributive ( label N => @-1 setjcat Attr )

# The first object of a ditransitive verb.
pattern dat.ni ( label Dat => jtext ni )
