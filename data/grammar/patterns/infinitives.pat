# Verbs with a to-infinitive. They run before the tense, negation and modal patterns, which
# would otherwise take the infinitive's verb as the clause's. The verb in the VPTO node
# takes the stem that the verb after it asks for and leaves the verb classes (Gerund,
# Cohort, Terminal, then TensedV), so that no tense or style pattern takes it again: want
# the continuative stem and tai (読みたい, 読みたかった, 読みたくない), "would like" (and
# "'d like") the same in the present (読みたい), try the volitional and "to suru" (読もうとする), like the
# dictionary form and "no ga suki" with the copula, need the dictionary form and
# "hitsuyou ga aru", "be going to" the dictionary form and "tsumori" with the copula, any
# other verb the dictionary form and "koto wo". "have to" becomes the auxiliary that the
# modal patterns write as "must" (the negative stem and nakereba naranai); "had to" is
# written in the past; with not (don't have to, need not) it is nakute mo ii, the verb in its
# negative stem, and the clause's negation is taken. want (or would like) with an object
# before the infinitive gives the verb's te-form and hoshii (読んでほしい), another verb the
# dictionary form and you ni (読むように言った). "be able to" becomes the auxiliary that the
# modal patterns write as can (koto ga dekiru), by the tense and negation of be; another
# adjective takes the dictionary form and no ga. "used to" gives the ta-form and mono with
# the present copula, "in order to" the dictionary form before tame ni. "try" has forms
# that share no prefix (try, tries, tried), so its translation names it.

pattern have_to.not.past.desu when style=22 ( jcat XNOT ) ~( label VPTO ) ( label HAVE => relabel AUX jtext nakutemoyokaQtadesu ) ( label AUX head did ) ~( label NEG => relabel GONE )
pattern have_to.not.past ( jcat XNOT ) ~( label VPTO ) ( label HAVE => relabel AUX jtext nakutemoyokaQta ) ( label AUX head did ) ~( label NEG => relabel GONE )
pattern have_to.not.desu when style=22 ( jcat XNOT ) ~( label VPTO ) ( label HAVE => relabel AUX jtext nakutemoiidesu ) ~( label NEG => relabel GONE )
pattern have_to.not ( jcat XNOT ) ~( label VPTO ) ( label HAVE => relabel AUX jtext nakutemoii ) ~( label NEG => relabel GONE )
pattern need.not.desu when style=22 ( label VPBARE ) ( label VT01 head need* => relabel AUX jtext nakutemoiidesu setjcat TensedV ) ~( label NEG => relabel GONE )
pattern need.not ( label VPBARE ) ( label VT01 head need* => relabel AUX jtext nakutemoii setjcat TensedV ) ~( label NEG => relabel GONE )
pattern have_to.past.desu when style=22 ( label VPTO ) ( label HAVE head had => relabel AUX jtext nakerebanarimaseNdesita )
pattern have_to.past ( label VPTO ) ( label HAVE head had => relabel AUX jtext nakerebanaranakaQta )
pattern have_to ( label VPTO ) ( label HAVE => relabel AUX jtext nakerebanaranai )

pattern want.obj ( label Dat ) ( label VPTO ) ( label VT01 head want* => jtext hosi- setjcat ADJ )
pattern would_like.obj ( label Dat ) ( label VPTO ) ( label VT01 head like => jtext hosii setjcat ADJ ) ( label AUX head would => relabel GONE )
pattern want.obj.k ( jcat VCk jtext *k- up "VP VPTO" => jsub "*k-" "\\1ite" setjcat TensedV ) ( jtext hosi* )
pattern want.obj.ik ( jcat VCik jtext *k- up "VP VPTO" => jsub "*k-" "\\1Qte" setjcat TensedV ) ( jtext hosi* )
pattern want.obj.g ( jcat VCg jtext *g- up "VP VPTO" => jsub "*g-" "\\1ide" setjcat TensedV ) ( jtext hosi* )
pattern want.obj.s ( jcat VCs jtext *s- up "VP VPTO" => jsub "*s-" "\\1site" setjcat TensedV ) ( jtext hosi* )
pattern want.obj.b ( jcat VCb jtext *b- up "VP VPTO" => jsub "*b-" "\\1Nde" setjcat TensedV ) ( jtext hosi* )
pattern want.obj.m ( jcat VCm jtext *m- up "VP VPTO" => jsub "*m-" "\\1Nde" setjcat TensedV ) ( jtext hosi* )
pattern want.obj.n ( jcat VCn jtext *n- up "VP VPTO" => jsub "*n-" "\\1Nde" setjcat TensedV ) ( jtext hosi* )
pattern want.obj.r ( jcat VCr jtext *r- up "VP VPTO" => jsub "*r-" "\\1Qte" setjcat TensedV ) ( jtext hosi* )
pattern want.obj.t ( jcat VCt jtext *t- up "VP VPTO" => jsub "*t-" "\\1Qte" setjcat TensedV ) ( jtext hosi* )
pattern want.obj.w ( jcat VCw jtext *w- up "VP VPTO" => jsub "*w-" "\\1Qte" setjcat TensedV ) ( jtext hosi* )
pattern want.obj.su ( jcat Vsu jtext *su- up "VP VPTO" => jsub "*su-" "\\1site" setjcat TensedV ) ( jtext hosi* )
pattern want.obj.v ( jcat V* jtext *- up "VP VPTO" => jsub "*-" "\\1te" setjcat TensedV ) ( jtext hosi* )
pattern able.not.past ( label VPTO ) ..( label ADJ head able => relabel GONE setjcat TensedV ) ( label BE head w* => relabel AUXCAN jtext dekinakaQta ) ~( label NEG => relabel GONE )
pattern able.not ( label VPTO ) ..( label ADJ head able => relabel GONE setjcat TensedV ) ( label BE => relabel AUXCAN jtext dekinai ) ~( label NEG => relabel GONE )
pattern able.past ( label VPTO ) ..( label ADJ head able => relabel GONE setjcat TensedV ) ( label BE head w* => relabel AUXCAN jtext dekita )
pattern able ( label VPTO ) ..( label ADJ head able => relabel GONE setjcat TensedV ) ( label BE => relabel AUXCAN jtext dekiru )
pattern used ( label VPTO ) ( label VT01 head used => relabel BE jtext BE setjcat BE ins-before jtext mono ) ~( label Past => relabel Present )
pattern used.ta ( jcat V* up "VP VPTO" ) ( jtext mono => ins-before relabel FormTa )
pattern want.stem.su ( jcat Vsu jtext *su- up "VP VPTO" => jsub "*su-" "\\1si" setjcat Gerund ) ( head want* )
pattern want.stem.c ( jcat VC* jtext *- up "VP VPTO" => jsub "*-" "\\1i" setjcat Gerund ) ( head want* )
pattern want.stem.v ( jcat V* jtext *- up "VP VPTO" => jsub "*-" "\\1" setjcat Gerund ) ( head want* )
pattern would_like.stem.su ( jcat Vsu jtext *su- up "VP VPTO" => jsub "*su-" "\\1si" setjcat Gerund ) ( head like ) ( label AUX head would )
pattern would_like.stem.c ( jcat VC* jtext *- up "VP VPTO" => jsub "*-" "\\1i" setjcat Gerund ) ( head like ) ( label AUX head would )
pattern would_like.stem.v ( jcat V* jtext *- up "VP VPTO" => jsub "*-" "\\1" setjcat Gerund ) ( head like ) ( label AUX head would )
pattern d_like.stem.su ( jcat Vsu jtext *su- up "VP VPTO" => jsub "*su-" "\\1si" setjcat Gerund ) ( head like ) ( label AUX head 'd )
pattern d_like.stem.c ( jcat VC* jtext *- up "VP VPTO" => jsub "*-" "\\1i" setjcat Gerund ) ( head like ) ( label AUX head 'd )
pattern d_like.stem.v ( jcat V* jtext *- up "VP VPTO" => jsub "*-" "\\1" setjcat Gerund ) ( head like ) ( label AUX head 'd )
pattern try.stem.su ( jcat Vsu jtext *su- up "VP VPTO" => jsub "*su-" "\\1siyou" setjcat Cohort ) ( jtext 試s- )
pattern try.stem.c ( jcat VC* jtext *- up "VP VPTO" => jsub "*-" "\\1ou" setjcat Cohort ) ( jtext 試s- )
pattern try.stem.v ( jcat V* jtext *- up "VP VPTO" => jsub "*-" "\\1you" setjcat Cohort ) ( jtext 試s- )
pattern inf.adj.c ( jcat VC* jtext *- up "VP VPTO" => jsub "*-" "\\1u" setjcat TensedV ) ( jcat ADJ => ins-before jtext noga )
pattern inf.adj.v ( jcat V* jtext *- up "VP VPTO" => jsub "*-" "\\1ru" setjcat TensedV ) ( jcat ADJ => ins-before jtext noga )
pattern in_order.c ( jcat VC* jtext *- up "VP VPTO" => jsub "*-" "\\1u" setjcat TensedV ) ( label In_Order )
pattern in_order.v ( jcat V* jtext *- up "VP VPTO" => jsub "*-" "\\1ru" setjcat TensedV ) ( label In_Order )
pattern inf.stem.c ( jcat VC* jtext *- up "VP VPTO" => jsub "*-" "\\1u" setjcat Terminal ) ( label V* )
pattern inf.stem.v ( jcat V* jtext *- up "VP VPTO" => jsub "*-" "\\1ru" setjcat Terminal ) ( label V* )

pattern want ( jcat Gerund ) ( head want* => jtext ta- setjcat ADJ )
pattern would_like ( jcat Gerund ) ( head like => jtext tai setjcat ADJ ) ( label AUX head would => relabel GONE )
pattern d_like ( jcat Gerund ) ( head like => jtext tai setjcat ADJ ) ( label AUX head 'd => relabel GONE )
pattern want.desu when style=22 ( label VT01 jcat ADJ => ins-after jtext desu )
# Only the main predicate is polite: in a subordinate clause, a clause object or a relative
# clause tai stays plain and its desu is taken back (行きたいならば, 行きたいと思います).
pattern want.plain.sub when style=22 ( label VT01 jcat ADJ up "VP S0 SubClause" ) ( jtext desu => relabel GONE )
pattern want.plain.object when style=22 ( label VT01 jcat ADJ up "VP S0 VP" ) ( jtext desu => relabel GONE )
pattern want.plain.rel when style=22 ( label VT01 jcat ADJ up "VP S0* RC1*" ) ( jtext desu => relabel GONE )
pattern try ( jcat Cohort ) ( jtext 試s- => jtext tosu- setjcat Vsu )
pattern like ( jcat Terminal => setjcat TensedV ) ( head like* => relabel BE jtext BE setjcat BE ins-before jtext noga好ki )
pattern need ( jcat Terminal => setjcat TensedV ) ( head need* => jtext ar- setjcat VCr ins-before jtext 必要ga )
pattern going ( jcat Terminal => setjcat TensedV ) ( label VI01 head going => jtext tumori setjcat N )
pattern inf.obj.other ( label Dat ) ..( jcat Terminal => setjcat TensedV ) ( label VT01 => ins-before jtext youni )
pattern inf.other ( jcat Terminal => setjcat TensedV ) ( label VT01 => ins-before jtext kotowo )

# "will be" before a noun or an adjective reads as a guess, darou (学生だろう, 新しくないだろう),
# where a verb after will keeps its present form. These run before the tense patterns,
# which would write will as the present, and follow the choice of the will form: dearou,
# darou, or zero for the present.
pattern willbe.not.zero.desu when g20=3 style=22 ( jcat XNOT ) ~( label BE jtext BE ) ( label AUX head will jtext darou => jtext dearimaseN )
pattern willbe.not.zero when g20=3 ( jcat XNOT ) ~( label BE jtext BE ) ( label AUX head will jtext darou => jtext denai )
pattern willbe.zero when g20=3 ( label BE jtext BE ) ( label AUX head will jtext darou => relabel Present jtext "" )
pattern willbe.not ( jcat XNOT ) ~( label BE jtext BE ) ( label AUX head will jtext darou => jtext denaidarou )
pattern willbe.dearou.desu when g20=1 style=22 ( label BE jtext BE ) ( label AUX head will jtext darou => jtext でしょう )
pattern willbe.dearou when g20=1 ( label BE jtext BE ) ( label AUX head will jtext darou => jtext であろう )
pattern willbe.desu when style=22 ( label BE jtext BE ) ( label AUX head will jtext darou => jtext でしょう )
pattern willbe.dearu when style=23 ( label BE jtext BE ) ( label AUX head will jtext darou => jtext であろう )
pattern willbe ( label BE jtext BE ) ( label AUX head will jtext darou => jtext だろう )
