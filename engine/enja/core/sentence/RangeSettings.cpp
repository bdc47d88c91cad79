/*
 * Keeps a list of ranges in which no two are equal or cross and no word-kind range contains
 * another. Add widens the new range to whole words, compares it with the stored ones through
 * RelationOf, and changes the list only when none of them refuses it. A setting for a range
 * already stored alters that record instead of adding a second. RangeKindAccepts does not use the
 * list: it tests a category against the low byte of a code.
 */
#include "engine/enja/core/sentence/RangeSettings.h"

#include "engine/enja/core/shared/FeatureClasses.h"

#include <algorithm>

namespace enja {
namespace {

enum class Relation { kEqual, kNewContains, kStoredContains, kCrossing, kDisjoint };

BYTE KindOf(WORD code) { return static_cast<BYTE>(code & 0xFF); }

bool IsWordKind(WORD code) { return KindOf(code) >= kRangeNoun && KindOf(code) <= kRangeConjunction; }

bool IsEmpty(const WordExtent& word) { return word.start >= word.end; }

// Clamps the range into the sentence and widens it to whole words.
RangeSetting FitToWords(RangeSetting range, std::span<const WordExtent> words)
{
    if (!words.empty()) {
        const WORD first = words.front().start;
        const WORD last = words.back().end;
        range.start = std::min(std::max(range.start, first), last);
        range.end = std::min(std::max(range.end, first), last);
    }
    WORD start = 0;
    for (const WordExtent& word : words) {
        if (IsEmpty(word))
            continue;
        // With words at 0–3, 4–8 and 9–12, a range 5–6 becomes 4–8. A range that starts in a gap
        // reaches back to the word before it: 3–4 becomes 0–8.
        if (word.start <= range.start)
            start = word.start;
        if (word.end >= range.end) {
            range.end = word.end;
            break;
        }
    }
    range.start = start;
    return range;
}

Relation RelationOf(const RangeSetting& added, const RangeSetting& stored)
{
    const int s = added.start, e = added.end, S = stored.start, E = stored.end;
    if (s == S && e == E)
        return Relation::kEqual;
    if ((s < S && e >= E) || (s == S && e > E))
        return Relation::kNewContains;
    if ((S < s && E >= e) || (S == s && E > e))
        return Relation::kStoredContains;
    // Containment is ruled out by now, so an overlap that is left is a crossing, as with 0–8 and
    // 4–12. The end is exclusive: 0–4 and 4–8 are disjoint.
    if (s < E && S < e)
        return Relation::kCrossing;
    return Relation::kDisjoint;
}

// The feature class that a word or phrase kind asks of a category; -1 for other kinds.
int ClassOfKind(BYTE kind)
{
    switch (kind) {
    case kRangeNoun: return 18;
    case kRangeVerb: return kVerbClass;
    case kRangeAdjective: return 20;
    case kRangeAdverb: return 21;
    case kRangeAuxiliary: return kAuxiliaryClass;
    case kRangeConjunction: return kConjunctionClass;
    case kRangeNounPhrase: return 22;
    case kRangeVerbPhrase: return 23;
    case kRangePrepositionalPhrase: return 26;
    case kRangeAdjectivePhrase: return 24;
    case kRangeAdverbPhrase: return 25;
    default: return -1;
    }
}

} // namespace

int RangeSettingList::Add(const RangeSetting& setting, std::span<const WordExtent> words, RangeSetting& out)
{
    RangeSetting added = FitToWords(setting, words);
    RangeSetting* same = nullptr;
    for (RangeSetting& stored : records_) {
        const Relation relation = RelationOf(added, stored);
        // A word kind may lie inside a phrase but may not contain another setting. The loop goes
        // on after an equal range is found, because the new kind must still suit the rest: a verb
        // set on a phrase 0–12 that holds a noun 4–8 is refused.
        const bool refused = relation == Relation::kCrossing ||
                             (relation == Relation::kNewContains && IsWordKind(added.code)) ||
                             (relation == Relation::kStoredContains && IsWordKind(stored.code));
        if (refused) {
            out = stored;
            return relation == Relation::kCrossing ? kRangeCrosses : kRangeNestsInWordKind;
        }
        if (relation == Relation::kEqual)
            same = &stored;
    }
    if (KindOf(added.code) == kRangeRemove) {
        // The last record moves into the gap, so a removal can change the order of the list. When
        // no setting has exactly this range, nothing is removed and the answer is still
        // kRangeAdded.
        if (same) {
            *same = records_.back();
            records_.pop_back();
        }
        out = added;
    } else if (!same) {
        // A new literal without a kind is stored as a group: 0x8000 becomes 0x8081.
        if ((added.code & kRangeLiteralFlag) && KindOf(added.code) == kRangePhrase)
            added.code |= kRangeGroup;
        records_.push_back(added);
        out = added;
    } else {
        // A bare literal flag switches the stored flag and keeps the kind; another code replaces
        // the kind and keeps the high byte. A stored 0x8081 becomes 0x8001 when a noun is added,
        // and then 0x0001 when 0x8000 is.
        if (added.code == kRangeLiteralFlag)
            same->code ^= kRangeLiteralFlag;
        else
            same->code = static_cast<WORD>((same->code & 0xFF00) | KindOf(added.code));
        out = *same;
    }
    return kRangeAdded;
}

std::size_t RangeSettingList::Copy(std::vector<RangeSetting>& out) const
{
    out = records_;
    return records_.size() * sizeof(RangeSetting);
}

bool RangeKindAccepts(WORD code, int category)
{
    const BYTE kind = KindOf(code);
    if (kind == kRangeGroup)
        return category < 14999;
    const int featureClass = ClassOfKind(kind);
    // Kinds 0 and 130 have no class, so they accept no category.
    return featureClass >= 0 && FeatureInClass(featureClass, category);
}

} // namespace enja
