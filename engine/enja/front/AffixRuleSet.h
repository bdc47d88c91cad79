// The affix rule sets: a looked-up text is offered as it is (with an acceptor that, once
// an entry is found for it, stops the stripping) and then as every stem the affix rules
// allow, each with an affix acceptor that turns a found stem entry into an entry for the
// text. Prefix and suffix rule sets work on the whole text; the first-word rule set
// rewrites only the first word of a text of several words and keeps the rest.
#pragma once

#include "engine/enja/dict/RuleSets.h"
#include "engine/enja/front/AffixRuleIndex.h"
#include "engine/enja/front/AffixTables.h"

#include <memory>
#include <span>
#include <string>

namespace enja {

class Affix_EX_RewriterRuleSetRep : public RuleSetRep_ {
public:
    explicit Affix_EX_RewriterRuleSetRep(std::span<const AffixRule> rules) : index_(IndexOfAffixRules(rules)) {}
    ForwardIterator<RuleApplicationResult> Apply(const char* text, MaybeAnyLongerCallback* callback) override;
    RuleSetRep_* Clone() const override { return new Affix_EX_RewriterRuleSetRep(*this); }

    // The walk keeps the matching row in frame.position (0 for the text itself) and
    // frame.done set once an entry found for the text itself was accepted.
    bool Start(RuleWalkFrame& frame, MaybeAnyLongerCallback* callback) override;
    bool Next(RuleWalkFrame& frame) override;
    bool Accept(RuleWalkFrame& frame, Entry_EX& entry, const Dictionary_EX& temporary) override;
    void NoteAccepted(RuleWalkFrame& frame) override;

protected:
    const std::shared_ptr<const AffixRuleIndex>& Index() const { return index_; }

private:
    std::shared_ptr<const AffixRuleIndex> index_;
};

class FirstWordAffix_EX_RewriterRuleSetRep : public Affix_EX_RewriterRuleSetRep {
public:
    FirstWordAffix_EX_RewriterRuleSetRep() : Affix_EX_RewriterRuleSetRep(FirstWordRules()) {}
    ForwardIterator<RuleApplicationResult> Apply(const char* text, MaybeAnyLongerCallback* callback) override;
    RuleSetRep_* Clone() const override { return new FirstWordAffix_EX_RewriterRuleSetRep(*this); }

    // The walk keeps the first word and the rest of a text of several words in the
    // frame's two parts.
    bool Start(RuleWalkFrame& frame, MaybeAnyLongerCallback* callback) override;
    bool Next(RuleWalkFrame& frame) override;
};

// The 1-based row of the first rule after the given row's group (0: from the first rule)
// that matches the word with a stem that stays a look-up text with the given number of
// bytes appended; the stem goes into stem. 0 when no rule is left, and then stem's content
// is unspecified.
std::size_t NextMatchingAffixRow(const AffixRuleIndex& index, std::string_view word, std::size_t row,
                                 std::size_t appended, std::string& stem);

// The alternatives of one text: the text, then the stem of each matching rule, the search
// going on at the next group after a match, until an entry found for the text itself has
// been accepted.
class AffixRuleIteratorRep : public ForwardIteratorRep_<RuleApplicationResult> {
public:
    AffixRuleIteratorRep(std::string word, std::shared_ptr<const AffixRuleIndex> index)
        : word_(std::move(word)), index_(std::move(index))
    {
    }

    AffixRuleIteratorRep* Clone() const override { return new AffixRuleIteratorRep(*this); }
    RuleApplicationResult Current() const override;
    void Advance() override;
    bool Equals(const ForwardIteratorRep_<RuleApplicationResult>& other) const override;
    bool AtEnd() const override { return row_ > index_->Rules().size(); }

protected:
    // The rule search over word_, for a stem that stays a look-up text with the given
    // number of bytes appended to it.
    void FindNextRule(std::size_t appended);
    void SetWord(std::string word) { word_ = std::move(word); }
    void AppendToStem(std::string_view text) { stem_ += text; }
    void Finish();

private:
    std::string word_;
    std::string stem_;
    std::shared_ptr<const AffixRuleIndex> index_;
    std::size_t row_ = 0; // 0 before the first advance, else the 1-based matching row
    // Set, through the acceptor of the first result, once an entry found for the word
    // itself was accepted.
    mutable bool done_ = false;
};

class FirstWordAffixRuleIteratorRep : public AffixRuleIteratorRep {
public:
    FirstWordAffixRuleIteratorRep(std::string text, std::shared_ptr<const AffixRuleIndex> index);

    FirstWordAffixRuleIteratorRep* Clone() const override { return new FirstWordAffixRuleIteratorRep(*this); }
    void Advance() override;

private:
    std::string firstWord_;
    std::string wholeText_;
    bool hasMore_ = false;
    std::string rest_; // from the end of the first word, leading white space included
};

} // namespace enja
