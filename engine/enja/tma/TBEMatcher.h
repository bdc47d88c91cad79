// The engine's one matching state for translation memories: the archives of the running
// translation in search order, the matching options, and the scores and matched spans of
// the matches noted since the last clearing. Looks a sentence up exactly (with placeables
// and punctuation tolerance when near matches are allowed) or by word similarity.
#pragma once

#include "engine/enja/tma/TBEEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace enja {

class TBEDictionary;

enum TBEMatchLevel { eTBEExactMatch = 1, eTBEPlaceableMatch = 2, eTBESimilarMatch = 3, eTBENoMatch = 4 };

// Byte offsets in the sentence as the search normalised it; the end is exclusive.
struct MatchSpan {
    std::uint16_t start = 0;
    std::uint16_t end = 0;
    bool operator==(const MatchSpan&) const = default;
};
using MatchSpans = std::vector<MatchSpan>;

class TBEMatcher {
public:
    void RegisterDictionary(TBEDictionary* dictionary);
    // Moves a listed dictionary to min(index, count - 1); a negative index moves it to the
    // front. A dictionary not listed is ignored.
    void MoveDictionary(TBEDictionary* dictionary, int index);
    void UnregisterDictionary(TBEDictionary* dictionary);
    void ClearDictionaries();
    const std::vector<TBEDictionary*>& Dictionaries() const { return dictionaries_; }

    void ClearMatches();
    void NoteMatch(const MatchSpans& spans, unsigned score);

    // The sentence must be the caller's own copy: the search normalises it in place. A
    // sentence longer than 65,535 bytes finds nothing.
    bool FindExact(std::string& sentence, TBEEntry& entry, int kind, bool allowNear);
    bool FindSimilar(std::string& sentence, std::vector<TBEEntry>& results, int kind, int threshold);
    bool FindBestSimilar(std::string& sentence, std::vector<TBEEntry>& results, int kind, int threshold);

    void SetUseFuzzy(bool on) { useFuzzy_ = on; }
    void SetAllowAnyFormality(bool on) { allowAnyFormality_ = on; }
    void SetThreshold(int threshold) { threshold_ = threshold; }
    void SetLevel(TBEMatchLevel level) { level_ = level; }
    bool UseFuzzy() const { return useFuzzy_; }
    bool AllowAnyFormality() const { return allowAnyFormality_; }
    int Threshold() const { return threshold_; }
    TBEMatchLevel Level() const { return level_; }
    unsigned BestScore() const { return bestScore_; }
    bool BestIsNew() const { return bestIsNew_; }
    std::vector<MatchSpans>& Spans() { return matchSpans_; }
    const std::vector<unsigned>& Scores() const { return matchScores_; }

private:
    std::vector<TBEDictionary*> dictionaries_;
    bool useFuzzy_ = true;
    bool allowAnyFormality_ = false;
    int threshold_ = 60;
    std::vector<MatchSpans> matchSpans_;
    std::vector<unsigned> matchScores_;
    TBEMatchLevel level_ = eTBENoMatch;
    unsigned bestScore_ = 0;
    bool bestIsNew_ = false;
};

// The process-wide matcher.
TBEMatcher& TheTBEMatcher();

// Whether a sentence is too long for 16-bit spans and is therefore never looked up.
bool TooLongToMatch(const std::string& sentence);

// Word-based similarity of a sentence with a stored source, both normalised with
// upper-casing here: notes the match with its score and the spans of the common words and
// succeeds when the score reaches the threshold.
bool SimilarityScore(TBEMatcher& matcher, std::string sentence, std::string stored, int threshold);

} // namespace enja
