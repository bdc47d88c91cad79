/*
 * Sorts the rows of an affix rule table by the letters they can meet, so that a look-up need try
 * only the rows that may fit. The constructor lays the rows out bucket by bucket, by the outermost
 * letter of the affix and then by the class of the letter next to it. This is only a sieve: it may
 * let through a row that fails, but must not drop one that fits, and the match functions decide.
 * The index refers to the rule table, which must outlive it.
 */
#include "engine/enja/front/AffixRuleIndex.h"

#include "engine/enja/dict/Handles.h"
#include "engine/enja/dict/SuffixPattern.h"
#include "platform/text/CaseFold.h"

#include <algorithm>

namespace enja {

namespace {

bool IsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }

// Only the word is folded, so the prefix must be given in lower case. With an empty stem side and
// the prefix "un", "Unhappy" leaves "happy", which then takes over the capital and becomes
// "Happy". On false the stem may already have been overwritten.
bool MatchPrefixInto(std::string_view stemSide, std::string_view prefix, std::string_view word, std::string& stem)
{
    if (word.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (text::AsciiToLower(word[i]) != prefix[i])
            return false;
    }
    stem.assign(stemSide).append(word.substr(prefix.size()));
    if (stem.empty() || stem.size() > kMaxPrefixStem)
        return false;
    if (IsUpperAscii(word.front()) && stem.front() >= 'a' && stem.front() <= 'z')
        stem.front() = static_cast<char>(stem.front() - 'a' + 'A');
    return true;
}

bool MatchSidesInto(bool prefix, std::string_view stemSide, std::string_view surfaceSide, std::string_view word,
                    std::string& stem)
{
    const bool matched = prefix ? MatchPrefixInto(stemSide, surfaceSide, word, stem)
                                : MatchSuffixPatternInto(kSuffixRuleBuffer, word, stemSide, surfaceSide, 0, stem);
    return matched && stem.size() <= kMaxLookupBytes;
}

std::optional<std::string> MatchSides(bool prefix, std::string_view stemSide, std::string_view surfaceSide,
                                      std::string_view word)
{
    std::string stem;
    if (!MatchSidesInto(prefix, stemSide, surfaceSide, word, stem))
        return std::nullopt;
    return stem;
}

enum class TableKind { Prefixes, Suffixes, Mixed };

TableKind KindOf(std::span<const AffixRule> rules)
{
    // An empty table counts as one of prefixes, since 0 of 0 rows are prefixes.
    const auto prefixes = std::count_if(rules.begin(), rules.end(), [](const AffixRule& rule) { return rule.prefix; });
    if (prefixes == static_cast<std::ptrdiff_t>(rules.size()))
        return TableKind::Prefixes;
    return prefixes == 0 ? TableKind::Suffixes : TableKind::Mixed;
}

} // namespace

std::optional<std::string> MatchAffixRule(const AffixRule& rule, std::string_view word)
{
    return MatchSides(rule.prefix, rule.stemSide, rule.surfaceSide, word);
}

AffixRuleIndex::AffixRuleIndex(std::span<const AffixRule> rules)
    : rules_(rules), nextGroupStart_(rules.size(), rules.size())
{
    for (const AffixRule& rule : rules) {
        sides_.push_back({rule.stemSide, rule.surfaceSide});
        secondLetters_.push_back(SecondLettersOf(rule));
    }
    // Walks backwards so that each row can take over the answer of the row after it. With five
    // rows and groups starting at 0 and 3, the result is 3, 3, 3, 5, 5, where 5, the row count,
    // means that no group follows.
    for (std::size_t row = rules.size(); row-- > 1;)
        nextGroupStart_[row - 1] = rules[row].groupStart ? row : nextGroupStart_[row];
    const TableKind kind = KindOf(rules);
    prefixes_ = kind == TableKind::Prefixes;
    // A prefix rule is sorted by the word's first letter and a suffix rule by its last, so a mixed
    // table has no common key, and every bucket gets all its rows.
    splitBySecondLetter_ = kind != TableKind::Mixed;
    // The rows of a bucket are found once, then split by the letter classes.
    std::vector<Row> bucketRows;
    for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
        bucketRows.clear();
        for (std::size_t row = 0; row < rules.size(); ++row)
            if (kind == TableKind::Mixed || MayMatch(sides_[row], prefixes_, bucket))
                bucketRows.push_back(static_cast<Row>(row));
        for (std::size_t letterClass = 0; letterClass < kClasses; ++letterClass) {
            // Each pair of bucket and class notes where its rows start, and they end where the
            // next pair starts. Rows stay in table order within a pair.
            bucketStarts_.push_back(static_cast<std::uint32_t>(rows_.size()));
            for (const Row row : bucketRows)
                if (kind == TableKind::Mixed || FitsClass(row, letterClass))
                    rows_.push_back(row);
        }
    }
    // Closes the last pair, which has no next start to end at.
    bucketStarts_.push_back(static_cast<std::uint32_t>(rows_.size()));
}

bool AffixRuleIndex::FitsClass(std::size_t row, std::size_t letterClass) const
{
    const SecondLetters& letters = secondLetters_[row];
    // Affixes of fewer than two characters say nothing about a second letter and fit every class.
    // The class for other letters cannot be narrowed either, so it keeps all rows.
    if (letters.any || letterClass == kOtherLetter)
        return true;
    if (letterClass == kShortWord)
        return false;
    return letters.Fits(static_cast<char>('a' + letterClass));
}

bool AffixRuleIndex::MayMatch(const Sides& sides, bool prefix, std::size_t bucket) const
{
    const std::string_view affix = sides.surfaceSide;
    if (affix.empty())
        return true;
    // The last bucket stands for no letter, so only rows with an empty affix, let through above,
    // belong in it.
    if (bucket == kBuckets - 1)
        return false;
    const char letter = static_cast<char>(bucket);
    return prefix ? affix.front() == letter : FitsPatternCharacter(affix.back(), letter);
}

std::optional<std::string> AffixRuleIndex::Match(std::size_t row, std::string_view word) const
{
    return MatchSides(rules_[row].prefix, sides_[row].stemSide, sides_[row].surfaceSide, word);
}

AffixRuleIndex::SecondLetters AffixRuleIndex::SecondLettersOf(const AffixRule& rule)
{
    SecondLetters letters;
    const std::string_view affix = rule.surfaceSide;
    const char second = affix.size() < 2 ? '\0' : rule.prefix ? affix[1] : affix[affix.size() - 2];
    if (second == '\0') {
        letters.any = true;
        return letters;
    }
    // All byte values are tried because one pattern character can fit several letters, and a
    // prefix letter fits both its cases.
    for (unsigned byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        if (rule.prefix ? text::AsciiToLower(c) == second : FitsPatternCharacter(second, c))
            letters.Add(c);
    }
    return letters;
}

bool AffixRuleIndex::MatchInto(std::size_t row, std::string_view word, std::string& stem) const
{
    return MatchSidesInto(rules_[row].prefix, sides_[row].stemSide, sides_[row].surfaceSide, word, stem);
}

std::shared_ptr<const AffixRuleIndex> IndexOfAffixRules(std::span<const AffixRule> rules)
{
    // All three indexes are built on the first call and then shared. A table is recognised by its
    // address and size, not its contents, so an equal copy gets an index of its own, built anew on
    // each call.
    static const auto prefixes = std::make_shared<const AffixRuleIndex>(PrefixRules());
    static const auto suffixes = std::make_shared<const AffixRuleIndex>(SuffixRules());
    static const auto firstWords = std::make_shared<const AffixRuleIndex>(FirstWordRules());
    for (const auto* builtIn : {&prefixes, &suffixes, &firstWords}) {
        if ((*builtIn)->Rules().data() == rules.data() && (*builtIn)->Rules().size() == rules.size())
            return *builtIn;
    }
    return std::make_shared<const AffixRuleIndex>(rules);
}

} // namespace enja
