// Comparing a segment with the inflected forms of a dictionary entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace termextract {

// True when `form` equals `text`: exactly when the form holds a capital A to Z, else without
// regard to the case of ASCII letters.
bool MatchesForm(std::u16string_view text, std::u16string_view form);

// True when one of `forms` matches `text`.
bool MatchesAnyForm(std::u16string_view text, const std::vector<std::u16string>& forms);

// The forms joined with ", ", the key of a form list's learning count.
std::u16string JoinWithCommas(const std::vector<std::u16string>& forms);

} // namespace termextract
