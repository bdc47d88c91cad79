# Tense, aspect and voice.

# The progressive: the verb's te-form and iru (読んでいる); iru then takes the clause's tense.
conj Cont ( label BE jtext BE up VP2 => jtext i- setjcat VV )
pattern cont.done ( jcat V* jtext *-te => setjcat Cont )
pattern cont.done.de ( jcat V* jtext *-de => setjcat Cont )

# The perfect: the verb's past (読んだ); "have" becomes the tense node that the verb takes.
pattern perfect ( label HAVE jtext HAVE => relabel Past jtext "" )

# The future with "will": the present form (読む).
pattern future ( label AUX head will => relabel Present jtext "" )

# The passive: the verb's passive stem conjugates as a vowel verb (読まれる, 読まれた); its
# agent takes "ni".
conj Passive ( label BE jtext BE up VP => relabel GONE @-1 jsub "*-*" "\\1\\2-" @-1 setjcat VV )
pattern passive.by ( label PREP head by => jtext ni ) ~( jcat VV jtext *are- )
