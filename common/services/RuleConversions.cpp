/*
 * Normalises letters, katakana, digits, symbols and spaces in place. Each public conversion hands
 * ConvertRuns a test for its characters and a function that rewrites one run of them, with the
 * flags choosing the target form. ConvertRuns puts the result in the run's place and reports a
 * change only when the characters differ. Digit runs lose their commas first and may then go to
 * one of the two kanji writers, which expect digits only.
 */
#include "common/services/RuleConversions.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace client {

namespace {

// Converts each run of characters from the start: a run begins at a character that
// `begins` accepts and goes on over those that `continues` accepts; the conversion's
// result takes its place and the search goes on after the result.
template <class Begins, class Continues, class Convert>
bool ConvertRuns(std::u16string& text, Begins begins, Continues continues, Convert convert)
{
    bool changed = false;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!begins(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at + 1;
        while (end < text.size() && continues(text[end]))
            ++end;
        // The result is a string of its own, since replacing the run in `text` would invalidate a
        // view into it.
        const std::u16string result = convert(std::u16string_view(text).substr(at, end - at));
        if (result != std::u16string_view(text).substr(at, end - at)) {
            text.replace(at, end - at, result);
            changed = true;
        }
        // The step uses the length of the result, not of the run, because a conversion may shorten
        // or lengthen it. Converted text is not looked at again.
        at += result.size();
    }
    return changed;
}

template <class Test, class Convert>
bool ConvertRuns(std::u16string& text, Test test, Convert convert)
{
    return ConvertRuns(text, test, test, convert);
}

// Letters.

bool IsAsciiUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsAsciiLower(char16_t c) { return c >= u'a' && c <= u'z'; }
bool IsWideUpper(char16_t c) { return c >= u'\xFF21' && c <= u'\xFF3A'; }
bool IsWideLower(char16_t c) { return c >= u'\xFF41' && c <= u'\xFF5A'; }
bool IsLetter(char16_t c) { return IsAsciiUpper(c) || IsAsciiLower(c) || IsWideUpper(c) || IsWideLower(c); }

// The letter is reduced to its index from 0 to 25, then rebuilt on the base for the chosen width
// and case. Full-width "Ｂ" with eLettersToHalfWidth and eLettersToLower has index 1 and becomes
// u'a' + 1, "b". A half-width letter is widened unless eLettersKeepHalfWidth is on. The else
// branches let width and case each change at most once.
char16_t ConvertLetter(char16_t c, const ConversionFlags& flags)
{
    bool wide = IsWideUpper(c) || IsWideLower(c);
    bool upper = IsAsciiUpper(c) || IsWideUpper(c);
    const char16_t base = wide ? (upper ? u'\xFF21' : u'\xFF41') : (upper ? u'A' : u'a');
    const auto index = static_cast<char16_t>(c - base);
    if (wide && flags[eLettersToHalfWidth])
        wide = false;
    else if (!wide && !flags[eLettersKeepHalfWidth])
        wide = true;
    if (upper && flags[eLettersToLower])
        upper = false;
    else if (!upper && flags[eLettersToUpper])
        upper = true;
    const char16_t newBase = wide ? (upper ? u'\xFF21' : u'\xFF41') : (upper ? u'A' : u'a');
    return static_cast<char16_t>(newBase + index);
}

// Katakana: the full-width letters U+30A1 to U+30FC with their half-width forms (small
// letters take the normal-size form), and the half-width letters with their normal-size
// full-width forms.
constexpr std::u16string_view kWideKatakana =
    u"ァアィイゥウェエォオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂッツヅテデトドナニヌネノハバパヒビピフブプ"
    u"ヘベペホボポマミムメモャヤュユョヨラリルレロヮワヰヱヲンヴヵヶヷヸヹヺ・ー";
// Matched to kWideKatakana by index, so the order of both must stay the same; the assertion below
// checks only the number of entries. An entry of two characters is a letter with its sound mark.
constexpr std::u16string_view kNarrowOfWideKatakana[] = {
    u"ｱ", u"ｱ", u"ｲ", u"ｲ", u"ｳ", u"ｳ", u"ｴ", u"ｴ", u"ｵ", u"ｵ", u"ｶ", u"ｶﾞ", u"ｷ", u"ｷﾞ", u"ｸ", u"ｸﾞ",
    u"ｹ", u"ｹﾞ", u"ｺ", u"ｺﾞ", u"ｻ", u"ｻﾞ", u"ｼ", u"ｼﾞ", u"ｽ", u"ｽﾞ", u"ｾ", u"ｾﾞ", u"ｿ", u"ｿﾞ", u"ﾀ", u"ﾀﾞ",
    u"ﾁ", u"ﾁﾞ", u"ﾂ", u"ﾂ", u"ﾂﾞ", u"ﾃ", u"ﾃﾞ", u"ﾄ", u"ﾄﾞ", u"ﾅ", u"ﾆ", u"ﾇ", u"ﾈ", u"ﾉ", u"ﾊ", u"ﾊﾞ",
    u"ﾊﾟ", u"ﾋ", u"ﾋﾞ", u"ﾋﾟ", u"ﾌ", u"ﾌﾞ", u"ﾌﾟ", u"ﾍ", u"ﾍﾞ", u"ﾍﾟ", u"ﾎ", u"ﾎﾞ", u"ﾎﾟ", u"ﾏ", u"ﾐ", u"ﾑ",
    u"ﾒ", u"ﾓ", u"ﾔ", u"ﾔ", u"ﾕ", u"ﾕ", u"ﾖ", u"ﾖ", u"ﾗ", u"ﾘ", u"ﾙ", u"ﾚ", u"ﾛ", u"ﾜ", u"ﾜ", u"ｲ",
    u"ｴ", u"ｦ", u"ﾝ", u"ｳﾞ", u"ｶ", u"ｹ", u"ﾜﾞ", u"ｲﾞ", u"ｴﾞ", u"ｦﾞ", u"･", u"ｰ",
};
static_assert(std::size(kNarrowOfWideKatakana) == kWideKatakana.size());

constexpr std::u16string_view kNarrowLetters = u"ｦｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝ･ｰ";
constexpr std::u16string_view kWideOfNarrowLetters = u"ヲアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン・ー";
static_assert(kNarrowLetters.size() == kWideOfNarrowLetters.size());

constexpr char16_t kNarrowVoicedMark = u'\xFF9E';
constexpr char16_t kNarrowSemiVoicedMark = u'\xFF9F';

bool IsWideKatakana(char16_t c) { return c >= u'\x30A1' && c <= u'\x30FE'; }
bool IsNarrowKatakana(char16_t c) { return c >= u'\xFF65' && c <= u'\xFF9F'; }
bool IsKatakana(char16_t c) { return IsWideKatakana(c) || IsNarrowKatakana(c); }

// The full-width letter written as `narrow` (a letter and a sound mark), or 0.
char16_t WideOfNarrowPair(std::u16string_view narrow)
{
    for (std::size_t i = 0; i < kWideKatakana.size(); ++i)
        if (kNarrowOfWideKatakana[i] == narrow)
            return kWideKatakana[i];
    return 0;
}

std::u16string ConvertKatakanaRun(std::u16string_view run, const ConversionFlags& flags)
{
    std::u16string out;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const char16_t c = run[i];
        if (IsWideKatakana(c) && flags[eKatakanaToHalfWidth]) {
            const auto at = kWideKatakana.find(c);
            // The two iteration marks after "ー" pass IsWideKatakana but are not in the table, so
            // they are copied unchanged.
            out += at == std::u16string_view::npos ? std::u16string_view(&run[i], 1) : kNarrowOfWideKatakana[at];
            continue;
        }
        if (IsNarrowKatakana(c) && flags[eKatakanaToFullWidth]) {
            const bool marked = i + 1 < run.size() && (run[i + 1] == kNarrowVoicedMark || run[i + 1] == kNarrowSemiVoicedMark);
            // A letter and its mark are joined when the table has the pair: "ｶﾞ" becomes "ガ" and
            // the mark is skipped. "ｱﾞ" has no entry, so the letter is converted alone and the
            // mark comes round as a character of its own.
            if (const char16_t voiced = marked ? WideOfNarrowPair(run.substr(i, 2)) : 0) {
                out.push_back(voiced);
                ++i;
                continue;
            }
            const auto at = kNarrowLetters.find(c);
            // A half-width character without an entry, such as a sound mark on its own or a small
            // letter, stays as it is.
            out.push_back(at == std::u16string_view::npos ? c : kWideOfNarrowLetters[at]);
            continue;
        }
        out.push_back(c);
    }
    return out;
}

// Digits.

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsWideDigit(char16_t c) { return c >= u'\xFF10' && c <= u'\xFF19'; }
bool IsDigit(char16_t c) { return IsAsciiDigit(c) || IsWideDigit(c); }
bool IsComma(char16_t c) { return c == u',' || c == u'\xFF0C'; }
// Only meaningful for a digit of either width; commas must be removed before.
int DigitValue(char16_t c) { return IsAsciiDigit(c) ? c - u'0' : c - u'\xFF10'; }

constexpr std::u16string_view kKanjiDigits = u"〇一二三四五六七八九";
constexpr std::u16string_view kMyriadUnits = u"万億兆京垓";
// Six groups of four digits: the last group has no unit and the other five use up kMyriadUnits.
constexpr std::size_t kMaxNumeralDigits = 24;

// Works in either direction as the flags say; the else keeps a digit just narrowed from being
// widened again.
std::u16string WidenedDigits(std::u16string_view digits, const ConversionFlags& flags)
{
    std::u16string out(digits);
    for (char16_t& c : out) {
        if (IsWideDigit(c) && flags[eDigitsToAscii])
            c = static_cast<char16_t>(u'0' + DigitValue(c));
        else if (IsAsciiDigit(c) && flags[eDigitsToFullWidth])
            c = static_cast<char16_t>(u'\xFF10' + DigitValue(c));
    }
    return out;
}

std::u16string ConvertDigitRun(std::u16string_view run, const ConversionFlags& flags)
{
    // Commas are dropped whatever form is chosen. The kanji flags win over the width flags, with
    // the myriad form first; a number too long for numerals stays in digits.
    std::u16string digits;
    for (char16_t c : run)
        if (!IsComma(c))
            digits.push_back(c);
    if (flags[eDigitsToKanjiWithMyriads])
        return KanjiDigitsWithMyriads(digits);
    if (flags[eDigitsToKanjiNumerals])
        return digits.size() <= kMaxNumeralDigits ? KanjiNumerals(digits) : digits;
    return WidenedDigits(digits, flags);
}

void EraseFirst(std::u16string& text, std::u16string_view part)
{
    if (const auto at = text.find(part); at != std::u16string::npos)
        text.erase(at, part.size());
}

// Symbols: each full-width (or typographic) form with its ASCII partner.
constexpr std::u16string_view kWideSymbols = u"！”＃＄％＆’（）＝～｜－＾￥‘｛＠［＋＊｝；：］＜＞？＿，．／";
constexpr std::u16string_view kAsciiSymbols = u"!\"#$%&'()=~|-^\\`{@[+*};:]<>?_,./";
static_assert(kWideSymbols.size() == 32 && kAsciiSymbols.size() == 32);

bool IsSymbol(char16_t c)
{
    return kWideSymbols.find(c) != std::u16string_view::npos || kAsciiSymbols.find(c) != std::u16string_view::npos;
}

// The character has passed IsSymbol, so when the first search fails the second must succeed and
// its index needs no check.
char16_t ConvertSymbol(char16_t c, const ConversionFlags& flags)
{
    if (const auto at = kWideSymbols.find(c); at != std::u16string_view::npos)
        return flags[eSymbolsToAscii] ? kAsciiSymbols[at] : c;
    const auto at = kAsciiSymbols.find(c);
    return flags[eSymbolsToFullWidth] ? kWideSymbols[at] : c;
}

bool IsSpace(char16_t c) { return c == u' ' || c == u'\x3000'; }

} // namespace

bool ConvertLetterRuns(std::u16string& text, const ConversionFlags& flags)
{
    return ConvertRuns(text, IsLetter, [&flags](std::u16string_view run) {
        std::u16string out(run);
        for (char16_t& c : out)
            c = ConvertLetter(c, flags);
        return out;
    });
}

bool ConvertKatakanaRuns(std::u16string& text, const ConversionFlags& flags)
{
    return ConvertRuns(text, IsKatakana, [&flags](std::u16string_view run) { return ConvertKatakanaRun(run, flags); });
}

bool ConvertDigitRuns(std::u16string& text, const ConversionFlags& flags)
{
    // A comma may continue a run but not begin one, so "1,000" reaches the conversion as one
    // number while a comma after a letter is left alone.
    return ConvertRuns(
        text, IsDigit, [](char16_t c) { return IsDigit(c) || IsComma(c); },
        [&flags](std::u16string_view run) { return ConvertDigitRun(run, flags); });
}

bool ConvertSymbolRuns(std::u16string& text, const ConversionFlags& flags)
{
    return ConvertRuns(text, IsSymbol, [&flags](std::u16string_view run) {
        std::u16string out(run);
        for (char16_t& c : out)
            c = ConvertSymbol(c, flags);
        return out;
    });
}

bool CollapseSpaceRuns(std::u16string& text)
{
    // Two or more spaces of either width become one ASCII space; a single full-width space is
    // kept.
    return ConvertRuns(text, IsSpace,
                       [](std::u16string_view run) { return run.size() >= 2 ? std::u16string(u" ") : std::u16string(run); });
}

std::u16string KanjiDigitsWithMyriads(std::u16string_view digits)
{
    // Written back to front, then turned round.
    std::u16string reversed;
    for (auto c = digits.rbegin(); c != digits.rend(); ++c) {
        const std::size_t written = reversed.size();
        // A group takes five places in the reversed text, four digits and a unit, so units are due
        // at lengths 4, 9, 14 and so on. "12345" is built as "五四三二万一" and turned into "一万二三四五".
        if (written >= 4 && (written - 4) % 5 == 0 && (written - 4) / 5 < kMyriadUnits.size())
            reversed.push_back(kMyriadUnits[(written - 4) / 5]);
        reversed.push_back(kKanjiDigits[static_cast<std::size_t>(DigitValue(*c))]);
    }
    std::u16string text(reversed.rbegin(), reversed.rend());
    // Groups of four zeros go together with their unit: 100000000 is first "一億〇〇〇〇万〇〇〇〇", then
    // "一億〇〇〇〇".
    for (std::u16string_view empty : {u"〇〇〇〇京", u"〇〇〇〇兆", u"〇〇〇〇億", u"〇〇〇〇万"})
        EraseFirst(text, empty);
    // The last group has no unit and is removed here, giving "一億". The length test keeps the
    // number "0000" from vanishing.
    if (text.size() > 4 && text.ends_with(u"〇〇〇〇"))
        text.erase(text.size() - 4);
    return text;
}

std::u16string KanjiNumerals(std::u16string_view digits)
{
    const std::size_t count = digits.size();
    std::u16string text;
    for (std::size_t j = 0; j < count; ++j) {
        const std::size_t place = count - j; // counted from the right, from 1
        const int digit = DigitValue(digits[j]);
        // A one is written only in the ones and thousands places of a group; before 十 and 百 it is
        // left out, so 1111 becomes "一千百十一".
        if (digit >= 2 || (digit == 1 && (place % 4 == 1 || place % 4 == 0)))
            text.push_back(kKanjiDigits[static_cast<std::size_t>(digit)]);
        // The last digit takes no unit, and going on would make place - 5 wrap below.
        if (place == 1)
            break;
        if (digit != 0 && place % 4 != 1)
            text.push_back(place % 4 == 2 ? u'十' : place % 4 == 3 ? u'百' : u'千');
        if (place % 4 == 1) {
            // The first group may have fewer than four digits, so its start is held at 0.
            const std::size_t groupStart = j >= 3 ? j - 3 : 0;
            const bool groupUsed = std::any_of(digits.begin() + static_cast<std::ptrdiff_t>(groupStart),
                                               digits.begin() + static_cast<std::ptrdiff_t>(j + 1),
                                               [](char16_t c) { return DigitValue(c) != 0; });
            // A group of zeros gets no unit: 100000000 gives "一億" with no 万 after it. Place 5
            // picks 万, place 9 picks 億; past place 24 there is no unit left to write.
            if (groupUsed && (place - 5) / 4 < kMyriadUnits.size())
                text.push_back(kMyriadUnits[(place - 5) / 4]);
        }
    }
    // A number that is all zeros still stands in the text.
    return text.empty() ? std::u16string(u"〇") : text;
}

} // namespace client
