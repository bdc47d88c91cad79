/*
 * Works out inflected forms of an English word, and guesses its part of speech from its ending.
 * For a form, the dictionary's CF groups are asked first: the leader senses of the right class are
 * walked, their members filtered by a letter in the first sub-POS text, and the result fitted to
 * the word. The installed analysis rules take over when that gives nothing or disagrees about
 * blanks. The guess asks no dictionary: it runs through an ordered table of ending rules, so the
 * order of that table decides the answer.
 */
#include "engine/enja/dict/InflectionGuesses.h"

#include "engine/enja/dict/AnalysisRules.h"
#include "engine/enja/dict/EntryFeatures.h"
#include "engine/enja/dict/SuffixPattern.h"
#include "engine/enja/tables/NameTables.h"
#include "platform/text/CaseFold.h"

#include <array>
#include <vector>

namespace enja {

namespace {

enum class WordClass { None, Noun, Verb };

// Where the CF member of a form carries its letter in its first sub-part-of-speech text.
struct FormMark {
    WordClass wordClass = WordClass::None;
    char letter = '\0';
    std::size_t position = 0;
};

// Each mark has its own place in the text, so one member can serve several codes: with '2' at
// index 1 and 'D' at index 3 it answers both 5 and 8. A code not listed, such as 23, gets class
// None, which sends CreateInflectedForm straight to the spelling rules.
FormMark MarkOf(int code)
{
    switch (code) {
    case 3:
        return {WordClass::Noun, 'P', 0};
    case 5: case 10: case 15:
        return {WordClass::Verb, '2', 1};
    case 6: case 11: case 16:
        return {WordClass::Verb, 'S', 0};
    case 7: case 12: case 17:
        return {WordClass::Verb, 'G', 2};
    case 8: case 13: case 18:
        return {WordClass::Verb, 'D', 3};
    default:
        return {};
    }
}

// Only the first letter of the category name decides; a category without a name belongs to no
// class.
WordClass ClassOf(const FinePOS_EX& finePOS)
{
    const char* name = CategoryName(finePOS.GetSourcePOS());
    if (name == nullptr)
        return WordClass::None;
    if (*name == 'N')
        return WordClass::Noun;
    return *name == 'V' ? WordClass::Verb : WordClass::None;
}

bool IsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (text::AsciiToLower(a[i]) != text::AsciiToLower(b[i]))
            return false;
    }
    return true;
}

// A candidate taken for the word: its first letter must be the word's (go and eat aside
// for verbs), and takes the word's case.
std::optional<std::string> Fitted(std::string candidate, std::string_view word, WordClass wordClass)
{
    // The forms of these two verbs may start with another letter, as "went" for "go"; for other
    // words a changed first letter means the candidate is refused. Both texts must be non-empty
    // here, since front() is read; InflectFromDictionary checks that beforehand.
    const bool irregularVerb = wordClass == WordClass::Verb && (EqualsNoCase(word, "go") || EqualsNoCase(word, "eat"));
    if (!irregularVerb && text::AsciiToLower(candidate.front()) != text::AsciiToLower(word.front()))
        return std::nullopt;
    // Only the first letter is changed, so "Go" with "went" gives "Went" and the rest keeps the
    // dictionary's case.
    if (IsUpperAscii(word.front()) != IsUpperAscii(candidate.front())) {
        const char lower = text::AsciiToLower(candidate.front());
        candidate.front() = IsUpperAscii(word.front()) && lower >= 'a' && lower <= 'z'
            ? static_cast<char>(lower - 'a' + 'A')
            : lower;
    }
    return candidate;
}

struct SuffixGuessRule {
    std::string_view pattern;
    std::string_view replacement;
    // kGuess bits: 12 stands for noun or verb, 15 for all four classes.
    WORD mask;
    // When set, the ending alone proves nothing: the base must also end in a derivational suffix
    // that shares a bit with the mask.
    bool check;
};

// The first rule that yields a class wins, so order matters. "ings" stands before "s", and "eed"
// before the unchecked "ed" rules, which would otherwise take a word such as "seed" for a verb
// form.
constexpr SuffixGuessRule kSuffixGuessRules[] = {
    {"", "", 15, true},       {"ings", "ing", 4, false}, {"ies", "y", 12, true},   {"es", "", 12, true},
    {"s", "", 12, true},      {"ing", "e", 8, true},     {"VWCing", "VWC", 8, false}, {"VCing", "VCe", 8, false},
    {"ing", "", 8, false},    {"ed", "e", 8, true},      {"eed", "eed", 4, false}, {"ied", "y", 8, false},
    {"VCed", "VCe", 8, false}, {"ed", "", 8, false},
};

struct DerivationalSuffix {
    std::string_view suffix;
    WORD mask;
};

constexpr DerivationalSuffix kDerivationalSuffixes[] = {
    {"ic", 1},    {"rd", 4},     {"ance", 4},  {"ence", 4}, {"sce", 8},   {"duce", 8},  {"like", 1},   {"able", 1},
    {"ible", 1},  {"scope", 4},  {"wise", 2},  {"yte", 4},  {"esque", 1}, {"ize", 8},   {"ish", 1},    {"al", 1},
    {"iform", 1}, {"asm", 4},    {"ism", 4},   {"osm", 4},  {"mycin", 4}, {"ion", 4},   {"tron", 4},   {"worn", 1},
    {"ship", 4},  {"meter", 4},  {"izer", 4},  {"itis", 4}, {"less", 1},  {"ness", 4},  {"ous", 1},    {"ment", 4},
    {"est", 1},   {"ist", 4},    {"most", 1},  {"efy", 8},  {"ify", 8},   {"ogy", 4},   {"phy", 4},    {"pathy", 4},
    {"ly", 2},    {"metry", 4},  {"ity", 4},
};

// The room a guessed base form has, its NUL included.
constexpr std::size_t kGuessBuffer = 81;

} // namespace

bool StartsWithA(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

// Both parts are needed, because a locator is a place that only its own entry's representation
// interprets.
bool SameFinePOS(const FinePOS_EX& a, const FinePOS_EX& b)
{
    return a.GetEntry().IsSameEntry(b.GetEntry()) && a.GetLocator() == b.GetLocator();
}

std::string InflectFromFinePOS(const FinePOS_EX& finePOS, int code, std::string_view word)
{
    const FormMark mark = MarkOf(code);
    std::vector<std::string> candidates;
    for (auto it = finePOS.GetCFMembers(); !it.AtEnd(); it.Advance()) {
        // Kept in a local because the view taken next points into it.
        const SourceSubPOS texts = it.Current().GetSourceSubPOS();
        const std::string_view first = texts.Text(0);
        // The length test comes first, as the text may be too short to hold the mark.
        if (first.size() > mark.position && first[mark.position] == mark.letter)
            candidates.push_back(it.Current().GetEntry().GetHeadword());
    }
    if (candidates.empty())
        return {};
    // A lone candidate is returned as stored, without comparing it to the word.
    if (candidates.size() == 1)
        return candidates.front();
    // Among several, the first that extends the word is preferred, and the word's own spelling is
    // kept: "Dive" with "dove" and "dived" gives "Dived".
    for (const auto& candidate : candidates) {
        if (candidate.size() >= word.size() && EqualsNoCase(std::string_view(candidate).substr(0, word.size()), word))
            return std::string(word) + candidate.substr(word.size());
    }
    const std::string* longest = &candidates.front();
    for (const auto& candidate : candidates) {
        if (candidate.size() > longest->size())
            longest = &candidate;
    }
    // With no such candidate the longest is taken, the earlier one on a tie, but only if it is
    // longer than the word; a four-letter word with only four-letter candidates gets an empty
    // result.
    return word.size() >= longest->size() ? std::string() : *longest;
}

std::string InflectFromDictionary(std::string_view word, int code, const Dictionary_EX& dictionary)
{
    const FormMark mark = MarkOf(code);
    if (word.empty() || mark.wordClass == WordClass::None)
        return {};
    std::string best;
    int bestWeight = -32768;
    for (auto entries = dictionary.LookupByText(word); !entries.AtEnd(); entries.Advance()) {
        for (auto senses = entries.Current().GetFinePOSes(); !senses.AtEnd(); senses.Advance()) {
            const FinePOS_EX finePOS = senses.Current();
            // Only leaders are tried, since the irregular forms hang on them as members.
            if (!SameFinePOS(finePOS, finePOS.GetCFLeader()) || ClassOf(finePOS) != mark.wordClass)
                continue;
            std::string candidate = InflectFromFinePOS(finePOS, code, word);
            const int weight = finePOS.GetFinePOSWeight();
            // The strict comparison keeps the first of equally weighted senses.
            if (candidate.empty() || weight <= bestWeight)
                continue;
            if (auto fitted = Fitted(std::move(candidate), word, mark.wordClass)) {
                best = std::move(*fitted);
                // Raised only once a candidate has been fitted, so a refused form of a heavy sense
                // does not shut out a lighter one.
                bestWeight = weight;
            }
        }
    }
    return best;
}

std::string CreateInflectedForm(std::string_view word, int code, const Dictionary_EX& dictionary)
{
    const std::string fromDictionary = InflectFromDictionary(word, code, dictionary);
    const bool wordHasBlank = word.find(' ') != std::string_view::npos;
    const bool formHasBlank = fromDictionary.find(' ') != std::string::npos;
    // A form must agree with the word on having a blank: "gave" for "give up" has lost a part, so
    // the rules inflect the whole text instead.
    if (fromDictionary.empty() || wordHasBlank != formHasBlank)
        return InstalledAnalysisRules().InflectByRule(word, code);
    return fromDictionary;
}

POSGuess GuessPOSForWord(std::string_view word)
{
    for (const auto& rule : kSuffixGuessRules) {
        const auto base = MatchSuffixPattern(kGuessBuffer, word, rule.replacement, rule.pattern, 0);
        if (!base)
            continue;
        WORD mask = rule.check ? 0 : rule.mask;
        // Runs only for checked rules and stops at the first suffix that shares a bit. For
        // "cities" the "ies" rule gives "city", whose "ity" has mask 4; 4 & 12 leaves noun. A
        // suffix with no common bit, such as "able" under mask 12, is passed over.
        for (std::size_t i = 0; rule.check && mask == 0 && i < std::size(kDerivationalSuffixes); ++i) {
            const auto& suffix = kDerivationalSuffixes[i];
            if ((suffix.mask & rule.mask) != 0 && EndsWithA(*base, suffix.suffix))
                mask = suffix.mask & rule.mask;
        }
        // A pattern that matched without confirming a class does not end the search; later rules
        // still get their turn.
        if (mask == 0)
            continue;
        POSGuess guess{mask, std::nullopt};
        if (*base != word)
            guess.baseForm = *base;
        return guess;
    }
    return {};
}

} // namespace enja
