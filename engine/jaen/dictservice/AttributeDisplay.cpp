/*
 * Turns a stored attribute value into display text by table: the two public functions pick a rule
 * by attribute name and part of speech, and one shared routine applies it. The rule's coded values
 * are tried first, then its list of regular endings, and last the treatment its `otherwise` names.
 * Only the inflecting-word treatment reads the translation text, so source attributes pass an
 * empty one. The tables are constant and nothing is kept between calls.
 */
#include "engine/jaen/dictservice/AttributeDisplay.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace jaen {

namespace {

constexpr std::u16string_view kAutomatic = u"自動推定";
constexpr std::u16string_view kRegular = u"規則変化";

// What a value that is neither one of a rule's coded values nor a regular one shows.
enum class Otherwise {
    CopyOr,            // the value itself, or the rule's text when empty
    Text,              // the rule's text
    AfterSlashOrEmpty, // what follows the first "/", or the empty text without one
    AfterSlashOrRegular,
    TwoForms,          // "a/b" after the first "/" as "a, b"; else regular
    InflectingWord,
};

// `text` is read only for CopyOr and Text; rows with another treatment leave it empty. The
// initializer_list members do not own their elements: these stay valid because the rules are
// namespace-scope objects initialised in place.
struct DisplayRule {
    std::u16string_view name;
    std::u16string_view partOfSpeech; // empty: any
    std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> coded;
    std::initializer_list<std::u16string_view> regular; // values shown as regular inflection
    Otherwise otherwise;
    std::u16string_view text;
};

// Matched in order; a value the rows do not name is a copy of itself, or the last text.
const DisplayRule kSourceRules[] = {
    {u"種類", u"Nominal Adjective", {}, {}, Otherwise::CopyOr, u"ダ型"},
    {u"種類", u"Adverb", {}, {}, Otherwise::CopyOr, u"程度を表さない"},
};
const DisplayRule kSourceFallback{u"", u"", {}, {}, Otherwise::CopyOr, kAutomatic};

// For 複数形, "U" shows 単複同形, "ES" shows 規則変化, "S/mice" shows "mice", and an unlisted value without a
// slash shows an empty text. Rows with Otherwise::Text hide a value they do not list behind their
// text, while CopyOr rows show it as it stands.
const DisplayRule kTranslationRules[] = {
    {u"発音", u"", {{u"", kAutomatic}, {u"V", u"母音"}, {u"C", u"子音"}}, {}, Otherwise::CopyOr, kAutomatic},
    {u"活用語", u"", {}, {}, Otherwise::InflectingWord, u""},
    {u"複数形", u"", {{u"U", u"単複同形"}, {u"O", u"常に単数形"}, {u"P", u"常に複数形"}},
     {u"", u"S", u"ES", u"IES", u"VES"}, Otherwise::AfterSlashOrEmpty, u""},
    {u"所有格", u"", {{u"'s", u"'s"}, {u"'", u"'"}}, {}, Otherwise::Text, kAutomatic},
    {u"冠詞", u"", {{u"THE", u"常に the"}, {u"無", u"冠詞なし"}}, {}, Otherwise::Text, kAutomatic},
    {u"三単現", u"", {}, {u"", u"S", u"ES", u"IES"}, Otherwise::AfterSlashOrRegular, u""},
    {u"現在分", u"", {}, {u"", u"ING", u"D", u"YING", u"Z", u"KING"}, Otherwise::AfterSlashOrRegular, u""},
    {u"過過分", u"", {}, {u"", u"ED", u"D", u"IED", u"KED", u"Z"}, Otherwise::TwoForms, u""},
    {u"副詞辞", u"", {}, {}, Otherwise::CopyOr, u"なし"},
    {u"副詞補", u"", {}, {}, Otherwise::CopyOr, u"なし"},
    {u"比較", u"", {{u"M", u"more / most"}, {u"N", u"変化しない"}}, {u"", u"ER", u"R", u"I", u"F"}, Otherwise::TwoForms,
     u""},
    {u"修飾", u"adverb", {}, {}, Otherwise::CopyOr, u"前置"},
};
const DisplayRule kTranslationFallback{u"", u"", {}, {}, Otherwise::CopyOr, kAutomatic};

const DisplayRule& RuleOf(std::span<const DisplayRule> rules, const DisplayRule& fallback,
                          std::u16string_view partOfSpeech, std::u16string_view name)
{
    // The first match wins, so a row for one part of speech has to stand before a row of the same
    // name that takes any.
    for (const DisplayRule& rule : rules) {
        if (rule.name == name && (rule.partOfSpeech.empty() || rule.partOfSpeech == partOfSpeech))
            return rule;
    }
    return fallback;
}

// The result is a view into `value` and lives no longer than its text. No slash and a slash at the
// very end both give an empty view.
std::u16string_view AfterFirstSlash(std::u16string_view value)
{
    const std::size_t slash = value.find(u'/');
    return slash == std::u16string_view::npos ? std::u16string_view() : value.substr(slash + 1);
}

// The part before the first slash is dropped: "ED/took/taken" gives "took, taken". "ED/took" has
// one form only and shows as regular; a third slash would stay inside the second form.
std::u16string TwoForms(std::u16string_view value)
{
    if (value.find(u'/') == std::u16string_view::npos)
        return std::u16string(kRegular);
    const std::u16string_view forms = AfterFirstSlash(value);
    const std::size_t slash = forms.find(u'/');
    if (slash == std::u16string_view::npos)
        return std::u16string(kRegular);
    std::u16string shown(forms.substr(0, slash));
    shown += u", ";
    shown += forms.substr(slash + 1);
    return shown;
}

// The order matters for the empty value: 発音 settles it among its coded values and 複数形 among its
// regular ones, so neither reaches the switch with it. Codes are compared whole, so "S/mice" does
// not count as the regular "S".
std::u16string Shown(const DisplayRule& rule, std::u16string_view translation, std::u16string_view value)
{
    for (const auto& [code, text] : rule.coded) {
        if (code == value)
            return std::u16string(text);
    }
    if (std::find(rule.regular.begin(), rule.regular.end(), value) != rule.regular.end())
        return std::u16string(kRegular);
    const bool slashed = value.find(u'/') != std::u16string_view::npos;
    switch (rule.otherwise) {
    case Otherwise::CopyOr:
        return std::u16string(value.empty() ? rule.text : value);
    case Otherwise::Text:
        return std::u16string(rule.text);
    case Otherwise::AfterSlashOrEmpty:
        return std::u16string(AfterFirstSlash(value));
    // "S/has" shows "has". A value without a slash shows as regular even when the rule's list
    // lacks it, and "S/" shows an empty text because the slash is there.
    case Otherwise::AfterSlashOrRegular:
        return std::u16string(slashed ? AfterFirstSlash(value) : kRegular);
    case Otherwise::TwoForms:
        return TwoForms(value);
    case Otherwise::InflectingWord:
        return InflectingWord(translation, value);
    }
    // Every enumerator returns above; this line only serves a value outside the enum.
    return std::u16string(value);
}

// The value read as a decimal integer the way a "%ld" scan reads it (white space, a sign,
// digits; saturated at the ends of long); 0 when it holds no number.
long LeadingNumber(std::u16string_view value)
{
    std::size_t at = 0;
    while (at < value.size() && (value[at] == u' ' || (value[at] >= u'\t' && value[at] <= u'\r')))
        ++at;
    bool negative = false;
    if (at < value.size() && (value[at] == u'+' || value[at] == u'-'))
        negative = value[at++] == u'-';
    long number = 0;
    for (; at < value.size() && value[at] >= u'0' && value[at] <= u'9'; ++at) {
        const int digit = value[at] - u'0';
        // Tested before multiplying, because signed overflow is undefined. With a 32-bit long and
        // 214748364 read so far, a next digit 7 still fits (2147483647), while 8 makes the limit
        // 214748363 and saturates.
        if (number > (LONG_MAX - digit) / 10)
            return negative ? LONG_MIN : LONG_MAX;
        number = number * 10 + digit;
    }
    return negative ? -number : number;
}

// The list is never empty: a text without spaces is its own single word, which is why
// InflectingWord may call back(). Two spaces in a row yield an empty word between them that takes
// a number of its own. The words are views into `text`.
std::vector<std::u16string_view> Words(std::u16string_view text)
{
    std::vector<std::u16string_view> words;
    std::size_t start = 0;
    for (std::size_t space = text.find(u' '); space != std::u16string_view::npos; space = text.find(u' ', start)) {
        words.push_back(text.substr(start, space - start));
        start = space + 1;
    }
    words.push_back(text.substr(start));
    return words;
}

} // namespace

// For "take care of", the value "1" gives "take" and "2" gives "care"; an empty value reads as 0
// and gives "of", as does "5".
std::u16string InflectingWord(std::u16string_view translation, std::u16string_view value)
{
    const std::size_t first = translation.find_first_not_of(u' ');
    if (first == std::u16string_view::npos)
        return std::u16string(kAutomatic);
    // A character other than a space exists here, so find_last_not_of finds one too and the length
    // is at least 1.
    const std::u16string_view trimmed = translation.substr(first, translation.find_last_not_of(u' ') - first + 1);
    const std::vector<std::u16string_view> words = Words(trimmed);
    const long wanted = LeadingNumber(value);
    // The sign is tested before the cast, which would otherwise turn a negative number into a huge
    // one. The subtraction of 1 below relies on both tests.
    if (wanted <= 0 || static_cast<unsigned long>(wanted) > words.size())
        return std::u16string(words.back());
    return std::u16string(words[static_cast<std::size_t>(wanted) - 1]);
}

std::u16string SourceAttributeForUI(std::u16string_view sourcePartOfSpeech, std::u16string_view name,
                                    std::u16string_view value)
{
    return Shown(RuleOf(kSourceRules, kSourceFallback, sourcePartOfSpeech, name), u"", value);
}

std::u16string TranslationAttributeForUI(std::u16string_view translation, std::u16string_view translationPartOfSpeech,
                                         std::u16string_view name, std::u16string_view value)
{
    return Shown(RuleOf(kTranslationRules, kTranslationFallback, translationPartOfSpeech, name), translation, value);
}

} // namespace jaen
