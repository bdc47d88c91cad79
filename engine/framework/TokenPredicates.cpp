/*
 * Sorts tokens by their type, and "Word" tokens by their stored text, since white space and commas
 * can also arrive as words. The table is consulted for words alone. The two tests on narrow
 * strings need no token at all.
 */
#include "engine/framework/TokenPredicates.h"

#include "engine/framework/TokenTextTable.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>

namespace framework {

namespace {

// Tab, line feed, vertical tab, form feed, carriage return and space up to U+00FF (the
// no-break space is not white space); Unicode's white space above.
bool IsWhiteSpaceCharacter(char16_t c)
{
    // U+0085 is kept out here as well, though u_isUWhiteSpace would accept it.
    if (c <= 0xFF)
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    return u_isUWhiteSpace(c) != 0;
}

// The size must equal the number of names: a larger one would leave empty entries, and an empty
// text would then pass as a name.
constexpr std::array<std::string_view, 19> kDayAndMonthNames = {
    "Sunday",  "Monday",   "Tuesday", "Wednesday", "Thursday", "Friday",    "Saturday",
    "January", "February", "March",   "April",     "May",      "June",      "July",
    "August",  "September", "October", "November", "December",
};

} // namespace

bool IsWhiteSpaceToken(TokenCode code, const TokenTextTable* table)
{
    switch (TypeOf(code)) {
    case kTokenNewline:
    case kTokenSpace:
    case kTokenTab: return true;
    case kTokenWord: {
        const auto text = table != nullptr ? table->TextOf(code) : std::nullopt;
        return text && std::all_of(text->begin(), text->end(), IsWhiteSpaceCharacter);
    }
    default: return false;
    }
}

bool IsPunctuationToken(TokenCode code, const TokenTextTable* table)
{
    const std::uint32_t type = TypeOf(code);
    if (type == kTokenWord) {
        const auto text = table != nullptr ? table->TextOf(code) : std::nullopt;
        return text && *text == u",";
    }
    // The range runs from 5 to 18. The bullet is tested apart because kTokenNumber, 19, lies
    // between it and the period.
    return (type >= kTokenSemicolon && type <= kTokenPeriod) || type == kTokenBullet ||
           type == kTokenSingleOpenQuote || type == kTokenSingleCloseQuote || type == kTokenColon;
}

bool StartsWithDayOrMonthName(std::string_view text)
{
    return std::find(kDayAndMonthNames.begin(), kDayAndMonthNames.end(), text) != kDayAndMonthNames.end();
}

bool IsAllUpperCaseAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

} // namespace framework
