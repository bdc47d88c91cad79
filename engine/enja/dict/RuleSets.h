// Rule sets and entry acceptors: a rule set rewrites a looked-up text into the texts to
// look up instead, each with an acceptor that decides which entries found for it belong
// to the result (and may replace an entry by one it derives). Both are counted handles
// whose copies clone their representation before they use it. A rule set can also be
// walked in a frame that a look-up keeps and reuses: the alternatives come one at a time
// as texts, and an alternative's acceptor is asked only about entries found for it.
#pragma once

#include "engine/enja/dict/Handles.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

class EntryAcceptorRep_ {
public:
    virtual ~EntryAcceptorRep_() = default;
    // Whether the entry belongs to the result; may replace it by an entry derived in the
    // temporary dictionary.
    virtual bool Accept(Entry_EX& entry, const Dictionary_EX& temporary) = 0;
    virtual EntryAcceptorRep_* Clone() const = 0;
    // Called once for every result entry, after all acceptors of its path accepted it.
    virtual void NoteAccepted() {}
};

class EntryAcceptor {
public:
    explicit EntryAcceptor(EntryAcceptorRep_* rep) : ptr_(rep, &CloneRep) {}

    bool Accept(Entry_EX& entry, const Dictionary_EX& temporary)
    {
        ptr_.MakeUnique();
        return ptr_->Accept(entry, temporary);
    }
    void NoteAccepted()
    {
        ptr_.MakeUnique();
        ptr_->NoteAccepted();
    }

private:
    static EntryAcceptorRep_* CloneRep(const EntryAcceptorRep_& rep) { return rep.Clone(); }

    CountedPtr<EntryAcceptorRep_> ptr_;
};

// One rewritten text (at most 255 bytes) and its acceptor.
class RuleApplicationResult {
public:
    // None for a text longer than a look-up may be.
    static std::optional<RuleApplicationResult> Make(std::string_view text, EntryAcceptor acceptor)
    {
        if (text.size() > kMaxLookupBytes)
            return std::nullopt;
        return RuleApplicationResult(text, std::move(acceptor));
    }

    const std::string& Text() const { return text_; }
    EntryAcceptor& Acceptor() { return acceptor_; }

private:
    RuleApplicationResult(std::string_view text, EntryAcceptor acceptor) : text_(text), acceptor_(std::move(acceptor)) {}

    std::string text_;
    EntryAcceptor acceptor_;
};

// One rule set's walk over one text. The frame's buffers keep their room from walk to
// walk, so a look-up that reuses its frames allocates nothing for them once they have grown.
struct RuleWalkFrame {
    std::string input;        // the text the rule set rewrites
    std::string text;         // the current alternative
    std::size_t position = 0; // the rule set's place among its alternatives
    bool done = false;        // set by the rule set to end its alternatives early
    // Texts the rule set works out ahead (alternatives or parts of the input); the first
    // partCount of them hold.
    std::vector<std::string> parts;
    std::size_t partCount = 0;
    // The alternatives of a rule set walked through its iterator.
    std::optional<ForwardIterator<RuleApplicationResult>> results;

    // The next part's buffer, emptied, with partCount counting it.
    std::string& NewPart();
};

class RuleSetRep_ {
public:
    virtual ~RuleSetRep_() = default;
    virtual ForwardIterator<RuleApplicationResult> Apply(const char* text, MaybeAnyLongerCallback* callback) = 0;
    virtual RuleSetRep_* Clone() const = 0;

    // The walk over frame.input, the same alternatives in the same order as Apply gives
    // with acceptors that decide alike. Start and Next put the current alternative into
    // frame.text and answer false when there is none left. These defaults walk the
    // iterator that Apply gives.
    virtual bool Start(RuleWalkFrame& frame, MaybeAnyLongerCallback* callback);
    virtual bool Next(RuleWalkFrame& frame);
    // What the current alternative's acceptor does with an entry found for it.
    virtual bool Accept(RuleWalkFrame& frame, Entry_EX& entry, const Dictionary_EX& temporary);
    virtual void NoteAccepted(RuleWalkFrame& frame);

private:
    static bool TakeResult(RuleWalkFrame& frame);
};

class RuleSet {
public:
    explicit RuleSet(RuleSetRep_* rep) : ptr_(rep, &CloneRep) {}

    ForwardIterator<RuleApplicationResult> Apply(const char* text, MaybeAnyLongerCallback* callback = nullptr)
    {
        ptr_.MakeUnique();
        return ptr_->Apply(text, callback);
    }
    // The representation, held by this handle alone, for walking it.
    RuleSetRep_& Walker()
    {
        ptr_.MakeUnique();
        return *ptr_;
    }

private:
    static RuleSetRep_* CloneRep(const RuleSetRep_& rep) { return rep.Clone(); }

    CountedPtr<RuleSetRep_> ptr_;
};

} // namespace enja
