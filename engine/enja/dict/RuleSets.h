// Rule sets and entry acceptors: a rule set rewrites a looked-up text into the texts to
// look up instead, each with an acceptor that decides which entries found for it belong
// to the result (and may replace an entry by one it derives). Both are counted handles
// whose copies clone their representation before they use it.
#pragma once

#include "engine/enja/dict/Handles.h"

#include <optional>
#include <string>
#include <string_view>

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

class RuleSetRep_ {
public:
    virtual ~RuleSetRep_() = default;
    virtual ForwardIterator<RuleApplicationResult> Apply(const char* text, MaybeAnyLongerCallback* callback) = 0;
    virtual RuleSetRep_* Clone() const = 0;
};

class RuleSet {
public:
    explicit RuleSet(RuleSetRep_* rep) : ptr_(rep, &CloneRep) {}

    ForwardIterator<RuleApplicationResult> Apply(const char* text, MaybeAnyLongerCallback* callback = nullptr)
    {
        ptr_.MakeUnique();
        return ptr_->Apply(text, callback);
    }

private:
    static RuleSetRep_* CloneRep(const RuleSetRep_& rep) { return rep.Clone(); }

    CountedPtr<RuleSetRep_> ptr_;
};

} // namespace enja
