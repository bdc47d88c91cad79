#include "engine/enja/front/AffixRuleSet.h"

#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/dict/TrivialAcceptors.h"
#include "engine/enja/front/AffixEntryAcceptor.h"

#include <algorithm>

namespace enja {

ForwardIterator<RuleApplicationResult> Affix_EX_RewriterRuleSetRep::Apply(const char* text, MaybeAnyLongerCallback*)
{
    return ForwardIterator<RuleApplicationResult>(new AffixRuleIteratorRep(text, Index()));
}

ForwardIterator<RuleApplicationResult> FirstWordAffix_EX_RewriterRuleSetRep::Apply(const char* text,
                                                                                  MaybeAnyLongerCallback*)
{
    return ForwardIterator<RuleApplicationResult>(new FirstWordAffixRuleIteratorRep(text, Index()));
}

RuleApplicationResult AffixRuleIteratorRep::Current() const
{
    if (row_ == 0)
        return *RuleApplicationResult::Make(word_, EntryAcceptor(new NotifyingEntryAcceptorRep(&done_)));
    return *RuleApplicationResult::Make(
        stem_, EntryAcceptor(new AffixEntryAcceptorRep(word_, *index_->Rules()[row_ - 1].affixTemplate)));
}

void AffixRuleIteratorRep::Advance() { FindNextRule(0); }

void AffixRuleIteratorRep::FindNextRule(std::size_t appended)
{
    if (done_ || AtEnd()) {
        Finish();
        return;
    }
    // The first row to try, counted from 0: the first, else the next group's start.
    const std::size_t from = row_ == 0 ? 0 : index_->NextGroupStart(row_ - 1);
    const auto candidates = index_->Candidates(word_);
    for (auto row = std::lower_bound(candidates.begin(), candidates.end(), from); row != candidates.end(); ++row) {
        if (index_->Rules()[*row].affixTemplate->direct)
            continue;
        auto stem = index_->Match(*row, word_);
        if (stem && stem->size() + appended <= kMaxLookupBytes) {
            stem_ = std::move(*stem);
            row_ = *row + std::size_t{1};
            return;
        }
    }
    Finish();
}

void AffixRuleIteratorRep::Finish()
{
    row_ = index_->Rules().size() + 1;
    stem_.clear();
}

bool AffixRuleIteratorRep::Equals(const ForwardIteratorRep_<RuleApplicationResult>& other) const
{
    const auto* affix = dynamic_cast<const AffixRuleIteratorRep*>(&other);
    return affix != nullptr && affix->row_ == row_;
}

FirstWordAffixRuleIteratorRep::FirstWordAffixRuleIteratorRep(std::string text,
                                                             std::shared_ptr<const AffixRuleIndex> index)
    : AffixRuleIteratorRep(text, std::move(index)), wholeText_(std::move(text))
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
