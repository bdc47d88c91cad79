// Turns the tokens of one sentence into its word list: one word per word or punctuation
// mark with the narrow text under which it is looked up (placeholder names for marks the
// dictionaries know by name) and its byte extent in the sentence's narrow text; then the
// normalisation passes split times, merge abbreviation periods, move a final mark out of
// quotes, flag capitals and acronyms, and record capital runs, a list label opening the
// sentence, hyphen compounds and colons written without spaces.
#pragma once

#include "engine/enja/core/sentence/SentenceSource.h"
#include "engine/enja/core/sentence/SentenceWord.h"
#include "engine/enja/dict/Handles.h"
#include "engine/framework/TokenCode.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace framework {
class TokenIdGenerator;
} // namespace framework

namespace enja {

class HeadingPeriodSet;

// The sentence's narrow text is longer than word extents can count.
class SentenceTextTooLong : public std::runtime_error {
public:
    SentenceTextTooLong() : std::runtime_error("the sentence's text is too long for word extents") {}
};

// Word extents are 16-bit: a sentence's narrow text may not pass this many bytes.
inline constexpr std::size_t kMaxSentenceTextBytes = 65535;

// The look-up text of a time suffix and its number part, when the text splits.
struct TimeSuffixSplit {
    std::string number;
    std::string_view suffix;
};
// Splits a time such as "5pm" into "5" and "p.m"; none when the text does not end in a
// time suffix right after a digit.
std::optional<TimeSuffixSplit> SplitTimeSuffix(std::string_view text);

// The first byte is an ASCII small letter and the text is no placeholder name.
bool IsLowerCaseLead(std::string_view text);

// Notes "zxjCOLON_NOSPACE" at each colon with no white space on either side.
void NoteColonsWithoutSpace(std::vector<WordInsertNote>& notes, const std::vector<SentenceWord>& words);

class SentencePreparer {
public:
    using Words = std::vector<SentenceWord>;
    using Tokens = std::vector<framework::TokenCode>;

    explicit SentencePreparer(framework::TokenIdGenerator& generator);

    void SetHeadingPeriods(const HeadingPeriodSet* periods) { headingPeriods_ = periods; }
    void SetDictionary(const Dictionary_EX& dictionary);

    bool IsGrammaticalFormWord(std::string_view text) const;
    bool IsLowerCaseWord(std::string_view text) const;
    // Whether the dictionary writes the word in lower case, itself or as a form derived
    // from a lower-case stem (Achieving from achieve).
    bool IsKnownInLowerCase(std::string_view text) const;

    // Fills the three empty lists from the sentence's tokens, which end with its end of
    // sentence, reading their narrow texts from the source. Throws SentenceTextTooLong when
    // the narrow text passes 65,535 bytes.
    void Prepare(Words& words, std::vector<WordSpanMark>& spans, std::vector<WordInsertNote>& notes,
                 const SentenceSource& source);

    // The passes, in the order Prepare runs them.
    void BuildWords(Words& words);
    void AppendFinalBreak(Words& words);
    static void SetPlaceholderText(SentenceWord& word);
    static void TrimTrailingTabs(Words& words);
    static void SplitTimeSuffixes(Words& words);
    void MergeAbbreviationPeriods(Words& words);
    void MoveFinalMarkOutOfQuotes(Words& words);
    void MarkCapitalsInLowerCaseContext(Words& words);
    static void MarkAcronyms(Words& words);
    void MarkCapitalRuns(Words& words, std::vector<WordSpanMark>& spans);
    // Marks the letter of a list label, a letter or a roman numeral: one that opens the
    // sentence followed by ")" or by a heading-label period, and one in parentheses
    // wherever it stands.
    void MarkListLabel(const Words& words, std::vector<WordSpanMark>& spans) const;
    void MarkHyphenCompounds(Words& words, const Tokens& tokens);

private:
    // The tokens of the sentence being prepared.
    const Tokens& SourceTokens() const { return source_->Tokens(); }
    std::u16string_view TextOf(framework::TokenCode code) const;
    bool HasText(framework::TokenCode code) const;
    // The bytes of the narrow text of the source's token i.
    std::size_t NarrowLength(std::size_t i) const;
    bool IsWhiteSpace(framework::TokenCode code) const;
    bool IsHeadingPeriod(framework::TokenCode code) const;
    // The first token after i of a content kind other than the blank ones; the list's
    // size when none.
    std::size_t NextSignificantToken(std::size_t i) const;
    // Adds the word of a run of periods from token i; answers the run's last period.
    std::size_t AddPeriodRun(Words& words, std::size_t i, std::size_t last, std::size_t& pos) const;
    void AddBlankWord(Words& words, std::size_t i, std::size_t pos) const;
    void MergePeriodIntoPreviousWord(Words& words, std::size_t i);
    bool IsOrdinaryWordBeforePeriod(std::string_view text) const;
    bool KnowsEitherCase(std::string_view text) const;
    // The word with its period is in the dictionary's lists of words a period belongs to.
    bool InAbbreviationLists(const std::string& withPeriod) const;
    bool IsNameRunConnector(framework::TokenCode code) const;

    framework::TokenIdGenerator& generator_;
    const SentenceSource* source_ = nullptr;
    const HeadingPeriodSet* headingPeriods_ = nullptr;
    std::optional<Dictionary_EX> dictionary_;
    GrammaticalFormWordsInterface_* grammaticalForms_ = nullptr;
    LowerCaseWordsInterface_* lowerCaseWords_ = nullptr;
};

// The next word after i that is no blank word; false on reaching an end of sentence or
// the list's end.
bool NextSignificantWord(const std::vector<SentenceWord>& words, std::size_t i, std::size_t& next);

// The sentence's opening word, on which its capital falls: the first word of letters that
// is no list label ("a.", "b)", "(iv)"), after any number, bracket or quote before it.
std::optional<std::size_t> OpeningWordOf(const std::vector<SentenceWord>& words);

} // namespace enja
