// The English word lists built into the sentence-end rules: the words that name a
// division of a text, abbreviations written before a number, person titles, company
// words and the titles that follow them, and the most common English words.
#pragma once

#include <string_view>

namespace enja {

// "chapter", "sec", "vol" and the like, ignoring case.
bool IsDivisionWord(std::u16string_view text);
// "No", "fig", "Jan", "Tues" and the like, ignoring case.
bool IsNumberAbbreviation(std::u16string_view text);
// "Mr", "Mrs", "Ms", "Prof", "Profs", "P.S", "vs", "v", in exact case.
bool IsPersonTitle(std::u16string_view text);
// "Co", "Cos", "Inc", "Pty", "Ltd", "Corp", in exact case.
bool IsCompanyWord(std::u16string_view text);
// "International", "Vice", "Chairman", "Chief", "President", in exact case.
bool IsCompanyTitleWord(std::u16string_view text);
// One of the 277 most common English words (with the stems of negative contractions such
// as "didn", which the scanner cuts at the apostrophe), ignoring case, compared after
// conversion to the narrow code page.
bool IsCommonWord(std::u16string_view text);
// The same test of a text already in the narrow code page.
bool IsCommonNarrowWord(std::string_view text);

} // namespace enja
