// The word lists that finding sentence ends and analysing English ask the dictionaries
// for: words that cannot begin or end a sentence, words after which a period also ends
// one, single words with periods, words written in lower case and grammatical-form words.
// Each list is a named interface of a dictionary; the lookup classes answer a list by
// looking the word up in the dictionary and testing the entries found.
#pragma once

#include "engine/enja/dict/Representations.h"

#include <string>
#include <string_view>
#include <vector>

namespace enja {

// The interface of one list; List tells the lists apart.
template <class List>
class WordListInterface : public virtual DictionaryInterface_ {
public:
    virtual bool Contains(const char* word) = 0;
};

// What each list's lookup counts: an entry found for the word, and whether the word's
// case matters (a lower-case word then takes its answer only from a lower-case headword).
struct CannotBeginSentList {
    static constexpr const char* kName = "CannotBeginSentInterface_";
    static bool Counts(const Entry_EX& entry); // some FinePOS has flag E
};
struct CannotEndSentList {
    static constexpr const char* kName = "CannotEndSentInterface_";
    static bool Counts(const Entry_EX& entry); // some FinePOS has flag F
};
struct CannotBeginAndEndSentList {
    static constexpr const char* kName = "CannotBeginAndEndSentInterface_";
    static bool Counts(const Entry_EX& entry); // some FinePOS has flag G
};
struct CanUseUpPeriodList {
    static constexpr const char* kName = "CanUseUpPeriodInterface_";
    static bool Counts(const Entry_EX& entry); // a period before any blank of the headword
};
struct SingleWordsWithPeriodsList {
    static constexpr const char* kName = "SingleWordsWithPeriodsInterface_";
    static bool Counts(const Entry_EX& entry); // a period, and no blank after leading ones
};
struct LowerCaseWordsList {
    static constexpr const char* kName = "LowerCaseWordsInterface_";
};
struct GrammaticalFormWordsList {
    static constexpr const char* kName = "GrammaticalFormWordsInterface_";
};

// Looks a word up and answers true at the first entry that counts; a word beginning with
// a lower-case letter counts only entries whose headword does too.
template <class List>
class FirstLetterLookup : public WordListInterface<List> {
public:
    explicit FirstLetterLookup(DictionaryRep_EX* dictionary) : dictionary_(dictionary) {}
    bool Contains(const char* word) override;

private:
    DictionaryRep_EX* dictionary_;
};

using CannotBeginSentInterface_Lookup = FirstLetterLookup<CannotBeginSentList>;
using CannotEndSentInterface_Lookup = FirstLetterLookup<CannotEndSentList>;
using CannotBeginAndEndSentInterface_Lookup = FirstLetterLookup<CannotBeginAndEndSentList>;
using CanUseUpPeriodInterface_Lookup = FirstLetterLookup<CanUseUpPeriodList>;
using SingleWordsWithPeriodsInterface_Lookup = FirstLetterLookup<SingleWordsWithPeriodsList>;

// Looks the word up lower-cased and answers whether some headword found begins with a
// lower-case letter.
class LowerCaseWordsInterface_Lookup : public LowerCaseWordsInterface_ {
public:
    explicit LowerCaseWordsInterface_Lookup(DictionaryRep_EX* dictionary) : dictionary_(dictionary) {}
    bool Contains(const char* word) override;

private:
    DictionaryRep_EX* dictionary_;
};

// Looks the word up as written and answers whether some entry found is a grammatical form.
class GrammaticalFormWordsInterface_Lookup : public GrammaticalFormWordsInterface_ {
public:
    explicit GrammaticalFormWordsInterface_Lookup(DictionaryRep_EX* dictionary) : dictionary_(dictionary) {}
    bool Contains(const char* word) override;

private:
    DictionaryRep_EX* dictionary_;
};

// The translation core's test of a grammatical-form entry: some FinePOS of the entry has
// a category (below 15000) whose name begins with "PREP", "ART" or "CONJ".
bool IsGrammaticalFormEntry(const Entry_EX& entry);
inline bool IsFunctionWordEntry(const Entry_EX& entry) { return IsGrammaticalFormEntry(entry); }

// One punctuation idiom: its text and value.
struct IdiomItem {
    std::string text;
    LONG value = 0;
};

// Idioms of the punctuation classes 0 to 7.
class AlmightyIdiomInterface_ : public virtual DictionaryInterface_ {
public:
    // The items of a class; they belong to the interface and live as long as the dictionary.
    virtual const std::vector<IdiomItem>* GetIdiomItems(int punctuationClass) = 0;

    // The items of the punctuation class of the text's first character; null, without
    // asking, for a character of no class.
    const std::vector<IdiomItem>* GetIdiomItemsForPunctuation(std::u16string_view text);

    // The punctuation class of a character: 0 period, 1 question mark, 2 exclamation mark,
    // 3 dash, 4 double quote, 5 single quote, 6 closing parenthesis, 7 closing bracket; -1
    // for any other.
    static int PunctuationClassOf(char16_t c);
};

extern template class FirstLetterLookup<CannotBeginSentList>;
extern template class FirstLetterLookup<CannotEndSentList>;
extern template class FirstLetterLookup<CannotBeginAndEndSentList>;
extern template class FirstLetterLookup<CanUseUpPeriodList>;
extern template class FirstLetterLookup<SingleWordsWithPeriodsList>;

} // namespace enja
