// Comparing a segment with the inflected forms of a dictionary entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace termextract {

// True when one of `forms` equals `text`: exactly when the form holds a capital A to Z,
// else without regard to the case of ASCII letters.
bool MatchesAnyForm(std::u16string_view text, const std::vector<std::u16string>& forms);

// The forms joined with ", ", the key of a form list's learning count.
std::u16string JoinWithCommas(const std::vector<std::u16string>& forms);

} // namespace termextract
