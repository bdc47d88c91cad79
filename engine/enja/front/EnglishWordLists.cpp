/*
 * Tells whether a text stands in one of six fixed word lists. The five short UTF-16 lists are
 * scanned from the front, two of them ignoring case and three in exact case, while the long list
 * of common words is narrow text looked up in a hash set. Each test compares the whole text, and
 * no entry carries a closing period, so "fig" is found and "fig." is not. The only state is that
 * set, which is built once and then only read.
 */
#include "engine/enja/front/EnglishWordLists.h"

#include "platform/text/CaseFold.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>

namespace enja {

namespace {

// The size in each list's type has to change with its words: one word too many does not compile,
// and one too few leaves an empty entry at the end, which an empty text would match.
constexpr std::array<std::u16string_view, 13> kDivisionWords = {
    u"act", u"book", u"bk", u"chapter", u"chapt", u"chap", u"part", u"pt", u"section", u"sect", u"sec", u"volume", u"vol",
};

// Matched without regard to case, so the capitals here are only spelling: "JAN" and "jan" both
// match "Jan". Ordinary words match as well, such as "no", "sat", "sun" and "mar", and a caller
// cannot tell them from the abbreviations by this test alone.
constexpr std::array<std::u16string_view, 43> kNumberAbbreviations = {
    u"no",   u"nos", u"fig", u"figs", u"a.d",   u"b.c",  u"Op",   u"Dist", u"Rte", u"Vol", u"Sec",
    u"eq",   u"eqn", u"eqns", u"Jan", u"Feb",   u"Mar",  u"Apr",  u"Jun",  u"Jul", u"Aug", u"Sep",
    u"Sept", u"Oct", u"Nov", u"Dec",  u"Mon",   u"M",    u"Tues", u"Tue",  u"Tu",  u"Wed", u"W",
    u"Thurs", u"Thur", u"Thu", u"Th", u"Fri",   u"F",    u"Sat",  u"Sa",   u"Sun", u"Su",
};

// Matched in exact case, so each accepted spelling needs its own entry: "Mr" is found, "MR" and
// "mr" are not.
constexpr std::array<std::u16string_view, 8> kPersonTitles = {u"Mr", u"Mrs", u"Ms", u"Prof", u"Profs", u"P.S", u"vs", u"v"};
constexpr std::array<std::u16string_view, 6> kCompanyWords = {u"Co", u"Cos", u"Inc", u"Pty", u"Ltd", u"Corp"};
constexpr std::array<std::u16string_view, 5> kCompanyTitleWords = {u"International", u"Vice", u"Chairman", u"Chief",
                                                                   u"President"};

// Entries must be lower-case ASCII, because a lookup folds the text it is given and not the list;
// an entry with a capital could never be found.
constexpr std::array<std::string_view, 277> kCommonWords = {
    "the", "of", "to", "a", "and", "in", "that", "for", "is", "on", "it", "was", "he", "by", "with", "as", "at",
    "from", "be", "have", "an", "but", "are", "has", "his", "they", "will", "its", "were", "new", "would", "who",
    "not", "about", "this", "had", "or", "i", "their", "we", "which", "been", "more", "mr", "one", "other", "than",
    "up", "also", "two", "after", "some", "last", "when", "there", "people", "all", "if", "no", "out", "first",
    "she", "because", "can", "could", "over", "into", "only", "you", "most", "her", "may", "what", "three", "many",
    "so", "any", "now", "such", "before", "since", "under", "week", "say", "against", "down", "made", "during", "do",
    "those", "while", "just", "make", "much", "even", "like", "old", "through", "our", "off", "former", "still",
    "get", "where", "between", "long", "told", "don", "being", "today", "should", "high", "another", "back", "then",
    "next", "four", "five", "these", "how", "take", "did", "work", "part", "both", "very", "several", "among",
    "each", "think", "until", "use", "however", "my", "go", "help", "second", "big", "whether", "didn", "six",
    "yesterday", "early", "here", "good", "without", "too", "later", "might", "see", "less", "right", "few",
    "little", "number", "must", "know", "put", "far", "half", "come", "around", "never", "give", "show", "large",
    "move", "although", "doesn", "once", "near", "run", "mrs", "every", "seven", "away", "whose", "ms", "enough",
    "though", "within", "does", "isn", "again", "yet", "despite", "your", "great", "along", "find", "often", "eight",
    "almost", "certain", "something", "call", "toward", "really", "start", "wasn", "ever", "wouldn", "nine", "why",
    "soon", "am", "leave", "let", "nothing", "instead", "couldn", "behind", "across", "always", "begin", "try",
    "anything", "turn", "either", "aren", "together", "bad", "hasn", "bring", "sure", "tell", "below", "weren",
    "haven", "perhaps", "sometimes", "someone", "anyone", "ask", "miss", "thus", "beyond", "nor", "write",
    "everyone", "neither", "upon", "finally", "whom", "quite", "none", "except", "hadn", "maybe", "everybody",
    "mine", "nobody", "tomorrow", "yes", "shouldn", "therefore", "anybody", "somebody", "suddenly", "ten",
    "anywhere", "shall", "somewhere", "beneath", "nowhere", "towards", "ours", "theirs", "ain", "yours", "hers",
    "needn", "someplace", "anyhow", "mustn", "anyplace", "oughtn",
};

template <std::size_t N>
bool HoldsExactly(const std::array<std::u16string_view, N>& list, std::u16string_view text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

// Folds both sides during the comparison, so entries may be written in either case.
template <std::size_t N>
bool HoldsIgnoringCase(const std::array<std::u16string_view, N>& list, std::u16string_view text)
{
    return std::any_of(list.begin(), list.end(),
                       [text](std::u16string_view word) { return text::AsciiCompareNoCase(word, text) == 0; });
}

} // namespace

bool IsDivisionWord(std::u16string_view text) { return HoldsIgnoringCase(kDivisionWords, text); }
bool IsNumberAbbreviation(std::u16string_view text) { return HoldsIgnoringCase(kNumberAbbreviations, text); }
bool IsPersonTitle(std::u16string_view text) { return HoldsExactly(kPersonTitles, text); }
bool IsCompanyWord(std::u16string_view text) { return HoldsExactly(kCompanyWords, text); }
bool IsCompanyTitleWord(std::u16string_view text) { return HoldsExactly(kCompanyTitleWords, text); }

// The converted text lives until the call returns, which is long enough because the narrow test
// keeps no view of it.
bool IsCommonWord(std::u16string_view text) { return IsCommonNarrowWord(text::FromUtf16(text)); }

// Folds the text and then looks for it whole: "Didn" becomes "didn" and is found, while "didn't"
// is not an entry and fails.
bool IsCommonNarrowWord(std::string_view text)
{
    // Built on the first call and shared by later ones. The set holds views, not copies, which
    // stay valid because they point at string literals.
    static const std::unordered_set<std::string_view> words(kCommonWords.begin(), kCommonWords.end());
    // Every common word is ASCII, so folding the narrow text's ASCII letters is enough: a
    // text holding a two-byte character matches none either way.
    return words.count(text::AsciiToLower(text)) != 0;
}

} // namespace enja
