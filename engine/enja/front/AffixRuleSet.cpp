#include "engine/enja/front/AffixRuleSet.h"

#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/dict/SuffixPattern.h"
#include "engine/enja/dict/TrivialAcceptors.h"
#include "engine/enja/front/AffixEntryAcceptor.h"

namespace enja {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }

std::optional<std::string> MatchPrefix(const AffixRule& rule, std::string_view word)
{
    const std::string_view prefix = rule.surfaceSide;
    if (word.size() < prefix.size())
        return std::nullopt;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(word[i]) != prefix[i])
            return std::nullopt;
    }
    std::string stem = std::string(rule.stemSide) + std::string(word.substr(prefix.size()));
    if (stem.empty() || stem.size() > kMaxPrefixStem)
        return std::nullopt;
    if (IsUpperAscii(word.front()) && stem.front() >= 'a' && stem.front() <= 'z')
        stem.front() = static_cast<char>(stem.front() - 'a' + 'A');
    return stem;
}

} // namespace

std::optional<std::string> MatchAffixRule(const AffixRule& rule, std::string_view word)
{
    std::optional<std::string> stem = rule.prefix
        ? MatchPrefix(rule, word)
        : MatchSuffixPattern(kSuffixRuleBuffer, word, rule.stemSide, rule.surfaceSide, 0);
    if (stem && stem->size() > kMaxLookupBytes)
        return std::nullopt;
    return stem;
}

ForwardIterator<RuleApplicationResult> Affix_EX_RewriterRuleSetRep::Apply(const char* text, MaybeAnyLongerCallback*)
{
    return ForwardIterator<RuleApplicationResult>(new AffixRuleIteratorRep(text, rules_));
}

ForwardIterator<RuleApplicationResult> FirstWordAffix_EX_RewriterRuleSetRep::Apply(const char* text,
                                                                                  MaybeAnyLongerCallback*)
{
    return ForwardIterator<RuleApplicationResult>(new FirstWordAffixRuleIteratorRep(text, Rules()));
}

RuleApplicationResult AffixRuleIteratorRep::Current() const
{
    if (index_ == 0)
        return *RuleApplicationResult::Make(word_, EntryAcceptor(new NotifyingEntryAcceptorRep(&done_)));
    return *RuleApplicationResult::Make(
        stem_, EntryAcceptor(new AffixEntryAcceptorRep(word_, *rules_[index_ - 1].affixTemplate)));
}

void AffixRuleIteratorRep::Advance() { FindNextRule(0); }

void AffixRuleIteratorRep::FindNextRule(std::size_t appended)
{
    if (done_) {
        Finish();
        return;
    }
    if (index_ == 0) {
        index_ = 1;
    } else {
        do
            ++index_;
        while (index_ <= rules_.size() && !rules_[index_ - 1].groupStart);
    }
    for (; index_ <= rules_.size(); ++index_) {
        const AffixRule& rule = rules_[index_ - 1];
        if (rule.affixTemplate->direct)
            continue;
        auto stem = MatchAffixRule(rule, word_);
        if (stem && stem->size() + appended <= kMaxLookupBytes) {
            stem_ = std::move(*stem);
            return;
        }
    }
    Finish();
}

void AffixRuleIteratorRep::Finish()
{
    index_ = rules_.size() + 1;
    stem_.clear();
}

bool AffixRuleIteratorRep::Equals(const ForwardIteratorRep_<RuleApplicationResult>& other) const
{
    const auto* affix = dynamic_cast<const AffixRuleIteratorRep*>(&other);
    return affix != nullptr && affix->index_ == index_;
}

FirstWordAffixRuleIteratorRep::FirstWordAffixRuleIteratorRep(std::string text, std::span<const AffixRule> rules)
    : AffixRuleIteratorRep(text, rules), wholeText_(std::move(text))
{
    const char* cursor = wholeText_.c_str();
    firstWord_ = NextWordA(cursor);
    rest_ = cursor;
    hasMore_ = !NextWordA(cursor).empty();
}

void FirstWordAffixRuleIteratorRep::Advance()
{
    if (!hasMore_) {
        Finish();
        return;
    }
    SetWord(firstWord_);
    FindNextRule(rest_.size());
    SetWord(wholeText_);
    if (!AtEnd())
        AppendToStem(rest_);
}

} // namespace enja
