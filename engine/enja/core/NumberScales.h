// Japanese grouping of scaled numbers: English counts large numbers in thousands ("3.5
// million"), Japanese in groups of four digits (万, 億, 兆). A decimal number followed by a
// scale word has its Japanese text rewritten with full-width digits and units, and the
// scale word's text is emptied. These are the text operations of that rewriting.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace enja {

enum class NumberScale { Thousand, Million, Billion, Trillion };

// The scale a scale word's label names ("NUMBER1000", "NUMBER_MILLION", "NUMBER_BILLION",
// "NUMBER_TRILLION", each also with a leading "#"); none for any other label.
std::optional<NumberScale> NumberScaleOfLabel(std::string_view label);

// The written number times 10 to the power k, from its ASCII digits (the fraction after
// the first "."), without leading zeros, in full-width digits.
std::string ShiftDigits(std::string_view headword, int k);

// Appends a unit to the text's digits that end g digits before the end of its integer
// part (g = 0: at the end of the text), dropping the zeros that lead that run of digits;
// a run of zeros only is dropped and gets no unit. Nothing changes when g is positive and
// not below the number of digits, or when no digits end there.
std::string InsertUnit(std::string_view text, int g, std::string_view unit);

// Rewrites the Japanese texts of a number and of the scale word after it; headword is the
// number as written in English. A headword longer than 20 characters changes nothing.
void RewriteScaledNumber(std::string& numberText, std::string& scaleText, std::string_view headword, NumberScale scale);

} // namespace enja
