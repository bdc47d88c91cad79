// The two plain entry acceptors: the trivial one keeps every entry unchanged; the
// notifying one does the same and, once an entry it accepted has passed every acceptor
// of its look-up, sets a flag of the object that made it (an affix rule iterator, which
// then stops offering stems for that look-up).
#pragma once

#include "engine/enja/dict/RuleSets.h"

namespace enja {

class TrivialEntryAcceptorRep : public EntryAcceptorRep_ {
public:
    bool Accept(Entry_EX&, const Dictionary_EX&) override { return true; }
    EntryAcceptorRep_* Clone() const override { return new TrivialEntryAcceptorRep; }
};

inline EntryAcceptor TrivialEntryAcceptor() { return EntryAcceptor(new TrivialEntryAcceptorRep); }

class NotifyingEntryAcceptorRep : public EntryAcceptorRep_ {
public:
    // The flag belongs to the object that made the acceptor and outlives it.
    explicit NotifyingEntryAcceptorRep(bool* done) : done_(done) {}
    bool Accept(Entry_EX&, const Dictionary_EX&) override { return true; }
    EntryAcceptorRep_* Clone() const override { return new NotifyingEntryAcceptorRep(done_); }
    void NoteAccepted() override { *done_ = true; }

private:
    bool* done_;
};

} // namespace enja
