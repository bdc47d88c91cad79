// The sentence-end stage of the English-to-Japanese chains: the sentence ender with the
// rules of English text. It decides, token by token, whether a sentence ends at periods,
// question and exclamation marks, closing quotes and brackets, dashes and bullets,
// newlines (empty lines, short lines, label lines, list numbers) and separators, looking
// at the kinds and texts of the tokens around, at its built-in English word lists and at
// the seven word lists that the chain's dictionaries supply. Periods that close a heading
// label go to the chain's heading-period set.
#pragma once

#include "engine/enja/dict/WordLists.h"
#include "engine/enja/front/EnglishSentenceEnder.h"

#include <string>

namespace enja {

class EnglishSentenceEndFinder : public EnglishSentenceEnder {
public:
    // Changes in the user dictionaries reach the rules after this many sentences.
    static constexpr int kSentencesBetweenRefreshes = 100;

    EnglishSentenceEndFinder() = default;
    // Gives its composite back to the shared pool.
    ~EnglishSentenceEndFinder() override;
    EnglishSentenceEndFinder(const EnglishSentenceEndFinder&) = delete;
    EnglishSentenceEndFinder& operator=(const EnglishSentenceEndFinder&) = delete;

    // Copies the list and fetches the word lists from a composite of its dictionaries.
    void SetDictionaries(const std::vector<Dictionary_EX>& dictionaries) override;
    void SetNewlineEndsSentence(bool on) override { newlineEndsSentence_ = on; }
    // Fetches the word lists afresh from a composite of the dictionary list, one the
    // shared pool keeps when it has one, else a new one.
    void RefreshLookups();

protected:
    void FindNextSentence() override;
    // Closes a sentence that ended on anything but an end token with an "EndOfSentence".
    void EmitSentence(std::size_t e) override;
    bool IsSentenceEnd(std::size_t b, std::size_t& end) override;
    // A run of end tokens ends one sentence, at its last token.
    void NoteSentenceEnd(std::size_t& e) override;
    bool RecordHeadingPeriod(std::size_t i) override;

private:
    // The end rules, by the kind of the candidate token.
    bool EndsAtSeparator(std::size_t b, std::size_t& end);
    bool EndsAtNewline(std::size_t b, std::size_t& end);
    bool EndsAtDash(std::size_t b, std::size_t& end);
    bool EndsAtQuestionOrExclamation(std::size_t b);
    bool EndsAtClosingMark(std::size_t b);
    bool EndsAtPeriod(std::size_t i);
    bool PeriodRuleAfterWord(std::size_t i, std::size_t p1, std::size_t n1);
    // A "ContinueSentence" between the end and the next content token cancels the end.
    bool ContinueSentenceFollows(std::size_t x);

    bool CanEndHere(std::size_t i);
    bool LowerCaseClauseAfterWordPeriod(std::size_t i, std::size_t n1);
    bool KnowsWord(std::u16string_view text);
    bool EmptyLineAfter(std::size_t i);
    bool AfterLineBreak();
    bool IsShortLine(std::size_t b);
    bool IsLabelLine(std::size_t b);
    bool IsInsideIdiom(std::size_t i);
    bool MatchesIdiomAround(std::size_t i, std::u16string_view word, const IdiomItem& idiom);
    bool BracketUsesUpPeriod(std::size_t b);
    bool IsLetterLabel(std::size_t p1, std::size_t period);
    bool OpensLetterLabel(std::size_t j);

    // Token predicates; a token without text makes those that need text false.
    bool HasText(std::size_t i);
    std::u16string_view TextOrEmpty(std::size_t i);
    bool IsWhiteSpace(std::size_t i);
    bool IsWordWithText(std::size_t i, std::u16string_view text);
    bool DoubleSpaceAfter(std::size_t i);
    bool StartsLower(std::size_t i);
    bool StartsUpper(std::size_t i);
    bool StartsDigit(std::size_t i);
    bool IsOpeningMark(std::size_t i);
    bool IsPunctuationStart(std::size_t i);
    bool IsCommonWordToken(std::size_t i);
    bool IsInitials(std::size_t i);
    bool IsSingleCapital(std::size_t i);
    bool IsCannotEndWord(std::size_t i);
    bool CanUseUpPeriod(std::size_t i);
    bool IsLowerCaseWord(std::size_t i);
    bool IsDottedWord(std::size_t i);
    bool IsCapsWord(std::size_t i);
    bool StartsAsciiCapital(std::size_t i);
    bool CanBeginSentence(std::size_t i);
    bool IsListNumber(std::size_t i);
    bool ShortOrHasDigit(std::size_t i);
    bool IsDivisionWordToken(std::size_t i);
    // The texts of window tokens [from, to), white space as single blanks, trimmed.
    std::u16string JoinedText(std::size_t from, std::size_t to);

    struct Lookups {
        AlmightyIdiomInterface_* idioms = nullptr;
        CannotBeginSentInterface_* cannotBegin = nullptr;
        CannotEndSentInterface_* cannotEnd = nullptr;
        CannotBeginAndEndSentInterface_* cannotBeginAndEnd = nullptr;
        CanUseUpPeriodInterface_* canUseUpPeriod = nullptr;
        SingleWordsWithPeriodsInterface_* singleWordsWithPeriods = nullptr;
        LowerCaseWordsInterface_* lowerCaseWords = nullptr;
    };

    // Gives the composite, if there is one, back to the shared pool.
    void GiveBackComposite();

    std::vector<Dictionary_EX> dictionaries_;
    // Holds the dictionaries that the lookups belong to.
    std::optional<Dictionary_EX> composite_;
    Lookups lookups_;
    bool newlineEndsSentence_ = true;
    int sentencesSinceRefresh_ = 0;
};

// A composite over a rewriting dictionary for each dictionary of the list, in list order.
Dictionary_EX MakeCompositeDictionary(const std::vector<Dictionary_EX>& dictionaries);
// The analysis rules such a composite is made under, as the shared pool of composites
// tells them apart: the installed ones, none without dictionaries.
const void* CompositeRulesOf(const std::vector<Dictionary_EX>& dictionaries);

// Whether a sentence's tokens end with a terminal mark: after trailing "EOF",
// "EndOfSentence" and "SkippedSent" codes, a "Newline", "QuestionMark", "ExclamationMark"
// or "Period", or a closing quote or bracket right after one of the last three.
bool IsTerminalMarkEnd(const std::vector<framework::TokenCode>& codes);

} // namespace enja
