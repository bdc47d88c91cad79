# Linking verbs with an adjective. After look, seem and sound (見える, 聞こえる) an
# adjective takes sou-ni (嬉しそうに見える, 有名そうに見える; good: 良さそうに), a noun-like
# adjective no-you-ni (病気のように見える); after become, go and grow (なる) and feel
# (感じる) an adjective takes its ku-form (暗くなる, 悲しく感じる), a noun-like one ni (有名に
# なる). An adjective translated by a verb form (疲れている, 怒った) is the predicate itself:
# the linking verb gives no Japanese and the adjective takes the clause's tense, as after
# the copula.

pattern link.seem.good ( jcat ADJ jtext 良- => jtext 良さそうに setjcat ADV ) ( label VI09 jtext 見え- )
pattern link.seem.adj ( jcat ADJ jtext *- => jsub "*-" "\\1souni" setjcat ADV ) ( label VI09 jtext 見え- )
pattern link.sound.good ( jcat ADJ jtext 良- => jtext 良さそうに setjcat ADV ) ( label VI09 jtext 聞こえ- )
pattern link.sound.adj ( jcat ADJ jtext *- => jsub "*-" "\\1souni" setjcat ADV ) ( label VI09 jtext 聞こえ- )
pattern link.seem.no ( jcat NAno jtext * => jsub "*" "\\1noyouni" setjcat ADV ) ( label VI09 jtext 見え- )
pattern link.seem.na ( jcat NA* jtext * => jsub "*" "\\1souni" setjcat ADV ) ( label VI09 jtext 見え- )
pattern link.sound.no ( jcat NAno jtext * => jsub "*" "\\1noyouni" setjcat ADV ) ( label VI09 jtext 聞こえ- )
pattern link.sound.na ( jcat NA* jtext * => jsub "*" "\\1souni" setjcat ADV ) ( label VI09 jtext 聞こえ- )
pattern link.become.adj ( jcat ADJ jtext *- => jsub "*-" "\\1ku" setjcat ADV ) ( label VI09 jtext なr- )
pattern link.become.na ( jcat NA* jtext * => jsub "*" "\\1ni" setjcat ADV ) ( label VI09 jtext なr- )
pattern link.feel.adj ( jcat ADJ jtext *- => jsub "*-" "\\1ku" setjcat ADV ) ( label VI09 jtext 感じ- )
pattern link.feel.na ( jcat NA* jtext * => jsub "*" "\\1ni" setjcat ADV ) ( label VI09 jtext 感じ- )
pattern link.verbadj.ta ( jcat ADJTA* ) ( label VI09 => relabel GONE setjcat ADV )
pattern link.verbadj.ruta ( jcat ADJRUTA* ) ( label VI09 => relabel GONE setjcat ADV )
pattern link.verbadj.da ( jcat ADJDA* ) ( label VI09 => relabel GONE setjcat ADV )

# make (する) and keep (保つ) with an object and an adjective: the object takes wo, the
# adjective its ku-form or ni; an adjective translated by a verb form is the predicate.
pattern objadj.adj ( label Acc => jtext wo ) ( jcat ADJ jtext *- => jsub "*-" "\\1ku" setjcat ADV ) ( label VT09 )
pattern objadj.na ( label Acc => jtext wo ) ( jcat NA* jtext * => jsub "*" "\\1ni" setjcat ADV ) ( label VT09 )
pattern objadj.verbadj ( label Acc => jtext wo ) ( jcat ADJTA* ) ( label VT09 => relabel GONE setjcat ADV )
