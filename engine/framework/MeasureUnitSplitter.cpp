/*
 * Cuts a word such as 5kg or EURO100 in two and hands the pieces out on two successive calls.
 * NextToken tests each pulled word against two shapes, number then unit and currency name then
 * number, and Split makes the pieces and queues the second. When the compound database holds parts
 * for the word, ShareParts must first divide them at the cut, and StorePiece then records them
 * under the new tokens. A word that fits neither shape, or whose parts cannot be divided, goes on
 * unchanged.
 */
#include "engine/framework/MeasureUnitSplitter.h"

#include <algorithm>
#include <string_view>

namespace framework {

namespace {

// The units recognised after a number, matched with case.
constexpr std::u16string_view kMeasureUnits[] = {
    u"am", u"bn", u"cm", u"ft",  u"Gb", u"GB", u"grm", u"in",  u"ins", u"ish", u"Kb", u"KB", u"kg", u"km",
    u"lb", u"lbs", u"Mb", u"MB", u"mm", u"mph", u"oz", u"pc", u"pm", u"pw", u"rpm", u"Tb", u"TB",
};

constexpr std::u16string_view kCurrencies[] = {u"EURO", u"Euro", u"euro", u"EUR", u"Eur", u"eur"};

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

template <class Test>
std::size_t PrefixLength(std::u16string_view text, Test test)
{
    return static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), test) - text.begin());
}

bool IsUnit(std::u16string_view abbreviation)
{
    return std::find(std::begin(kMeasureUnits), std::end(kMeasureUnits), abbreviation) != std::end(kMeasureUnits);
}

bool IsCurrency(std::u16string_view name)
{
    return std::find(std::begin(kCurrencies), std::end(kCurrencies), name) != std::end(kCurrencies);
}

} // namespace

bool IsNumberText(std::u16string_view text)
{
    // The any_of test turns away an empty text and one of periods alone, so EURO with nothing
    // after it is not cut.
    return std::any_of(text.begin(), text.end(), IsAsciiDigit) &&
           std::all_of(text.begin(), text.end(), [](char16_t c) { return IsAsciiDigit(c) || c == u'.'; });
}

TokenCode MeasureUnitSplitter::NextToken()
{
    // The second piece goes out before anything more is pulled, which keeps the text in order; the
    // queue therefore never holds more than one token.
    if (!queue_.empty()) {
        const TokenCode code = queue_.front();
        queue_.pop_front();
        return code;
    }
    const TokenCode code = Pull();
    if (TypeOf(code) != kTokenWord)
        return code;
    const auto text = TextOf(code);
    if (!text)
        return code;

    const std::size_t numberLength = PrefixLength(*text, [](char16_t c) { return IsAsciiDigit(c) || c == u'.'; });
    // For 3.5kg the prefix is 3.5 and the rest kg. The rest must equal a listed unit, so 5kgs and
    // a bare 5 stay whole.
    if (numberLength != 0 && IsNumberText(text->substr(0, numberLength)) && IsUnit(text->substr(numberLength)))
        return Split(code, *text, numberLength, kTokenNumber, kTokenWord);

    const std::size_t nameLength = PrefixLength(*text, IsAsciiLetter);
    if (nameLength != 0 && IsNumberText(text->substr(nameLength)) && IsCurrency(text->substr(0, nameLength)))
        return Split(code, *text, nameLength, kTokenWord, kTokenNumber);
    return code;
}

TokenCode MeasureUnitSplitter::Split(TokenCode code, std::u16string_view text, std::size_t at,
                                     std::uint32_t firstType, std::uint32_t secondType)
{
    std::vector<TokenCode> parts;
    SharedParts shared;
    const bool recorded = compounds_ != nullptr && compounds_->Lookup(code, parts);
    if (recorded && !ShareParts(parts, text, at, shared))
        return code;
    const TokenCode first = MakeToken(firstType, text.substr(0, at));
    const TokenCode second = MakeToken(secondType, text.substr(at));
    if (recorded) {
        StorePiece(first, shared.first);
        StorePiece(second, shared.second);
    }
    queue_.push_back(second);
    return first;
}

bool MeasureUnitSplitter::ShareParts(const std::vector<TokenCode>& parts, std::u16string_view text, std::size_t at,
                                     SharedParts& shared)
{
    // Counts the word's characters covered so far. With the parts 5k, a tag and g cut at 1, the
    // first part straddles the cut and becomes 5 and k; the tag, at offset 2, and g follow k into
    // the second piece.
    std::size_t offset = 0;
    for (const TokenCode part : parts) {
        if (IsMarkupTagTokenType(TypeOf(part))) {
            // A tag standing exactly at the cut passes this test and opens the second piece.
            if (offset < at)
                return false;
            shared.second.push_back(part);
            continue;
        }
        const std::u16string_view partText = TextOf(part).value_or(std::u16string_view());
        if (TypeOf(part) != kTokenWord || text.substr(offset, partText.size()) != partText)
            return false;
        const std::size_t end = offset + partText.size();
        if (end <= at) {
            shared.first.push_back(part);
        } else if (offset >= at) {
            shared.second.push_back(part);
        } else {
            shared.first.push_back(MakeToken(kTokenWord, partText.substr(0, at - offset)));
            shared.second.push_back(MakeToken(kTokenWord, partText.substr(at - offset)));
        }
        offset = end;
    }
    return offset == text.size();
}

void MeasureUnitSplitter::StorePiece(TokenCode piece, const std::vector<TokenCode>& parts)
{
    // Reached only for a recorded word, so compounds_ is not null here.
    if (parts.size() > 1)
        compounds_->StoreParts(piece, parts);
}

} // namespace framework
