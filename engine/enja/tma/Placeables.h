// Placeables: a stored translation serves a sentence that differs from its stored source
// only in numbers, times, month names or weekday names once those are replaced in the
// stored Japanese. The sentence and the stored source (both normalised with upper-casing)
// are aligned word by word, each placeable gives pairs of a form to find in the target and
// the form to put there, and the target is rewritten with them.
#pragma once

#include "engine/enja/tma/TBEEntry.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

class TBEMatcher;

// A form as the stored target may hold it, and what replaces it; at most 255 bytes each.
struct PlaceablePair {
    std::string from;
    std::string to;
    bool operator==(const PlaceablePair&) const = default;
};
using PlaceablePairs = std::vector<PlaceablePair>;

inline constexpr std::size_t kLongestPlaceableForm = 255;

// The placeable match of a sentence against a stored entry for one target kind; on
// success the entry's target of the kind is rewritten and the others emptied.
bool MatchWithPlaceables(TBEMatcher& matcher, std::string_view sentence, TBEEntry& entry, int kind);
// Aligns the sentence with the stored source, collecting pairs, and notes the match's
// spans with the matcher. Sentences longer than 65,535 bytes never align.
bool AlignPlaceables(TBEMatcher& matcher, std::string_view sentence, std::string_view stored, PlaceablePairs& pairs);

// Each recognises one kind of placeable in a sentence token against the stored text at
// the current word and appends its pairs; nothing is appended when it fails.
bool PlaceNumber(std::string_view token, std::string_view stored, PlaceablePairs& pairs);
bool PlaceTime(std::string_view token, std::string_view stored, PlaceablePairs& pairs);
bool PlaceMonth(std::string_view token, std::string_view stored, PlaceablePairs& pairs);
bool PlaceWeekday(std::string_view token, std::string_view stored, PlaceablePairs& pairs);

void SubstituteTarget(TBEEntry& entry, const PlaceablePairs& pairs, int kind);
// Applies the first pair that fits at the position; the number of bytes consumed.
std::size_t ReplaceAt(std::string_view target, std::size_t position, std::string& output, const PlaceablePairs& pairs);
// The full-width form of a digit, "%" or ":"; nothing for any other character.
void ToFullWidth(char c, std::string& output);
bool IsFullWidthDigit(std::string_view text, std::size_t position);

} // namespace enja
