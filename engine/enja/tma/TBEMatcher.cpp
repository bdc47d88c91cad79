/*
 * Keeps the ordered dictionary list and runs each look-up over it. An exact search stops at the
 * first dictionary with a target of the wanted kind, while a similar search gathers results from
 * all of them. Matches found on the way are reported through NoteMatch, whose scores and spans add
 * up until ClearMatches. The dictionaries are not owned and must unregister before they go.
 */
#include "engine/enja/tma/TBEMatcher.h"

#include "engine/enja/tma/TBEDictionary.h"

#include <algorithm>

namespace enja {

namespace {

constexpr std::size_t kLongestSentence = 0xFFFF;

} // namespace

TBEMatcher& TheTBEMatcher()
{
    static TBEMatcher matcher;
    return matcher;
}

bool TooLongToMatch(const std::string& sentence) { return sentence.size() > kLongestSentence; }

void TBEMatcher::RegisterDictionary(TBEDictionary* dictionary) { dictionaries_.push_back(dictionary); }

void TBEMatcher::MoveDictionary(TBEDictionary* dictionary, int index)
{
    const auto found = std::find(dictionaries_.begin(), dictionaries_.end(), dictionary);
    if (found == dictionaries_.end())
        return;
    dictionaries_.erase(found);
    // Clamped to the size after the removal: in a list of three, index 5 becomes 2, the last
    // place.
    const auto position = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(dictionaries_.size()));
    dictionaries_.insert(dictionaries_.begin() + position, dictionary);
}

void TBEMatcher::UnregisterDictionary(TBEDictionary* dictionary)
{
    // Does nothing for an unlisted dictionary, so closing and then destroying one is fine.
    std::erase(dictionaries_, dictionary);
    if (dictionaries_.empty())
        dictionaries_.shrink_to_fit();
}

void TBEMatcher::ClearDictionaries() { dictionaries_.clear(); }

void TBEMatcher::ClearMatches()
{
    bestScore_ = 0;
    matchSpans_.clear();
    matchScores_.clear();
}

void TBEMatcher::NoteMatch(const MatchSpans& spans, unsigned score)
{
    // Strictly greater, so a tie does not displace the earlier best. A new best goes to the front
    // of both lists, which stay parallel; the rest are not sorted: 70, 60, 65 stay in that order,
    // and a following 80 goes before them.
    bestIsNew_ = score > bestScore_;
    if (bestIsNew_) {
        bestScore_ = score;
        matchSpans_.insert(matchSpans_.begin(), spans);
        matchScores_.insert(matchScores_.begin(), score);
    } else {
        matchSpans_.push_back(spans);
        matchScores_.push_back(score);
    }
}

bool TBEMatcher::FindExact(std::string& sentence, TBEEntry& entry, int kind, bool allowNear)
{
    if (TooLongToMatch(sentence))
        return false;
    for (TBEDictionary* dictionary : dictionaries_) {
        // A fresh entry per dictionary keeps a failed attempt's leftovers out of the next one and
        // out of the caller's entry.
        TBEEntry found;
        if (dictionary->FindExactOrPlaceable(sentence, found, kind, allowNear) && found.HasKind(kind)) {
            entry = std::move(found);
            return true;
        }
    }
    return false;
}

bool TBEMatcher::FindSimilar(std::string& sentence, std::vector<TBEEntry>& results, int kind, int threshold)
{
    if (TooLongToMatch(sentence))
        return false;
    TBEMatchLevel level = eTBENoMatch;
    for (TBEDictionary* dictionary : dictionaries_) {
        framework::IntList visited;
        std::vector<TBEEntry> found;
        dictionary->FindSimilarEntries(sentence, found, visited, threshold, kind);
        // Keeps the level left by the first dictionary that found something; level_ is set from it
        // after the loop, whatever later dictionaries leave there.
        if (level == eTBENoMatch && !found.empty())
            level = level_;
        std::move(found.begin(), found.end(), std::back_inserter(results));
    }
    level_ = level;
    return !results.empty();
}

bool TBEMatcher::FindBestSimilar(std::string& sentence, std::vector<TBEEntry>& results, int kind, int threshold)
{
    ClearMatches();
    std::vector<TBEEntry> work;
    FindSimilar(sentence, work, kind, threshold);
    std::vector<TBEEntry> kept;
    std::copy_if(work.begin(), work.end(), std::back_inserter(kept),
                 [kind](const TBEEntry& entry) { return entry.HasKind(kind); });
    // With any formality allowed, one entry lacking the wanted kind is better than none; its
    // target of that kind is empty.
    if (kept.empty() && allowAnyFormality_ && !work.empty())
        kept.push_back(work.front());
    results = std::move(kept);
    return !results.empty();
}

} // namespace enja
