#include "engine/enja/front/AffixRuleSet.h"

#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/dict/TrivialAcceptors.h"
#include "engine/enja/front/AffixEntryAcceptor.h"

#include <algorithm>

namespace enja {

namespace {

// The iterator of a text's alternatives, moved past the text itself when that is too long
// to look up: only its stems that fit are offered.
ForwardIterator<RuleApplicationResult> Offered(AffixRuleIteratorRep* alternatives, std::string_view text)
{
    ForwardIterator<RuleApplicationResult> offered(alternatives);
    if (text.size() > kMaxLookupBytes)
        offered.Advance();
    return offered;
}

} // namespace

ForwardIterator<RuleApplicationResult> Affix_EX_RewriterRuleSetRep::Apply(const char* text, MaybeAnyLongerCallback*)
{
    return Offered(new AffixRuleIteratorRep(text, Index()), text);
}

ForwardIterator<RuleApplicationResult> FirstWordAffix_EX_RewriterRuleSetRep::Apply(const char* text,
                                                                                  MaybeAnyLongerCallback*)
{
    return Offered(new FirstWordAffixRuleIteratorRep(text, Index()), text);
}

// A text too long to look up is passed over for its first stem.
bool Affix_EX_RewriterRuleSetRep::Start(RuleWalkFrame& frame, MaybeAnyLongerCallback*)
{
    if (frame.input.size() > kMaxLookupBytes) [[unlikely]]
        return Next(frame);
    frame.text = frame.input;
    return true;
}

bool Affix_EX_RewriterRuleSetRep::Next(RuleWalkFrame& frame)
{
    if (frame.done)
        return false;
    frame.position = NextMatchingAffixRow(*index_, frame.input, frame.position, 0, frame.text);
    return frame.position != 0;
}

bool Affix_EX_RewriterRuleSetRep::Accept(RuleWalkFrame& frame, Entry_EX& entry, const Dictionary_EX& temporary)
{
    if (frame.position == 0)
        return true;
    AffixEntryAcceptorRep acceptor(frame.input, *index_->Rules()[frame.position - 1].affixTemplate);
    return acceptor.Accept(entry, temporary);
}

void Affix_EX_RewriterRuleSetRep::NoteAccepted(RuleWalkFrame& frame)
{
    if (frame.position == 0)
        frame.done = true;
}

bool FirstWordAffix_EX_RewriterRuleSetRep::Start(RuleWalkFrame& frame, MaybeAnyLongerCallback*)
{
    frame.text = frame.input;
    const char* cursor = frame.input.c_str();
    frame.NewPart() = NextWordA(cursor);
    frame.NewPart() = cursor;
    if (NextWordA(cursor).empty())
        frame.partCount = 0;
    return frame.input.size() <= kMaxLookupBytes || Next(frame);
}

bool FirstWordAffix_EX_RewriterRuleSetRep::Next(RuleWalkFrame& frame)
{
    if (frame.done || frame.partCount == 0)
        return false;
    frame.position = NextMatchingAffixRow(*Index(), frame.parts[0], frame.position, frame.parts[1].size(), frame.text);
    if (frame.position == 0)
        return false;
    frame.text += frame.parts[1];
    return true;
}

std::size_t NextMatchingAffixRow(const AffixRuleIndex& index, std::string_view word, std::size_t row,
                                 std::size_t appended, std::string& stem)
{
    const std::size_t from = row == 0 ? 0 : index.NextGroupStart(row - 1);
    const auto candidates = index.Candidates(word);
    for (auto next = std::lower_bound(candidates.begin(), candidates.end(), from); next != candidates.end(); ++next) {
        if (!index.MayMatch(*next, word) || index.Rules()[*next].affixTemplate->direct)
            continue;
        if (index.MatchInto(*next, word, stem) && stem.size() + appended <= kMaxLookupBytes)
            return *next + std::size_t{1};
    }
    return 0;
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
    row_ = NextMatchingAffixRow(*index_, word_, row_, appended, stem_);
    if (row_ == 0)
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
