# Negation. The negative word itself (not, n't, never, no) gives no Japanese; the verb or
# adjective before the clause's NEG takes its negative stem, which conjugates as an
# i-adjective (読まない, 読まなかった, 新しくない). The polite style writes masen and masen
# desita instead.
# "ar-" has no negative stem of its own: its negative is nai. The auxiliary "do" gives no
# Japanese once the fix-ups have taken its tense.

pattern neg.word ( jcat XNOT => relabel GONE )
pattern neg.det ( label NEG-DET => relabel GONE )
pattern do.support ( label AUX jtext DO => relabel GONE )
# Only the main predicate takes the polite negative: the tense node that the perfect and
# the experience write in their verb phrase is hidden first in a subordinate clause and a
# clause object, as the plain clauses' patterns hide the other tense nodes later
# (来ていないならば, 見たことがないと思います).
pattern neg.plain.sub.present when style=22 ( label Present up "VP2 S0 SubClause" => relabel PlainPresent )
pattern neg.plain.sub.past when style=22 ( label Past up "VP2 S0 SubClause" => relabel PlainPast )
pattern neg.plain.object.present when style=22 ( label Present up "VP2 S0 VP" => relabel PlainPresent )
pattern neg.plain.object.past when style=22 ( label Past up "VP2 S0 VP" => relabel PlainPast )
pattern neg.desu.present when style=22 ( jcat V* ) ~( label NEG => relabel GONE ) ( label Present => relabel PoliteTense jtext seN )
pattern neg.desu.past when style=22 ( jcat V* ) ~( label NEG => relabel GONE ) ( label Past => relabel PoliteTense jtext seNdesita )
pattern neg.aru ( jcat VCr jtext ar- => jtext na- setjcat ADJ ) ~( label NEG => relabel GONE )
conj Neg ~( label NEG => relabel GONE )
pattern neg.stem ( jtext *na => jsub "*-*" "\\1\\2-" setjcat ADJ )
