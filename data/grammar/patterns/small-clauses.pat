# Clauses of a pronoun in its object form and a bare infinitive after a verb of perceiving
# or helping (I heard her sing, we watched them play, I helped him carry the bag): the
# clause goes before no wo and the verb (彼女が歌を歌うのを聞いた, 彼が袋を運ぶのを手伝った),
# not before the to of a thought. A pronoun in its object form before the subject's
# particle is such a clause's subject, which takes ga.
pattern small.subject.me ( label PRN head me ) ( label Nom => jtext ga )
pattern small.subject.him ( label PRN head him ) ( label Nom => jtext ga )
pattern small.subject.her ( label PRN head her ) ( label Nom => jtext ga )
pattern small.subject.us ( label PRN head us ) ( label Nom => jtext ga )
pattern small.subject.them ( label PRN head them ) ( label Nom => jtext ga )
pattern small.verb.see ( label Quote jtext to => jtext nowo ) ( label VT01 head see* )
pattern small.verb.saw ( label Quote jtext to => jtext nowo ) ( label VT01 head saw )
pattern small.verb.hear ( label Quote jtext to => jtext nowo ) ( label VT01 head hear* )
pattern small.verb.watch ( label Quote jtext to => jtext nowo ) ( label VT01 head watch* )
pattern small.verb.feel ( label Quote jtext to => jtext nowo ) ( label VT01 head feel* )
pattern small.verb.felt ( label Quote jtext to => jtext nowo ) ( label VT01 head felt )
pattern small.verb.notice ( label Quote jtext to => jtext nowo ) ( label VT01 head notice* )
pattern small.verb.help ( label Quote jtext to => jtext nowo ) ( label VT01 head help* )
