/*
 * Rewrites an English number followed by a scale word into Japanese grouping, where units step by
 * ten thousand instead of a thousand. RewriteNumberScales walks the tree and pairs a number node
 * with the scale node next in sequence, and RewriteNumber applies the new text to both. The text
 * itself comes from RewriteScaledNumber, which calls InsertUnit once per unit, from the largest
 * down. Strings are Shift-JIS, and the position arithmetic counts two bytes for each full-width
 * digit.
 */
#include "engine/enja/core/generate/NumberScales.h"

#include "engine/enja/core/shared/SjisCharacter.h"
#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/core/transfer/SequenceMatch.h"
#include "engine/enja/dict/KanaRomaji.h"
#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <vector>

namespace enja {

namespace {

constexpr std::string_view kFullWidthZero = "\x82\x4F";
constexpr std::string_view kIdeographicComma = "\x81\x41";
// Each unit is two bytes long, as wide as a full-width digit.
constexpr std::string_view kThousand = "\x90\xE7"; // 千
constexpr std::string_view kTenThousand = "\x96\x9C"; // 万
constexpr std::string_view kHundredMillion = "\x89\xAD"; // 億
constexpr std::string_view kTrillion = "\x92\x9B"; // 兆
constexpr std::size_t kLongestHeadword = 20;
constexpr int kDecimalNumberKind = 15; // DECINUMBER


// Byte offsets of the characters, which let AppendUnitToRun step backwards: from the end, a trail
// byte cannot be told reliably from a single-byte character.
std::vector<std::size_t> CharacterStarts(std::string_view text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); i += CharacterLengthAt(text, i))
        starts.push_back(i);
    return starts;
}

bool IsFullWidthDigit(std::string_view character)
{
    return character.size() == 2 && character[0] == '\x82' && character[1] >= '\x4F' && character[1] <= '\x58';
}

// Goes character by character, so that the trail byte of one character and the first byte of the
// next are not taken for an ideographic comma.
std::string WithoutCommas(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); i += CharacterLengthAt(text, i)) {
        const std::string_view character = text.substr(i, CharacterLengthAt(text, i));
        if (character != "," && character != kIdeographicComma)
            result += character;
    }
    return result;
}

// The head with its closing run of digits and "." characters rewritten: leading zeros
// dropped and the unit appended, or an all-zero run dropped. False when the head does not
// end in such a run.
bool AppendUnitToRun(std::string& head, std::string_view unit)
{
    const std::vector<std::size_t> starts = CharacterStarts(head);
    std::size_t run = starts.size();
    bool onlyZeros = true;
    while (run > 0) {
        const std::string_view character = std::string_view(head).substr(starts[run - 1]);
        const std::string_view first = character.substr(0, CharacterLengthAt(character, 0));
        if (first != "." && !IsFullWidthDigit(first))
            break;
        // A "." also clears onlyZeros, so a run with a decimal point is never dropped as zero.
        onlyZeros = onlyZeros && first == kFullWidthZero;
        --run;
    }
    if (run == starts.size())
        return false;
    const std::size_t runStart = starts[run];
    // A zero group after an earlier unit vanishes without a unit of its own: "2万0" becomes "2万".
    // If the zeros are the whole head they stay, so that the number does not become empty.
    if (onlyZeros) {
        if (run > 0)
            head.erase(runStart);
        return true;
    }
    std::size_t firstKept = runStart;
    // The zero just before a "." is kept, so "00.5" becomes "0.5". The loop ends because the run
    // is known to hold something other than zeros.
    while (head.compare(firstKept, 2, kFullWidthZero) == 0 && head.compare(firstKept + 2, 1, ".") != 0)
        firstKept += 2;
    head.erase(runStart, firstKept - runStart);
    head += unit;
    return true;
}

} // namespace

std::optional<NumberScale> NumberScaleOfLabel(std::string_view label)
{
    if (label.starts_with('#'))
        label.remove_prefix(1);
    if (label == "NUMBER1000")
        return NumberScale::Thousand;
    if (label == "NUMBER_MILLION")
        return NumberScale::Million;
    if (label == "NUMBER_BILLION")
        return NumberScale::Billion;
    if (label == "NUMBER_TRILLION")
        return NumberScale::Trillion;
    return std::nullopt;
}

// Multiplies the headword by ten to the power k by moving digits across the point, without the
// rounding or overflow of arithmetic. "2.5" with k = 2 moves the 5, pads one zero and gives 250.
// Characters other than digits, such as commas, are left out.
std::string ShiftDigits(std::string_view headword, int k)
{
    const std::size_t point = std::min(headword.find('.'), headword.size());
    std::string integer;
    std::string fraction;
    for (std::size_t i = 0; i < headword.size(); ++i) {
        if (headword[i] >= '0' && headword[i] <= '9')
            (i < point ? integer : fraction) += headword[i];
    }
    for (int moved = 0; moved < k; ++moved) {
        integer += fraction.empty() ? '0' : fraction.front();
        if (!fraction.empty())
            fraction.erase(0, 1);
    }
    if (integer.empty())
        integer = "0";
    // With nothing but zeros the search finds no position, and the minimum keeps the last zero.
    // This needs a non-empty integer part, which the step before ensures.
    const std::size_t firstSignificant = std::min(integer.find_first_not_of('0'), integer.size() - 1);
    std::string number = integer.substr(firstSignificant);
    if (!fraction.empty())
        number += "." + fraction;
    return ToFullWidthDigits(number);
}

// Puts the unit before the last g integer digits, or at the very end, after any fraction, when g
// is 0. Text with no more than g integer digits comes back unchanged.
std::string InsertUnit(std::string_view text, int g, std::string_view unit)
{
    const std::size_t integerBytes = std::min(text.find('.'), text.size());
    if (g > 0 && static_cast<std::size_t>(g) >= integerBytes / 2)
        return std::string(text);
    const std::size_t split = g == 0 ? text.size() : integerBytes - 2 * static_cast<std::size_t>(g);
    std::string head(text.substr(0, split));
    if (!AppendUnitToRun(head, unit))
        return std::string(text);
    return head + std::string(text.substr(split));
}

bool RewriteScaledNumber(std::string& numberText, std::string_view headword, NumberScale scale)
{
    if (CharacterStarts(headword).size() > kLongestHeadword)
        return false;
    // Commas must go first, since InsertUnit would count their bytes as digits.
    numberText = WithoutCommas(numberText);
    switch (scale) {
    case NumberScale::Thousand:
        // Each g is the unit's power of ten less the three of the thousand: 12 - 3, 8 - 3, 4 - 3.
        // For 25 thousand the first two calls change nothing, the third gives "2万5" and the last
        // "2万5千". Larger units go first because g counts from the end, and a unit already placed
        // further right would shift the count.
        numberText = InsertUnit(numberText, 9, kTrillion);
        numberText = InsertUnit(numberText, 5, kHundredMillion);
        numberText = InsertUnit(numberText, 1, kTenThousand);
        numberText = InsertUnit(numberText, 0, kThousand);
        break;
    case NumberScale::Million:
        // Starts again from the headword, not from the node's text, and counts in ten thousands:
        // 350 million becomes 35000, then "3億5000", then "3億5000万".
        numberText = InsertUnit(ShiftDigits(headword, 2), 8, kTrillion);
        numberText = InsertUnit(numberText, 4, kHundredMillion);
        numberText = InsertUnit(numberText, 0, kTenThousand);
        break;
    case NumberScale::Billion:
        // Counts in hundred millions, so 1.2 billion becomes 12 and then "12億".
        numberText = InsertUnit(ShiftDigits(headword, 1), 4, kTrillion);
        numberText = InsertUnit(numberText, 0, kHundredMillion);
        break;
    case NumberScale::Trillion:
        // The number gets no unit here and the scale word keeps its own text, but the commas are
        // already gone from numberText.
        return false;
    }
    return true;
}

// The sense test here is what lets RewriteNumber read number.sense unchecked. Headwords with "-"
// or "/" are refused.
bool IsNumberNode(const ParseNode& node)
{
    if (node.kind != kDecimalNumberKind || !node.sense)
        return false;
    const std::string headword = node.sense->entry.GetHeadword();
    return headword.find_first_of("-/") == std::string::npos;
}

std::optional<NumberScale> ScaleOfNode(const ParseNode& node)
{
    const char* label = GrammarTables().CategoryName(node.kind);
    if (!node.sense || !label)
        return std::nullopt;
    return NumberScaleOfLabel(label);
}

void RewriteNumber(ParseNode& number, ParseNode& scale, NumberScale kind)
{
    std::string numberText = number.japaneseText.value_or("");
    const bool emptiesScale = RewriteScaledNumber(numberText, number.sense->entry.GetHeadword(), kind);
    // A number without text stays without text if the rewriting produced none.
    if (number.japaneseText || !numberText.empty())
        number.japaneseText = numberText;
    // The unit now stands in the number's text, so leaving the scale's own text would say it
    // twice.
    if (emptiesScale)
        scale.japaneseText = "";
}

void RewriteNumberScales(ParseNode* root)
{
    for (ParseNode* node = root; node; node = node->Next()) {
        if (IsNumberNode(*node)) {
            const NodeTest isScale = [](const ParseNode& candidate) { return ScaleOfNode(candidate).has_value(); };
            if (ParseNode* scale = FindNextInSequence(*node, isScale))
                RewriteNumber(*node, *scale, *ScaleOfNode(*scale));
        }
        RewriteNumberScales(node->FirstChild());
    }
}

} // namespace enja
