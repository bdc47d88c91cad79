// Japanese grouping of scaled numbers: English counts large numbers in thousands ("3.5
// million"), Japanese in groups of four digits (万, 億, 兆). A decimal number followed by a
// scale word has its Japanese text rewritten with full-width digits and units, and the
// scale word's text is emptied. The pass over the sentence tree and its text operations.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace enja {

class ParseNode;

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

// Rewrites the Japanese text of a number followed by a scale word; headword is the number
// as written in English. True when the scale word's text is to be emptied. A headword
// longer than 20 characters changes nothing.
bool RewriteScaledNumber(std::string& numberText, std::string_view headword, NumberScale scale);

// A number node: kind DECINUMBER with a sense whose headword has no "-" and no "/".
bool IsNumberNode(const ParseNode& node);

// The scale a node names: a node with a sense whose label is a scale label.
std::optional<NumberScale> ScaleOfNode(const ParseNode& node);

// Rewrites the Japanese texts of a number node and of the scale node after it.
void RewriteNumber(ParseNode& number, ParseNode& scale, NumberScale kind);

// Visits the tree in preorder and rewrites every number node that the next node in
// sequence follows as a scale node.
void RewriteNumberScales(ParseNode* root);

} // namespace enja
