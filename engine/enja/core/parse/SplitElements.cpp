/*
 * Tests sentence words against the elements of a split pattern and reduces a bracket text to one
 * character for pairing. SplitElementMatches picks the test by the element's spelling and hands it
 * the word's text, or the whole word where its dictionary readings count. No state is kept, so the
 * tests can be called in any order.
 */
#include "engine/enja/core/parse/SplitElements.h"

#include "platform/text/CaseFold.h"

#include <algorithm>
#include <array>

namespace enja {

namespace {

constexpr WORD kArticle = 8;
constexpr WORD kPronoun = 33;
constexpr WORD kNoun = 22;
constexpr std::size_t kShortestIngWord = 6;

constexpr std::array<std::string_view, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonths = {"January", "February", "March",     "April",
                                                      "May",     "June",     "July",      "August",
                                                      "September", "October", "November", "December"};

bool SameNoCase(std::string_view a, std::string_view b)
{
    return text::AsciiCompareNoCase(a, b) == 0;
}

template <std::size_t N>
bool InList(const std::array<std::string_view, N>& list, std::string_view word)
{
    return std::any_of(list.begin(), list.end(), [word](std::string_view name) { return SameNoCase(name, word); });
}

bool HasAsciiDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool EndsInIng(std::string_view text)
{
    // The length test must come first, since size() - 3 would wrap round on a shorter text; it
    // also turns away "bring" (5 bytes) while "during" (6) passes.
    return text.size() >= kShortestIngWord && SameNoCase(text.substr(text.size() - 3), "ING");
}

bool StartsWithCapital(std::string_view text)
{
    return !text.empty() && text[0] >= 'A' && text[0] <= 'Z';
}

} // namespace

char BracketClass(std::string_view text, bool opening)
{
    if (text.starts_with("zxj"))
        text.remove_prefix(3);
    switch (text.empty() ? '\0' : text[0]) {
    case '(':
    case ')':
        return ')';
    case '[':
    case ']':
        return ']';
    case '{':
    case '}':
        return '}';
    case 'O':
    case 'C':
        return 'C';
    case 'D':
        return 'D';
    default:
        return opening ? 'a' : 'b';
    }
}

bool SplitElementMatches(const SentenceWord& word, std::string_view element)
{
    // Element names are compared with case, so "month" would fall through to the last line and
    // match only that word.
    if (element == "NN")
        return IsNounElement(word);
    if (element == "*")
        return true;
    if (element == "HASDIGIT")
        return HasAsciiDigit(word.text);
    if (element == "*ING")
        return EndsInIng(word.text);
    if (element == "MONTH")
        return IsMonthName(word.text);
    if (element == "DAYOFWEEK")
        return IsDayName(word.text);
    return SameNoCase(word.text, element);
}

bool IsNounElement(const SentenceWord& word)
{
    for (const Reading& reading : word.readings) {
        if (reading.GetEntry().GetHeadword().find(' ') != std::string::npos)
            continue;
        const WORD category = reading.GetCategory();
        // The capital is looked for in the sentence word, not the headword: a noun reading accepts
        // "Table" but not "table".
        if (category == kArticle || category == kPronoun || (category == kNoun && StartsWithCapital(word.text)))
            return true;
    }
    return false;
}

bool IsDayName(std::string_view text)
{
    return InList(kDays, text);
}

bool IsMonthName(std::string_view text)
{
    // With case ignored, the verb "may" counts as a month too; abbreviations such as "Jan" do not.
    return InList(kMonths, text);
}

} // namespace enja
