/*
 * Answers word-list questions by looking a word up in a dictionary and testing the entries found,
 * and sorts punctuation characters into idiom classes. SomeEntry and SomeFinePOS carry the
 * searches and stop at the first hit; the Counts functions supply the test for each list.
 * FirstLetterLookup adds the rule on the word's case, while the lower-case and grammatical-form
 * lookups use tests of their own.
 */
#include "engine/enja/dict/WordLists.h"

#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/tables/GrammarTables.h"

#include <string_view>

namespace enja {

namespace {

// Only ASCII a to z count, so a word that begins with a double-byte character is not lower case.
bool StartsLowerCase(std::string_view text) { return !text.empty() && text.front() >= 'a' && text.front() <= 'z'; }

template <class Test>
bool SomeFinePOS(const Entry_EX& entry, Test test)
{
    for (auto it = entry.GetFinePOSes(); !it.AtEnd(); it.Advance()) {
        if (test(it.Current()))
            return true;
    }
    return false;
}

template <class Test>
bool SomeEntry(const Dictionary_EX& dictionary, std::string_view word, Test test)
{
    for (auto it = dictionary.LookupByText(word); !it.AtEnd(); it.Advance()) {
        if (test(it.Current()))
            return true;
    }
    return false;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

} // namespace

bool CannotBeginSentList::Counts(const Entry_EX& entry)
{
    return SomeFinePOS(entry, [](const FinePOS_EX& f) { return f.GetFinePOSFlagE(); });
}

bool CannotEndSentList::Counts(const Entry_EX& entry)
{
    return SomeFinePOS(entry, [](const FinePOS_EX& f) { return f.GetFinePOSFlagF(); });
}

bool CannotBeginAndEndSentList::Counts(const Entry_EX& entry)
{
    return SomeFinePOS(entry, [](const FinePOS_EX& f) { return f.GetFinePOSFlagG(); });
}

bool CanUseUpPeriodList::Counts(const Entry_EX& entry)
{
    const std::string headword = entry.GetHeadword();
    const auto period = headword.find('.');
    const auto blank = headword.find(' ');
    // "Mr." counts, having no blank at all; "a b.c" does not, because its blank comes before the
    // period.
    return period != std::string::npos && (blank == std::string::npos || period < blank);
}

bool SingleWordsWithPeriodsList::Counts(const Entry_EX& entry)
{
    const std::string headword = entry.GetHeadword();
    if (headword.find('.') == std::string::npos)
        return false;
    // Leading blanks are skipped before the search for a separating one: " e.g." counts, "St.
    // Paul" does not.
    const auto start = headword.find_first_not_of(' ');
    return start == std::string::npos || headword.find(' ', start) == std::string::npos;
}

template <class List>
bool FirstLetterLookup<List>::Contains(const char* word)
{
    const Dictionary_EX dictionary(dictionary_);
    // Text look-ups can find headwords of another case, so the case is checked here: "polish" is
    // not answered by the entry "Polish", while "Polish" may be answered by either.
    const bool lowerCaseWord = StartsLowerCase(word);
    return SomeEntry(dictionary, word, [lowerCaseWord](const Entry_EX& entry) {
        return List::Counts(entry) && (!lowerCaseWord || StartsLowerCase(entry.GetHeadword()));
    });
}

// Contains is defined in this file only, and the header declares these instantiations extern; a
// further list needs its line in both places to link.
template class FirstLetterLookup<CannotBeginSentList>;
template class FirstLetterLookup<CannotEndSentList>;
template class FirstLetterLookup<CannotBeginAndEndSentList>;
template class FirstLetterLookup<CanUseUpPeriodList>;
template class FirstLetterLookup<SingleWordsWithPeriodsList>;

bool LowerCaseWordsInterface_Lookup::Contains(const char* word)
{
    const Dictionary_EX dictionary(dictionary_);
    // The word's own case is discarded, so the case of the headwords found decides alone.
    return SomeEntry(dictionary, MakeLowerA(word),
                     [](const Entry_EX& entry) { return StartsLowerCase(entry.GetHeadword()); });
}

bool GrammaticalFormWordsInterface_Lookup::Contains(const char* word)
{
    const Dictionary_EX dictionary(dictionary_);
    return SomeEntry(dictionary, word, IsGrammaticalFormEntry);
}

bool IsGrammaticalFormEntry(const Entry_EX& entry)
{
    return SomeFinePOS(entry, [](const FinePOS_EX& f) {
        const char* name = GrammarTables().CategoryName(f.GetSourcePOS());
        // These are prefix tests, so longer category names that begin this way count as well; a
        // category without a name does not.
        return name && (StartsWith(name, "PREP") || StartsWith(name, "ART") || StartsWith(name, "CONJ"));
    });
}

const std::vector<IdiomItem>* AlmightyIdiomInterface_::GetIdiomItemsForPunctuation(std::u16string_view text)
{
    // front() needs a non-empty text, so empty text is given the class of no punctuation.
    const int punctuationClass = text.empty() ? -1 : PunctuationClassOf(text.front());
    return punctuationClass < 0 ? nullptr : GetIdiomItems(punctuationClass);
}

int AlmightyIdiomInterface_::PunctuationClassOf(char16_t c)
{
    switch (c) {
    case u'.': case 0xFF0E:
        return 0;
    case u'?': case 0xFF1F:
        return 1;
    case u'!': case 0xFF01:
        return 2;
    // The bullets U+2022 and U+2023 share the class of the dashes.
    case u'-': case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2022:
    case 0x2023: case 0xFF0D:
        return 3;
    // Opening and closing quotes share a class, whereas of parentheses and brackets only the
    // closing ones have one.
    case u'"': case 0x201C: case 0x201D: case 0xFF02:
        return 4;
    case u'\'': case 0x02BC: case 0x2018: case 0x2019: case 0xFF07: case 0xFF40:
        return 5;
    case u')': case 0xFF09:
        return 6;
    case u']': case 0xFF3D:
        return 7;
    default:
        return -1;
    }
}

} // namespace enja
