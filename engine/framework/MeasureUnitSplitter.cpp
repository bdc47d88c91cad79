#include "engine/framework/MeasureUnitSplitter.h"

#include <algorithm>
#include <string_view>

namespace framework {

namespace {

// A unit written after a number, with the token text used for it after a number other
// than "1" and after "1".
struct MeasureUnit {
    std::u16string_view abbreviation;
    std::u16string_view text;
    std::u16string_view textAfterOne;
};

constexpr MeasureUnit kMeasureUnits[] = {
    {u"am", u"q@", u"q@"},    {u"bn", u"bn", u"bn"},    {u"cm", u"cm", u"cm"},    {u"ft", u"ft", u"ft"},
    {u"Gb", u"Gb", u"Gb"},    {u"GB", u"GB", u"GB"},    {u"grm", u"grm", u"grm"}, {u"in", u"m@", u"m@"},
    {u"ins", u"mz@", u"mz@"}, {u"ish", u"ish", u"ish"}, {u"Kb", u"Kb", u"Kb"},    {u"KB", u"KB", u"KB"},
    {u"kg", u"kg", u"kg"},    {u"km", u"km", u"km"},    {u"lb", u"lb", u"lb"},    {u"lbs", u"lbs", u"lbs"},
    {u"Mb", u"Mb", u"Mb"},    {u"MB", u"MB", u"MB"},    {u"mm", u"mm", u"mm"},    {u"mph", u"mph", u"mph"},
    {u"oz", u"oz", u"oz"},    {u"pc", u"pc", u"pc"},    {u"pm", u"pm", u"pm"},    {u"pw", u"pw", u"pw"},
    {u"rpm", u"rpm", u"rpm"}, {u"Tb", u"Tb", u"Tb"},    {u"TB", u"TB", u"TB"},
};

constexpr std::u16string_view kCurrencies[] = {u"EURO", u"Euro", u"euro", u"EUR", u"Eur", u"eur"};

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

template <class Test>
std::size_t PrefixLength(std::u16string_view text, Test test)
{
    return static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), test) - text.begin());
}

const MeasureUnit* UnitOf(std::u16string_view abbreviation)
{
    for (const MeasureUnit& unit : kMeasureUnits)
        if (unit.abbreviation == abbreviation)
            return &unit;
    return nullptr;
}

bool IsCurrency(std::u16string_view name)
{
    return std::find(std::begin(kCurrencies), std::end(kCurrencies), name) != std::end(kCurrencies);
}

} // namespace

bool IsNumberText(std::u16string_view text)
{
    return std::any_of(text.begin(), text.end(), IsAsciiDigit) &&
           std::all_of(text.begin(), text.end(), [](char16_t c) { return IsAsciiDigit(c) || c == u'.'; });
}

TokenCode MeasureUnitSplitter::NextToken()
{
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
    const std::u16string_view number = text->substr(0, numberLength);
    if (!number.empty() && IsNumberText(number)) {
        if (const MeasureUnit* unit = UnitOf(text->substr(numberLength))) {
            const TokenCode numberCode = MakeToken(kTokenNumber, number);
            const std::u16string_view unitText = number == u"1" ? unit->textAfterOne : unit->text;
            if (!unitText.empty())
                queue_.push_back(MakeToken(kTokenWord, unitText));
            return numberCode;
        }
    }

    const std::size_t nameLength = PrefixLength(*text, IsAsciiLetter);
    const std::u16string_view name = text->substr(0, nameLength);
    if (!name.empty() && IsNumberText(text->substr(nameLength)) && IsCurrency(name)) {
        const TokenCode nameCode = MakeToken(kTokenWord, name);
        queue_.push_back(MakeToken(kTokenNumber, text->substr(nameLength)));
        return nameCode;
    }
    return code;
}

} // namespace framework
