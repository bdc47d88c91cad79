# "would like" (and "'d like") with a noun phrase asks for or offers a thing: the object takes
# ga before hoshii, which carries the clause's tense and style, and would gives no Japanese
# (本が欲しい, 本が欲しいですか), where like alone stays konomu and would with you alone a
# request. With an infinitive the infinitives' patterns have already written tai.
pattern would_like.np ( label Acc => jtext ga ) ( label VT01 head like => jtext 欲si- setjcat ADJ ) ( label AUX head would => relabel GONE )
pattern d_like.np ( label Acc => jtext ga ) ( label VT01 head like => jtext 欲si- setjcat ADJ ) ( label AUX head 'd => relabel GONE )
pattern would_like.np.desu when style=22 ( jtext ga ) ( label VT01 jtext 欲si- jcat ADJ => ins-after jtext desu )
# Only the main predicate is polite: in a subordinate clause, a clause object or a relative
# clause hoshii stays plain and its desu is taken back (本が欲しいならば).
pattern hoshii.plain.sub when style=22 ( label VT01 jtext 欲si- jcat ADJ up "VP S0 SubClause" ) ( jtext desu => relabel GONE )
pattern hoshii.plain.object when style=22 ( label VT01 jtext 欲si- jcat ADJ up "VP S0 VP" ) ( jtext desu => relabel GONE )
pattern hoshii.plain.rel when style=22 ( label VT01 jtext 欲si- jcat ADJ up "VP S0* RC1*" ) ( jtext desu => relabel GONE )
