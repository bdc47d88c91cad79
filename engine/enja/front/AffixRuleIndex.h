// An index of an affix rule table that spares a word the rows that cannot match it: a
// prefix row only fits words that begin with its affix's first letter, a suffix row only
// words whose last letter fits its pattern's last character. In a table of one kind the
// rows are further split by the word's second letter (a prefix table) or the letter before
// its last (a suffix table) when that is a small ASCII letter, and words shorter than two
// are offered only the rows with affixes shorter than two. The rows an index offers are a
// superset of the matching ones, in table order; matching a row uses the lengths kept for
// its two sides.
#pragma once

#include "engine/enja/front/AffixTables.h"
#include "platform/text/CaseFold.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

// The longest stem a prefix rule makes, and the room a suffix rule's result has.
inline constexpr std::size_t kMaxPrefixStem = 80;
inline constexpr std::size_t kSuffixRuleBuffer = 160;

// The stem a rule gives a word; none when the rule does not match.
std::optional<std::string> MatchAffixRule(const AffixRule& rule, std::string_view word);

class AffixRuleIndex {
public:
    using Row = std::uint16_t;

    explicit AffixRuleIndex(std::span<const AffixRule> rules);

    std::span<const AffixRule> Rules() const { return rules_; }
    // The rows that may match the word, ascending.
    std::span<const Row> Candidates(std::string_view word) const
    {
        const std::size_t start = BucketOf(word) * kClasses + ClassOf(word);
        return std::span<const Row>(rows_).subspan(bucketStarts_[start], bucketStarts_[start + 1] - bucketStarts_[start]);
    }
    // The stem the row gives the word, as MatchAffixRule gives it.
    std::optional<std::string> Match(std::size_t row, std::string_view word) const;
    // The same stem written into stem, reusing its room: false when the row does not match,
    // and then stem's content is unspecified. The word may not be stem itself.
    bool MatchInto(std::size_t row, std::string_view word, std::string& stem) const;
    // A quick test that spares the matching of most candidate rows that cannot match: the
    // second letter of a prefix row's affix, or the pattern character before a suffix
    // row's last one, must fit the word. False only for rows that do not match.
    bool MayMatch(std::size_t row, std::string_view word) const
    {
        const SecondLetters& letters = secondLetters_[row];
        if (letters.any)
            return true;
        if (word.size() < 2)
            return false;
        return letters.Fits(rules_[row].prefix ? word[1] : word[word.size() - 2]);
    }
    // The first row after the given one that starts a group; the table's size when none.
    std::size_t NextGroupStart(std::size_t row) const { return nextGroupStart_[row]; }

private:
    // One bucket per byte value, and one more for the empty word.
    static constexpr std::size_t kBuckets = 257;
    // Each bucket is split by the word's second letter: one class per small ASCII letter,
    // one for words shorter than two, one for any other second letter (all the bucket's rows).
    static constexpr std::size_t kLetterClasses = 26;
    static constexpr std::size_t kShortWord = kLetterClasses;
    static constexpr std::size_t kOtherLetter = kLetterClasses + 1;
    static constexpr std::size_t kClasses = kLetterClasses + 2;

    // The bytes a row's second letter fits (the second byte of a prefix row's word, the
    // byte before the last of a suffix row's word); any word fits a row whose affix is
    // shorter than two.
    struct SecondLetters {
        bool any = false;
        std::array<std::uint64_t, 4> fitting{}; // a bit for each byte

        bool Fits(char c) const
        {
            const auto byte = static_cast<unsigned char>(c);
            return (fitting[byte / 64] >> (byte % 64) & 1) != 0;
        }
        void Add(char c)
        {
            const auto byte = static_cast<unsigned char>(c);
            fitting[byte / 64] |= std::uint64_t{1} << (byte % 64);
        }
    };
    static SecondLetters SecondLettersOf(const AffixRule& rule);

    struct Sides {
        std::string_view stemSide;
        std::string_view surfaceSide;
    };

    std::size_t BucketOf(std::string_view word) const
    {
        if (word.empty())
            return kBuckets - 1;
        return static_cast<unsigned char>(prefixes_ ? text::AsciiToLower(word.front()) : word.back());
    }
    std::size_t ClassOf(std::string_view word) const
    {
        if (!splitBySecondLetter_)
            return kOtherLetter;
        if (word.size() < 2)
            return kShortWord;
        const char second = prefixes_ ? word[1] : word[word.size() - 2];
        return second >= 'a' && second <= 'z' ? static_cast<std::size_t>(second - 'a') : kOtherLetter;
    }
    bool MayMatch(const Sides& sides, bool prefix, std::size_t bucket) const;
    bool FitsClass(std::size_t row, std::size_t letterClass) const;

    std::span<const AffixRule> rules_;
    std::vector<Sides> sides_;
    std::vector<SecondLetters> secondLetters_; // by row
    std::vector<std::size_t> nextGroupStart_;
    bool prefixes_ = false; // a table of prefix rows only
    bool splitBySecondLetter_ = false; // a table of one kind of rows
    std::vector<Row> rows_; // the buckets' rows, class by class, one bucket after the other
    std::vector<std::uint32_t> bucketStarts_; // kBuckets * kClasses + 1 offsets into rows_
};

// The index of a rule table: one built once for each built-in table, a new one otherwise.
std::shared_ptr<const AffixRuleIndex> IndexOfAffixRules(std::span<const AffixRule> rules);

} // namespace enja
