// Three small rule sets that adapt a looked-up text to how dictionaries write headwords:
// the placeholder rewriter turns the tokenizer's punctuation placeholders back into the
// punctuation a user may have typed in a headword; the hyphen rewriter restores hyphen
// placeholders and also offers a hyphenated text written solid and written apart; the
// case-matching rule set keeps only entries whose headword agrees with the text in case.
#pragma once

#include "engine/enja/front/RuleResults.h"

#include <string>

namespace enja {

class ZXJRewriter_EX_RewriterRuleSetRep : public PrecomputedRuleSetRep {
public:
    RuleSetRep_* Clone() const override { return new ZXJRewriter_EX_RewriterRuleSetRep; }

protected:
    void WorkOut(RuleWalkFrame& frame, MaybeAnyLongerCallback* callback) const override;
};

class HyphenRewriter_EX_RewriterRuleSetRep : public PrecomputedRuleSetRep {
public:
    RuleSetRep_* Clone() const override { return new HyphenRewriter_EX_RewriterRuleSetRep; }

protected:
    void WorkOut(RuleWalkFrame& frame, MaybeAnyLongerCallback* callback) const override;
};

class CaseMatchingAcceptor_EX_RewriterRuleSetRep : public PrecomputedRuleSetRep {
public:
    RuleSetRep_* Clone() const override { return new CaseMatchingAcceptor_EX_RewriterRuleSetRep; }
    // Compares the headword with the text without making an acceptor.
    bool Accept(RuleWalkFrame& frame, Entry_EX& entry, const Dictionary_EX& temporary) override;

protected:
    void WorkOut(RuleWalkFrame& frame, MaybeAnyLongerCallback* callback) const override;
    std::optional<EntryAcceptor> AcceptorFor(std::size_t position, std::string_view input) const override;
};

// Accepts an entry whose headword is the looked-up text, or the text with some of its
// capitals in lower case: "Apple" accepts "apple", "apple" does not accept "Apple".
class CaseMatchingAcceptor_EXRep : public EntryAcceptorRep_ {
public:
    explicit CaseMatchingAcceptor_EXRep(std::string text) : text_(std::move(text)) {}
    bool Accept(Entry_EX& entry, const Dictionary_EX& temporary) override;
    EntryAcceptorRep_* Clone() const override { return new CaseMatchingAcceptor_EXRep(text_); }

private:
    std::string text_;
};

} // namespace enja
