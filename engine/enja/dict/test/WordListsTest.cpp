/*
 * Checks the word lists by filling a temporary dictionary with headwords, flags and categories,
 * putting list lookups over its representation and asking them for words. The fixture gives each
 * test a fresh dictionary, and the lists read it at the time of the question, so some tests add
 * entries between two questions to the same list. Later tests use dictionaries that override
 * GetInterface to see what the typed getters make of a named interface, and what a composite gives
 * when one or two of its members offer it. An idiom interface that records its calls shows which
 * punctuation reaches it.
 */
#include "engine/enja/dict/WordLists.h"

#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/dict/TemporaryDictionary.h"
#include "engine/enja/dict/test/TypedInterfaces.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace enja;

// A temporary dictionary of headwords, each with one FinePOS of a category and flags.
class WordListsTest : public ::testing::Test {
protected:
    // Gives back the new FinePOS so that a test can set its flags. A second call with the same
    // headword adds a further FinePOS for that word. The default category, 22, is a noun, which
    // the grammatical form list does not take.
    FinePOS_EX Add(const char* headword, WORD category = 22)
    {
        const FinePOS_EX finePOS = dictionary_.AddEntry(headword).AddFinePOS();
        finePOS.SetSourcePOS(category);
        return finePOS;
    }

    // The lists are built on this plain pointer, so they must not be used after dictionary_ is
    // gone.
    DictionaryRep_EX* Rep() const { return dictionary_.GetRep(); }

    Dictionary_EX dictionary_ = Dictionary_EX::NewTemporaryDictionary();
};

// Case counts in one direction: the entry "May" answers "May" and "MAY", but not "may", which
// needs an entry in lower case. The list exists before "may" is added and still finds it, so an
// earlier miss must not be remembered.
TEST_F(WordListsTest, ALowerCaseWordTakesNoAnswerFromACapitalisedEntry)
{
    Add("May").SetFinePOSFlagE(true);
    CannotBeginSentInterface_Lookup list(Rep());
    EXPECT_FALSE(list.Contains("may"));
    EXPECT_TRUE(list.Contains("May"));
    EXPECT_TRUE(list.Contains("MAY"));
    Add("may").SetFinePOSFlagE(true);
    EXPECT_TRUE(list.Contains("may"));
}

// Flag E goes with the cannot-begin list, F with cannot-end and G with the list for both.
TEST_F(WordListsTest, FlagListsTestTheirFlag)
{
    // The flags sit on two different FinePOSes of "so", G on the first and F on the second. A list
    // that looked at only one of them would fail one of the expectations below, and E, set on
    // neither, must give no match.
    const FinePOS_EX word = Add("so");
    Add("so").SetFinePOSFlagF(true);
    word.SetFinePOSFlagG(true);
    CannotBeginSentInterface_Lookup cannotBegin(Rep());
    CannotEndSentInterface_Lookup cannotEnd(Rep());
    CannotBeginAndEndSentInterface_Lookup cannotBeginAndEnd(Rep());
    EXPECT_FALSE(cannotBegin.Contains("so"));
    EXPECT_TRUE(cannotEnd.Contains("so"));
    EXPECT_TRUE(cannotBeginAndEnd.Contains("so"));
    EXPECT_FALSE(cannotEnd.Contains("sew"));
}

// The two period lists judge the shape of a headword that the dictionary holds, and each space in
// these headwords matters.
TEST_F(WordListsTest, HeadwordsWithPeriods)
{
    for (const char* headword : {"etc.", "Mr. Smith", "a.m. x", "fig 1.", " e.g.", "e.g. ", "et al."})
        Add(headword);
    CanUseUpPeriodInterface_Lookup canUseUp(Rep());
    SingleWordsWithPeriodsInterface_Lookup single(Rep());
    // The first list wants a period just before the first space, or at the end when there is no
    // space: "Mr. Smith" passes, "fig 1." has a "g" there, and " e.g." has nothing before its
    // space. The second wants a period at the end and no space after the first character, so "
    // e.g." passes while "e.g. " and "et al." do not.
    const struct {
        const char* word;
        bool canUseUp;
        bool single;
    } cases[] = {
        {"etc.", true, true},  {"Mr. Smith", true, false}, {"a.m. x", true, false}, {"fig 1.", false, false},
        {" e.g.", false, true}, {"e.g. ", true, false},     {"et al.", false, false}, {"none", false, false},
    };
    for (const auto& [word, expectUseUp, expectSingle] : cases) {
        EXPECT_EQ(canUseUp.Contains(word), expectUseUp) << word;
        EXPECT_EQ(single.Contains(word), expectSingle) << word;
    }
}

// The word is lower-cased before the search, so "APPLE" is looked for as "apple". The entry
// "Apple" alone does not satisfy that; once "apple" is added, both spellings of the question
// succeed.
TEST_F(WordListsTest, LowerCaseWordsLookTheWordUpLowerCased)
{
    Add("Apple");
    LowerCaseWordsInterface_Lookup list(Rep());
    EXPECT_FALSE(list.Contains("APPLE"));
    Add("apple");
    EXPECT_TRUE(list.Contains("APPLE"));
    EXPECT_TRUE(list.Contains("Apple"));
    EXPECT_FALSE(list.Contains("pear"));
}

// Having an entry is not enough: "table" is found but is a noun, so the list refuses it. "The" is
// answered by the entry "the".
TEST_F(WordListsTest, GrammaticalFormsAreEntriesOfFunctionWordCategories)
{
    Add("in", 31);      // PREP
    Add("the", 8);      // ART
    Add("and", 198);    // CONJ
    Add("table", 22);   // N
    Add("odd", 20000);  // a phrase code names nothing
    GrammaticalFormWordsInterface_Lookup list(Rep());
    EXPECT_TRUE(list.Contains("in"));
    EXPECT_TRUE(list.Contains("The"));
    EXPECT_TRUE(list.Contains("and"));
    EXPECT_FALSE(list.Contains("table"));
    EXPECT_FALSE(list.Contains("odd"));
    // The rule for a single entry is also checked directly, without a list.
    EXPECT_TRUE(IsFunctionWordEntry(dictionary_.LookupByText("in").Current()));
}

// The word has 257 bytes: 256 letters and a period. It is given all that these lists look for,
// namely a function word category, flags E and F, lower-case letters and a final period without
// spaces, so only its length can be the reason for the refusals.
TEST_F(WordListsTest, AWordLongerThan255BytesIsInNoList)
{
    const std::string longWord = std::string(256, 'a') + ".";
    const FinePOS_EX finePOS = Add(longWord.c_str(), 31);
    finePOS.SetFinePOSFlagE(true);
    finePOS.SetFinePOSFlagF(true);
    EXPECT_FALSE(CannotBeginSentInterface_Lookup(Rep()).Contains(longWord.c_str()));
    EXPECT_FALSE(CannotEndSentInterface_Lookup(Rep()).Contains(longWord.c_str()));
    EXPECT_FALSE(CanUseUpPeriodInterface_Lookup(Rep()).Contains(longWord.c_str()));
    EXPECT_FALSE(SingleWordsWithPeriodsInterface_Lookup(Rep()).Contains(longWord.c_str()));
    EXPECT_FALSE(LowerCaseWordsInterface_Lookup(Rep()).Contains(longWord.c_str()));
    EXPECT_FALSE(GrammaticalFormWordsInterface_Lookup(Rep()).Contains(longWord.c_str()));
}

// A temporary dictionary that offers the cannot-begin list, made over itself, under the
// names of that list and of the lower-case list.
class ListingDictionary : public DictionaryRep_EX_Temporary {
public:
    // The lower-case name gives an object of the wrong type on purpose, so that a typed getter
    // which trusted the name alone would be caught. Other names go to the base class.
    DictionaryInterface_* GetInterface(const char* name) override
    {
        if (std::strcmp(name, "CannotBeginSentInterface_") == 0 || std::strcmp(name, "LowerCaseWordsInterface_") == 0)
            return &cannotBegin_;
        return DictionaryRep_EX_Temporary::GetInterface(name);
    }

private:
    // The base class is complete before this member is built, so the list can be handed the
    // dictionary it belongs to.
    CannotBeginSentInterface_Lookup cannotBegin_{this};
};

// A plain temporary dictionary offers none of these interfaces, and each typed getter must then
// answer null. The listing dictionary shows the two other outcomes: a matching type is converted
// and usable, a different type gives null.
TEST(WordListGetters, ConvertTheNamedInterfaceOrAnswerNull)
{
    const Dictionary_EX temporary = Dictionary_EX::NewTemporaryDictionary();
    EXPECT_EQ(temporary.GetCannotBeginSentInterface(), nullptr);
    EXPECT_EQ(temporary.GetCannotEndSentInterface(), nullptr);
    EXPECT_EQ(temporary.GetCannotBeginAndEndSentInterface(), nullptr);
    EXPECT_EQ(temporary.GetCanUseUpPeriodInterface(), nullptr);
    EXPECT_EQ(temporary.GetSingleWordsWithPeriodsInterface(), nullptr);
    EXPECT_EQ(temporary.GetLowerCaseWordsInterface(), nullptr);
    EXPECT_EQ(temporary.GetGrammaticalFormWordsInterface(), nullptr);
    EXPECT_EQ(temporary.GetAlmightyIdiomInterface(), nullptr);

    const Dictionary_EX listing(new ListingDictionary);
    listing.AddEntry("However").AddFinePOS().SetFinePOSFlagE(true);
    ASSERT_NE(listing.GetCannotBeginSentInterface(), nullptr);
    EXPECT_TRUE(listing.GetCannotBeginSentInterface()->Contains("However"));
    EXPECT_EQ(listing.GetLowerCaseWordsInterface(), nullptr); // an interface of another type
    EXPECT_NE(listing.GetLearningInterface(true), nullptr);
}

// An idiom interface that records the classes it is asked for.
class RecordingIdioms : public AlmightyIdiomInterface_ {
public:
    // Gives the same vector for every class, so a test can recognise the answer by its address and
    // read the classes from asked.
    const std::vector<IdiomItem>* GetIdiomItems(int punctuationClass) override
    {
        asked.push_back(punctuationClass);
        return &items;
    }
    std::vector<int> asked;
    std::vector<IdiomItem> items = {{"Mr.", 1}};
};

// ASCII, full-width and typographic forms of a mark share one class. Opening brackets, the comma
// and letters have none and give -1, as does 0x2016, although its neighbour 0x2015 is in class 3.
TEST(AlmightyIdiomInterface, MapsPunctuationToItsClass)
{
    const struct {
        char16_t c;
        int punctuationClass;
    } cases[] = {
        {u'.', 0},    {0xFF0E, 0}, {u'?', 1},    {0xFF1F, 1}, {u'!', 2},    {0xFF01, 2}, {u'-', 3},
        {0x2010, 3},  {0x2015, 3}, {0x2022, 3},  {0x2023, 3}, {0xFF0D, 3},  {u'"', 4},   {0x201C, 4},
        {0x201D, 4},  {0xFF02, 4}, {u'\'', 5},   {0x02BC, 5}, {0x2018, 5},  {0x2019, 5}, {0xFF07, 5},
        {0xFF40, 5},  {u')', 6},   {0xFF09, 6},  {u']', 7},   {0xFF3D, 7},  {u',', -1},  {0x2016, -1},
        {u'(', -1},   {u'a', -1},
    };
    for (const auto& [c, punctuationClass] : cases)
        EXPECT_EQ(AlmightyIdiomInterface_::PunctuationClassOf(c), punctuationClass) << int(c);

    // Only the first character decides: the closing quote 0x201D gives class 4 whatever follows
    // it. A comma or an empty text must give null without a call to GetIdiomItems, which is why
    // asked ends up holding just the 4.
    RecordingIdioms idioms;
    EXPECT_EQ(idioms.GetIdiomItemsForPunctuation(u"\u201Dquoted"), &idioms.items);
    EXPECT_EQ(idioms.GetIdiomItemsForPunctuation(u", and"), nullptr);
    EXPECT_EQ(idioms.GetIdiomItemsForPunctuation(u""), nullptr);
    EXPECT_EQ(idioms.asked, (std::vector<int>{4}));
}

// A temporary dictionary that offers the cannot-begin list and an idiom interface under
// their own names.
class OfferingDictionary : public DictionaryRep_EX_Temporary {
public:
    DictionaryInterface_* GetInterface(const char* name) override
    {
        if (std::strcmp(name, CannotBeginSentList::kName) == 0)
            return &cannotBegin;
        if (std::strcmp(name, "AlmightyIdiomInterface_") == 0)
            return &idioms;
        return DictionaryRep_EX_Temporary::GetInterface(name);
    }

    // Public, so that the composite tests can compare addresses with what the getters return.
    CannotBeginSentInterface_Lookup cannotBegin{this};
    RecordingIdioms idioms;
};

// With a single member offering a list, the composite passes on that very object instead of
// building one over it. A list no member offers stays null.
TEST(CompositeWordLists, AListOneMemberOffersIsThatMembersOwn)
{
    auto* offering = new OfferingDictionary;
    const Dictionary_EX composite = NewComposite({Dictionary_EX::NewTemporaryDictionary(), Dictionary_EX(offering)});
    EXPECT_EQ(composite.GetCannotBeginSentInterface(), &offering->cannotBegin);
    EXPECT_EQ(composite.GetAlmightyIdiomInterface(), &offering->idioms);
    EXPECT_EQ(composite.GetCannotEndSentInterface(), nullptr);
    EXPECT_EQ(composite.GetLowerCaseWordsInterface(), nullptr);
    EXPECT_EQ(test::TypedInterfacesUnlikeTheirNames(composite, true), "");
    EXPECT_EQ(test::TypedInterfacesUnlikeTheirNames(composite, false), "");
}

// With two members offering the list, the composite must answer with an object of its own that
// searches both.
TEST(CompositeWordLists, AListTwoMembersOfferIsTheCompositesOverAllOfThem)
{
    // The composite keeps the list it makes, so each order gets a new composite; otherwise the
    // second round would only see what the first had left behind.
    for (const bool typedFirst : {true, false}) {
        auto* first = new OfferingDictionary;
        auto* second = new OfferingDictionary;
        const Dictionary_EX secondHandle(second);
        // Only the second member holds "Moreover", so finding it proves that the search goes past
        // the first; "However" is in neither.
        secondHandle.AddEntry("Moreover").AddFinePOS().SetFinePOSFlagE(true);
        const Dictionary_EX composite = NewComposite({Dictionary_EX(first), secondHandle});
        EXPECT_EQ(test::TypedInterfacesUnlikeTheirNames(composite, typedFirst), "");
        CannotBeginSentInterface_* list = composite.GetCannotBeginSentInterface();
        ASSERT_NE(list, nullptr);
        EXPECT_NE(list, &first->cannotBegin);
        EXPECT_NE(list, &second->cannotBegin);
        EXPECT_EQ(composite.GetCannotBeginSentInterface(), list); // kept
        EXPECT_TRUE(list->Contains("Moreover"));                  // found in the second member
        EXPECT_FALSE(list->Contains("However"));
        // The idiom interface is the first member's.
        EXPECT_EQ(composite.GetAlmightyIdiomInterface(), &first->idioms);
    }
}

} // namespace
