# Wanting: I want with an object is the speaker's hoshii, the object taking ga, in the
# clause's tense and negation (車が欲しい, 犬が欲しかった, この本が欲しくない); another's wanting
# keeps hoshigaru. These run before the patterns of would like, whose polite style gives
# the adjective desu.
pattern want.speaker ( label PRN head I ) ~( label Acc => jtext ga ) ( label VT01 head want* jtext 欲しがr- => jtext 欲si- setjcat ADJ )
