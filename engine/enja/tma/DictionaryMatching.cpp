// How one translation-memory dictionary finds a sentence: exactly, with placeables,
// with surrounding punctuation and quotation marks adjusted, and by word similarity
// among the entries next to the sentence in the two index orders.
#include "engine/enja/tma/ArchiveText.h"
#include "engine/enja/tma/Placeables.h"
#include "engine/enja/tma/TBEDictionary.h"

#include <algorithm>

namespace enja {

namespace {

// Steps tried on each side until a first similar entry is found, and then around it.
constexpr int kStepsToFirst = 9;
constexpr int kStepsAround = 10;

// Starts of the text's characters, a two-byte character counted once.
std::vector<std::size_t> CharacterStarts(std::string_view text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); i += CharacterLength(text, i))
        starts.push_back(i);
    return starts;
}

// The position has to be a character start: the second byte 5C, taken alone, would read as a
// backslash and count as punctuation.
bool IsPunctuationAt(std::string_view text, std::size_t position)
{
    return CharacterLength(text, position) == 1 && IsPunctuation(text[position]);
}

// Blanks out punctuation at the end of the text, passing over white space between; a full
// stop stays when the character before it is not punctuation.
void StripEnd(std::string& text)
{
    // The starts are collected going forward because a byte looked at from behind does not show
    // whether it ends a two-byte character. They stay valid in the loop, since a blanked sign is
    // overwritten and not erased.
    const std::vector<std::size_t> starts = CharacterStarts(text);
    for (std::size_t k = starts.size(); k-- > 0;) {
        const std::size_t at = starts[k];
        if (WhiteSpaceLength(text, at) != 0)
            continue;
        if (!IsPunctuationAt(text, at))
            return;
        // HELLO." loses the quotation mark and keeps the stop, while HELLO". loses both, because
        // the character before its stop is itself punctuation. A stop that is the very first
        // character is blanked too.
        if (text[at] == '.' && k > 0 && !IsPunctuationAt(text, starts[k - 1]))
            return;
        text[at] = ' ';
    }
}

// Blanks out the leading runs of punctuation; the bytes of the runs and of the white space
// after each.
std::size_t StripLead(std::string& text, std::size_t from)
{
    // For "( HELLO with from at 0 the quotation mark, the bracket and the space give 3, the
    // distance from there to the first kept character.
    std::size_t lead = 0;
    for (std::size_t i = from; i < text.size();) {
        if (IsPunctuationAt(text, i)) {
            text[i++] = ' ';
            ++lead;
        } else if (const std::size_t blank = WhiteSpaceLength(text, i)) {
            lead += blank;
            i += blank;
        } else {
            break;
        }
    }
    return lead;
}

} // namespace

// Both callers pass the entry as their forward lookup left it. That entry is tried with placeables
// first, then the sentence is looked up in the reverse order, and last the entry left by that
// second lookup is tried with placeables. The flag tells which kind of match succeeded and has no
// meaning when the result is false.
bool TBEDictionary::NearMatch(const std::string& sentence, const MatchSpans& spans, TBEEntry& entry, int kind,
                              bool& placeable)
{
    placeable = true;
    if (MatchWithPlaceables(matcher_, sentence, entry, kind))
        return true;
    placeable = false;
    TBEEntry reverse;
    std::string key = sentence;
    if (OpenFile().FindEntry(key, reverse, false)) {
        matcher_.NoteMatch(spans, 100);
        entry = std::move(reverse);
        return true;
    }
    placeable = true;
    if (MatchWithPlaceables(matcher_, sentence, reverse, kind)) {
        entry = std::move(reverse);
        return true;
    }
    return false;
}

bool TBEDictionary::FindExactOrPlaceable(std::string& sentence, TBEEntry& entry, int kind, bool allowNear)
{
    // Changes the caller's string, so after the call it holds the normalised upper-case sentence.
    NormaliseText(sentence, true);
    if (TooLongToMatch(sentence))
        return false;
    // Span ends are 16-bit numbers, which is why the length is checked before this.
    const MatchSpans whole{{0, static_cast<std::uint16_t>(sentence.size())}};
    bool found = OpenFile().FindEntry(sentence, entry, true);
    if (found)
        matcher_.NoteMatch(whole, 100);
    matcher_.SetLevel(found ? eTBEExactMatch : eTBENoMatch);
    // The level set just above stands unless a near match replaces it. A sentence that was nothing
    // but white space gets no near search.
    if (!found && allowNear && !sentence.empty()) {
        bool placeable = false;
        found = NearMatch(sentence, whole, entry, kind, placeable);
        if (found)
            matcher_.SetLevel(placeable ? eTBEPlaceableMatch : eTBEExactMatch);
    }
    if (found)
        entry.dictionary = this;
    return found;
}

// Tries the sentence with its outer punctuation changed. One that opens with punctuation is
// searched bare, so "HELLO" in quotation marks becomes HELLO with a lead of 1 and the span 1 to 6.
// One that does not is searched inside added quotation marks, so HELLO? becomes "HELLO". A hit
// counts as similar, not exact, because the text was altered.
bool TBEDictionary::FindAdjusted(const std::string& sentence, TBEEntry& entry, int kind)
{
    if (TooLongToMatch(sentence))
        return false;
    std::string text = sentence;
    std::size_t at = 0;
    while (at < text.size() && WhiteSpaceLength(text, at) != 0)
        at += WhiteSpaceLength(text, at);
    std::size_t lead = 0;
    const bool punctuated = at < text.size() && IsPunctuationAt(text, at);
    if (punctuated)
        lead = StripLead(text, at);
    StripEnd(text);
    NormaliseText(text, true);
    // Nothing is left when the sentence held only punctuation and white space.
    if (text.empty())
        return false;
    if (!punctuated)
        text = '"' + text + '"';
    // The length is tested again because the quotation marks may have added two bytes, and the sum
    // with the lead has to fit a 16-bit span end.
    if (TooLongToMatch(text) || lead + text.size() > 0xFFFF)
        return false;
    const MatchSpans spans{{static_cast<std::uint16_t>(lead), static_cast<std::uint16_t>(lead + text.size())}};
    std::string key = text;
    if (OpenFile().FindEntry(key, entry, true)) {
        matcher_.NoteMatch(spans, 100);
        matcher_.SetLevel(eTBESimilarMatch);
        entry.dictionary = this;
        return true;
    }
    bool placeable = false;
    if (!NearMatch(text, spans, entry, kind, placeable))
        return false;
    matcher_.SetLevel(eTBESimilarMatch);
    // A placeable match records its spans as positions in the adjusted text, so they are moved
    // back to the sentence. An exact hit in the reverse order noted the spans passed in and needs
    // no move.
    if (placeable && !matcher_.Spans().empty()) {
        // Leading punctuation was stripped above, so a punctuation mark in front can only be the
        // added quotation mark, which moved everything one byte right. In "PAGE 12 IS BLANK" with
        // the added marks, the span 9 to 11 of IS goes back to 8 to 10.
        const int shift = IsPunctuation(text.front()) ? -1 : static_cast<int>(lead);
        for (MatchSpan& span : matcher_.Spans().front()) {
            span.end = static_cast<std::uint16_t>(span.end + shift);
            // A start of 0 is the added mark itself; taking 1 from it would wrap round to 65535.
            if (span.start != 0 || shift != -1)
                span.start = static_cast<std::uint16_t>(span.start + shift);
        }
    }
    entry.dictionary = this;
    return true;
}

// Scores an entry at most once for a visited list. It is marked before scoring, so a rejected
// entry is not scored again either, and the forward node identifies it in both index orders.
bool TBEDictionary::TestSimilar(const std::string& sentence, const TBEEntry& entry, framework::IntList& visited,
                                int threshold)
{
    const auto node = static_cast<std::int32_t>(entry.forwardNode);
    if (framework::IntListContains(node, visited))
        return false;
    framework::IntListAddUnique(node, visited);
    return SimilarityScore(matcher_, sentence, entry.source, threshold);
}

void TBEDictionary::AddResult(std::vector<TBEEntry>& results, const TBEEntry& entry)
{
    const bool listed = std::any_of(results.begin(), results.end(),
                                    [&](const TBEEntry& r) { return r.forwardNode == entry.forwardNode; });
    if (listed)
        return;
    // BestIsNew reflects the matcher's latest scoring, so this has to run straight after the
    // TestSimilar call that accepted the entry. A new best goes to the front and the others to the
    // back.
    if (matcher_.BestIsNew())
        results.insert(results.begin(), entry);
    else
        results.push_back(entry);
}

bool TBEDictionary::SimilarSearch(std::string sentence, std::vector<TBEEntry>& results, framework::IntList& visited,
                                  int threshold, bool forward)
{
    TBE_File& file = OpenFile();
    // Held until the function returns, so it spans the candidate lookup and both walks.
    ArchiveLockScope lock(file, false);
    NormaliseText(sentence, true);
    if (sentence.empty())
        return false;
    TBEEntry candidate;
    std::string key = sentence;
    if (!file.FindCandidate(key, candidate, forward))
        return false;
    bool success = TestSimilar(sentence, candidate, visited, threshold);
    TBEEntry hit = candidate;
    TBEEntry previous = candidate;
    TBEEntry next = candidate;
    // Previous and next are separate cursors that start at the candidate and move outward. The
    // previous side is tried first, and a hit there ends the loop without trying the next side in
    // that step. When one side has no more entries, the other still goes on.
    for (int step = 0; step < kStepsToFirst && !success; ++step) {
        if (file.PreviousEntry(previous) && TestSimilar(sentence, previous, visited, threshold)) {
            success = true;
            hit = previous;
        } else if (file.NextEntry(next) && TestSimilar(sentence, next, visited, threshold)) {
            success = true;
            hit = next;
        }
    }
    if (success)
        AddResult(results, hit);
    if (!results.empty()) {
        // Both cursors restart from the last listed result, which need not be the hit just found,
        // as a new best is put in front. Entries scored earlier are passed over through the
        // visited list, but the cursors still move across them.
        previous = next = results.back();
        for (int step = 0; step < kStepsAround; ++step) {
            if (file.PreviousEntry(previous) && TestSimilar(sentence, previous, visited, threshold))
                AddResult(results, previous);
            if (file.NextEntry(next) && TestSimilar(sentence, next, visited, threshold))
                AddResult(results, next);
        }
    }
    return success;
}

bool TBEDictionary::FindSimilarEntries(std::string& sentence, std::vector<TBEEntry>& results,
                                       framework::IntList& visited, int threshold, int kind)
{
    if (TooLongToMatch(sentence))
        return false;
    TBEEntry adjusted;
    // An adjusted match is enough by itself and spares the two similarity walks.
    if (FindAdjusted(sentence, adjusted, kind)) {
        results.push_back(std::move(adjusted));
        return true;
    }
    // Both passes share the results and the visited list, so an entry scored in the forward order
    // is not scored or listed again in the reverse order.
    const bool forward = SimilarSearch(sentence, results, visited, threshold, true);
    const bool reverse = SimilarSearch(sentence, results, visited, threshold, false);
    if (!forward && !reverse) {
        matcher_.SetLevel(eTBENoMatch);
        return false;
    }
    matcher_.SetLevel(eTBESimilarMatch);
    for (auto result = results.rbegin(); result != results.rend() && result->dictionary == nullptr; ++result)
        result->dictionary = this;
    return true;
}

} // namespace enja
