/*
 * Decides whether a run of words is a term by cutting it from the left into the longest segments
 * that get a usable code. SegmentTerm tries ever shorter segments and takes each one's code from
 * the class table or from Classify, which asks the look-ups in a fixed order and whose code is
 * then kept in the table. LookUpAhead fills the same table beforehand with whether segments are in
 * the dictionaries at all, which spares Classify that question. A term is accepted only if its
 * last segment is a noun or an allowed unknown word.
 */
#include "termextract/TermSegmenter.h"

#include "termextract/TermForms.h"

#include <algorithm>

namespace termextract {

namespace {

bool IsNoun(std::uint32_t code)
{
    return (code & eTermNoun) != 0;
}

bool IsNounOrUnknown(std::uint32_t code)
{
    return (code & (eTermUnknown | eTermNoun)) != 0;
}

bool HasAlphanumeric(std::u16string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char16_t c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    });
}

void Record(TermRecord& record, std::u16string_view segment, std::uint32_t code)
{
    record.segments.emplace_back(segment);
    record.segmentCodes.push_back(static_cast<int>(code));
    record.kind |= static_cast<int>(code);
}

} // namespace

std::vector<std::optional<bool>> SegmentLookup::FindUnderAnyPartOfSpeech(const std::vector<std::u16string_view>& segments)
{
    std::vector<std::optional<bool>> answers;
    answers.reserve(segments.size());
    for (const std::u16string_view segment : segments) {
        LookupFindings findings;
        // When LookupSegment returns false the answer stays empty, which callers take as not
        // answered; an answer of false means that it returned true but left no entries.
        if (LookupSegment(segment, u"AnyPOS", true, findings))
            answers.emplace_back(!findings.entries.empty());
        else
            answers.emplace_back();
    }
    return answers;
}

TermSegmenter::TermSegmenter(const TermSettings& settings, SegmentLookup& lookup)
    : settings_(settings), lookup_(lookup)
{
}

// A refused term can leave the segments cut so far in the record, so the record is complete only
// when the result has the noun or the unknown bit.
std::uint32_t TermSegmenter::SegmentTerm(std::u16string_view term, TermRecord& record)
{
    // Words hold no blank, so the blanks of the term part them.
    words_.clear();
    // The bound includes the term's size, so an empty term still yields one empty word, which
    // Classify refuses; "red cell" yields 0 to 3 and 4 to 8.
    for (std::size_t begin = 0; begin <= term.size();) {
        const std::size_t end = std::min(term.find(u' ', begin), term.size());
        words_.emplace_back(begin, end);
        begin = end + 1;
    }
    const std::size_t n = words_.size();
    std::size_t start = 0;
    std::uint32_t previous = eTermRejected;
    record.kind = 0;
    record.segments.clear();
    record.segmentCodes.clear();
    while (start < n) {
        std::size_t length = n - start;
        std::uint32_t code = eTermRejected;
        std::u16string_view segment;
        for (;; --length) {
            const std::size_t begin = words_[start].first;
            segment = term.substr(begin, words_[start + length - 1].second - begin);
            // Classifying makes look-ups but adds no text to the table.
            if (SegmentClass& known = classes_.Insert(segment); known.classified) {
                code = known.code;
            } else {
                code = Classify(segment, known.ahead, start == 0, length == 1);
                known.code = code;
                known.classified = true;
            }
            // A noun's code also carries its number, such as 0x10000002 for a singular, so the bit
            // is tested and not the whole value.
            if (IsNoun(code))
                break;
            if (code == eTermUnknown) {
                // An unknown segment loses its last word and is tried again: after "blood cell
                // count" comes "blood cell" and, if that is unknown too, "blood".
                if (length > 1)
                    continue;
                if (!settings_.unknown)
                    return 0;
                break;
            }
            if (code == eTermAdjective) {
                if (settings_.adj && start == 0)
                    break;
                return eTermAdjective;
            }
            if (code == eTermPreposition) {
                // A preposition has to join two parts, so it needs a noun or unknown segment right
                // before it; the checks after the loop refuse a term that ends in one.
                if (settings_.preposition && start > 0 && IsNounOrUnknown(previous))
                    break;
                return eTermPreposition;
            }
            if (code == eTermPresentParticiple) {
                if (settings_.ing && start == 0)
                    break;
                return eTermPresentParticiple;
            }
            if (code == eTermPastParticiple) {
                if (settings_.pp && start == 0)
                    break;
                return eTermPastParticiple;
            }
            return eTermRejected;
        }
        Record(record, segment, code);
        previous = code;
        start += length;
    }
    if (IsNoun(previous))
        return previous;
    if (previous == eTermUnknown && settings_.unknown)
        return eTermUnknown;
    return eTermRejected;
}

std::uint32_t TermSegmenter::ClassifySegment(std::u16string_view segment, bool first, bool single)
{
    // A stop word is never classified but as refused, so the table may answer for it.
    const SegmentClass* known = classes_.Find(segment);
    if (known != nullptr && known->classified)
        return known->code;
    return Classify(segment, known == nullptr ? AnyPartOfSpeech::NotAnswered : known->ahead, first, single);
}

std::uint32_t TermSegmenter::Classify(std::u16string_view segment, AnyPartOfSpeech ahead, bool first, bool single)
{
    if (!HasAlphanumeric(segment) || stopWords_.Contains(segment))
        return eTermRejected;
    // Found only asks whether entries are there, so those of the previous segment have to go
    // first.
    findings_.entries.clear();
    // Every part of speech's look-up finds a subset of what the look-up under any part of
    // speech finds, so a segment that none of the dictionaries holds is unknown at once; the
    // answer also stands for that look-up at the end.
    const AnyPartOfSpeech known = ahead != AnyPartOfSpeech::NotAnswered ? ahead : LookUpAnyPartOfSpeech(segment);
    if (known == AnyPartOfSpeech::Absent)
        return eTermUnknown;
    if (Found(segment, u"Preposition", true))
        return eTermPreposition;
    // The order decides: a segment held both as a preposition and as a noun has already left as a
    // preposition.
    if (Found(segment, u"Noun", true))
        return eTermNoun | (findings_.nounNumber == 1 ? eTermSingular : eTermPlural);
    if (first) {
        if (settings_.adj && Found(segment, u"Adjective", true))
            return eTermAdjective;
        // Participles are looked for in single words only, so a longer segment goes back as
        // unknown and SegmentTerm shortens it.
        if (!single)
            return eTermUnknown;
        // The look-up does not stop at the first verb entry, since ClassifyVerb may find the
        // matching form in a later one.
        if ((settings_.ing || settings_.pp) && Found(segment, u"Verb", false)) {
            if (const std::uint32_t code = ClassifyVerb(segment); code != 0)
                return code;
        }
    }
    // A single word that the dictionaries hold, but under none of the parts of speech accepted
    // above, is refused instead of passing as unknown.
    if (single && (known == AnyPartOfSpeech::Present || Found(segment, u"AnyPOS", true)))
        return eTermRejected;
    return eTermUnknown;
}

void TermSegmenter::LookUpAhead(const std::vector<std::u16string_view>& segments)
{
    asked_.clear();
    for (const std::u16string_view segment : segments)
        if (NeedsLookup(segment))
            asked_.push_back(segment);
    const std::vector<std::optional<bool>> answers = lookup_.FindUnderAnyPartOfSpeech(asked_);
    // An empty answer is not recorded, so the segment may be asked about again later.
    for (std::size_t i = 0; i < asked_.size() && i < answers.size(); ++i)
        if (answers[i])
            classes_.Insert(asked_[i]).ahead = *answers[i] ? AnyPartOfSpeech::Present : AnyPartOfSpeech::Absent;
}

bool TermSegmenter::NeedsLookup(std::u16string_view segment) const
{
    if (!HasAlphanumeric(segment) || stopWords_.Contains(segment))
        return false;
    const SegmentClass* known = classes_.Find(segment);
    return known == nullptr || (!known->classified && known->ahead == AnyPartOfSpeech::NotAnswered);
}

TermSegmenter::AnyPartOfSpeech TermSegmenter::LookUpAnyPartOfSpeech(std::u16string_view segment)
{
    // Taking the front relies on one answer coming back for each segment asked, even if it is
    // empty.
    const std::optional<bool> found = lookup_.FindUnderAnyPartOfSpeech({segment}).front();
    if (!found)
        return AnyPartOfSpeech::NotAnswered;
    return *found ? AnyPartOfSpeech::Present : AnyPartOfSpeech::Absent;
}

bool TermSegmenter::Found(std::u16string_view segment, std::u16string_view partOfSpeech, bool stopAtFirst)
{
    return lookup_.LookupSegment(segment, partOfSpeech, stopAtFirst, findings_) && !findings_.entries.empty();
}

std::uint32_t TermSegmenter::ClassifyVerb(std::u16string_view segment)
{
    // The verb lists in the order of their inflection names: past participle third, present
    // participle fifth.
    constexpr std::size_t kPastParticiple = 2;
    constexpr std::size_t kPresentParticiple = 4;
    for (const LookupEntryRecord& entry : findings_.entries) {
        // Index 4 needs at least five lists, so entries read without form lists are passed over
        // here.
        if (entry.partOfSpeech != u"Verb" || entry.formLists.size() <= kPresentParticiple)
            continue;
        if (settings_.ing && MatchesAnyForm(segment, entry.formLists[kPresentParticiple]))
            return eTermPresentParticiple;
        if (settings_.pp && MatchesAnyForm(segment, entry.formLists[kPastParticiple]))
            return eTermPastParticiple;
    }
    // Zero is no segment code and sends Classify on to its last test.
    return 0;
}

} // namespace termextract
