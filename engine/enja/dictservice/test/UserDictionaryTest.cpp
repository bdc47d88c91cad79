// The engine's view of a user dictionary over a shared file object: entries made from
// records, look-ups, iterators, learning and the interfaces it offers by name.
#include "engine/enja/dictservice/InflectedForms.h"
#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/dictservice/test/BrowsingEntryFixtures.h"
#include "engine/enja/dictservice/test/DictServiceFixtures.h"
#include "engine/enja/userdict/DictionaryRep_EX_50UserDict.h"
#include "engine/enja/userdict/EntryRep_EX_50UserDict.h"
#include "engine/enja/userdict/UDBrowsingAndEditingInterface.h"
#include "engine/enja/userdict/UserDictionaryIterators.h"
#include "engine/enja/dict/LearningInterface.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

using test::MakeEntry;
using test::Noun;

class Recorder : public MaybeAnyLongerCallback {
public:
    // One call stands for any number of longer keys: the look-up of "New" below makes calls 1
    // although both "New York" and "Newton" go on from it.
    void MaybeAnyLonger() override { ++calls; }
    int calls = 0;
};

// The iterator is taken by value and walked to its end, so a look-up can be passed in directly. A
// look-up that finds nothing gives an empty vector.
std::vector<std::string> Headwords(ForwardIterator<Entry_EX> it)
{
    std::vector<std::string> words;
    for (; !it.AtEnd(); it.Advance())
        words.push_back(it.Current().GetHeadword());
    return words;
}

// The cast to a reference throws std::bad_cast for an entry that is not a user dictionary's, so a
// wrong kind of entry fails the test instead of giving a false number. Forms count from 0: a
// noun's plural is 1, and a verb's past, participle, -s and -ing forms are 1 to 4.
int FormOf(const Entry_EX& entry) { return dynamic_cast<EntryRep_EX_50UserDict&>(*entry.GetRep()).FormIndex(); }

// Takes the first FinePOS without asking AtEnd, so the entry must have one. ParaphraseOf relies on
// the same for the first paraphrase.
FinePOS_EX FinePOSOf(const Entry_EX& entry) { return entry.GetFinePOSes().Current(); }
Paraphrase_EX ParaphraseOf(const Entry_EX& entry) { return FinePOSOf(entry).GetParaphrases().Current(); }

class UserDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both pointers are to the one file object: object_ is what a dictionary is made over,
        // file_ is the interface through which the tests change and read records behind that
        // dictionary.
        object_ = OpenSharedUDFile(path_, 0);
        object_->QueryInterface(IID_IUDFile, file_.ReleaseAndGetVoidAddress());
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The test then goes on
    // without the record, so the message names the form that was refused.
    void Add(const UDEntryInOSS_EX& entry)
    {
        ASSERT_EQ(file_->AddEntry(test::Group(entry).Get(), nullptr), S_OK) << text::ToUtf8(entry.form[0]);
    }

    // Each call makes another dictionary over the same file object, so a word added later through
    // file_ is there for dictionaries made earlier too.
    Dictionary_EX Dictionary(bool writable = true) { return NewUserDictionary(object_.Get(), writable); }

    // The stored learning fields of a record's form, read through the file object.
    std::pair<LONG, LONG> Stored(const char16_t* headword, LONG form)
    {
        // Goes round the learning interface on purpose: the tests compare what that interface
        // reports with what the record itself holds. The headword must exist, since the iterator's
        // current record is used without a check for the end.
        com::ComPtr<IUDEntryBidirectionalIterator> at;
        file_->FindEntries(com::Bstr(headword).Get(), at.ReleaseAndGetAddressOf());
        com::ComPtr<IUDEntryGroup> record = FileIteratorCurrent(*at);
        LONG value = 0, flags = 0;
        record->get_LearningCount(form, &value);
        record->get_InflectionFlags(form, &flags);
        return {value, flags};
    }

    // The order of the members matters: path_ is built from folder_, and destruction runs
    // backwards, so file_ and object_ are released before the folder object goes.
    TempFolder folder_;
    std::filesystem::path path_ = folder_ / "user.WQUEJ";
    com::ComPtr<IDispatch> object_;
    com::ComPtr<IUDFile> file_;
};

TEST(UDHeadwordFromForm, LeavesOutTheGrammarsTrailingWords)
{
    struct Case {
        UDPOSDescriptor descriptor;
        const char* form;
        const char* headword;
    };
    // The pattern number says how many words at the end belong to the grammar. For verbs here, 2
    // and 3 take off one word and 4 takes off two, so "put up with" gives "put", while 7 keeps
    // "give up" whole. Adjectives have their pattern in the last field, where 2 cuts "fond of" and
    // 1 does not. A form with no word to spare, "look", stays as it is, and " after" leaves an
    // empty headword.
    const Case cases[] = {
        {{kUDVerb, 0, 2}, "look after", "look"},     {{kUDVerb, 0, 4}, "put up with", "put"},
        {{kUDVerb, 0, 2}, "look", "look"},           {{kUDVerb, 0, 7}, "give up", "give up"},
        {{kUDVerb, 0, 3}, "give up", "give"},        {{kUDAdjective, 0, 0, 0, 2}, "fond of", "fond"},
        {{kUDAdjective, 0, 0, 0, 1}, "fond of", "fond of"}, {{kUDVerb, 0, 2}, " after", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UDHeadwordFromForm(c.form, c.descriptor), c.headword) << c.form;
}

TEST_F(UserDictionaryTest, EntriesOfARecordFormAGroup)
{
    Add(Noun(u"book", u"books"));
    // The base form is left empty so that the record's first filled form is form 1, "ran".
    UDEntryInOSS_EX verb = test::IntransitiveVerb({u"", u"ran", u"run", u"runs", u"running"});
    Add(verb);
    Dictionary_EX dictionary = Dictionary();
    std::vector<Entry_EX> books;
    for (auto it = dictionary.LookupByText("books"); !it.AtEnd(); it.Advance())
        books.push_back(it.Current());
    ASSERT_EQ(books.size(), 1u);
    Entry_EX plural = books[0];
    EXPECT_EQ(FormOf(plural), 1);
    std::vector<int> members;
    // The members are the filled forms of the one record, in form order, whichever form the
    // look-up came in by: "books" is form 1 and still lists 0 and 1.
    for (auto it = FinePOSOf(plural).GetCFMembers(); !it.AtEnd(); it.Advance())
        members.push_back(FormOf(it.Current().GetEntry()));
    EXPECT_EQ(members, (std::vector<int>{0, 1}));
    EXPECT_EQ(FormOf(FinePOSOf(plural).GetCFLeader().GetEntry()), 0);
    // Being the same entry is a matter of the record, not of the form: form 1 and its leader, form
    // 0, count as the same.
    EXPECT_TRUE(plural.IsSameEntry(FinePOSOf(plural).GetCFLeader().GetEntry()));

    Entry_EX ran = dictionary.LookupByText("ran").Current();
    // The leader is the first form that is filled, not always form 0. With an empty base form,
    // "ran" leads its own group.
    EXPECT_EQ(FormOf(FinePOSOf(ran).GetCFLeader().GetEntry()), 1);
}

// The dictionary is made writable here and still refuses: words are changed through the file
// object, not through the engine's entries. Changes to an entry and the adding of an entry throw
// different exceptions, and the last check shows that the refused translation left nothing behind.
TEST_F(UserDictionaryTest, EntriesRefuseEveryChange)
{
    Add(Noun(u"book"));
    Dictionary_EX dictionary = Dictionary();
    Entry_EX book = dictionary.LookupByText("book").Current();
    EXPECT_THROW(ParaphraseOf(book).SetTranslation("x"), NotSupportedOnReadOnlyDictionary);
    EXPECT_THROW(book.AddFinePOS(), NotSupportedOnReadOnlyDictionary);
    EXPECT_THROW(dictionary.AddEntry("pen"), NotSupportedOnDictionary);
    EXPECT_EQ(ParaphraseOf(book).GetTranslationInflection(), "\x96\x7B");
}

TEST_F(UserDictionaryTest, InterfacesByName)
{
    Dictionary_EX dictionary = Dictionary();
    EXPECT_EQ(dictionary.GetInterface("CannotBeginSentInterface_"), nullptr);
    // Learning is offered only once it has been switched on, so this null must be checked before
    // SetUserDictionaryLearning below.
    EXPECT_EQ(dictionary.GetInterface("DictionaryLearningInterface"), nullptr);
    DictionaryInterface_* browsing = dictionary.GetInterface("UDBrowsingAndEditingInterface");
    ASSERT_NE(browsing, nullptr);
    EXPECT_EQ(dictionary.GetInterface("UDBrowsingAndEditingInterface"), browsing);
    for (const char* absent : {"CannotEndSentInterface_", "CannotBeginAndEndSentInterface_",
                               "GrammaticalFormWordsInterface_", "AlmightyIdiomInterface_"})
        EXPECT_EQ(dictionary.GetInterface(absent), nullptr) << absent;
    LowerCaseWordsInterface_* lowerCase = dictionary.GetLowerCaseWordsInterface();
    ASSERT_NE(lowerCase, nullptr);
    EXPECT_EQ(dictionary.GetLowerCaseWordsInterface(), lowerCase) << "asked twice, the same list";
    EXPECT_NE(dictionary.GetCanUseUpPeriodInterface(), nullptr);
    EXPECT_NE(dictionary.GetSingleWordsWithPeriodsInterface(), nullptr);
    SetUserDictionaryLearning(dictionary, true);
    EXPECT_NE(dictionary.GetLearningInterface(true), nullptr);
    // A dictionary made as not writable gives no learning interface, even while the writable one
    // over the same file does.
    EXPECT_EQ(Dictionary(false).GetLearningInterface(true), nullptr);

    Add(Noun(u"book"));
    auto* info = dynamic_cast<MiscelaneousDictionaryInfoInterface_*>(
        dictionary.GetInterface("MiscelaneousDictionaryInfoInterface"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetNumberOfEntries(), 1u);
    // The size is compared with the file on disk, so the word added just above must have been
    // written by the time Add returns.
    EXPECT_EQ(info->GetFileSize(), std::filesystem::file_size(path_));
    EXPECT_TRUE(info->IsModifiable());
}

TEST_F(UserDictionaryTest, WordListsAnswerFromTheUsersEntries)
{
    // One word for each case of the lists: lower case with a period, a capital with a period, two
    // words with a period inside, and plain words in lower case and with a capital.
    for (const char16_t* word : {u"misc.", u"Corp.", u"approx. value", u"sushi", u"Tokyo"})
        Add(Noun(word));
    Dictionary_EX dictionary = Dictionary();
    CanUseUpPeriodInterface_* period = dictionary.GetCanUseUpPeriodInterface();
    SingleWordsWithPeriodsInterface_* single = dictionary.GetSingleWordsWithPeriodsInterface();
    LowerCaseWordsInterface_* lowerCase = dictionary.GetLowerCaseWordsInterface();
    // Each word with what the lists of periods, of single words with periods and of
    // lower-case words answer for it.
    const struct {
        const char* word;
        bool period;
        bool single;
        bool lowerCase;
    } cases[] = {
        {"misc.", true, true, true},
        {"Misc.", true, true, true},
        {"Corp.", true, true, false},
        {"corp.", false, false, false},
        {"approx. value", true, false, true},
        {"sushi", false, false, true},
        {"SUSHI", false, false, true},
        {"Tokyo", false, false, false},
        {"viz.", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(period->Contains(c.word), c.period) << c.word;
        EXPECT_EQ(single->Contains(c.word), c.single) << c.word;
        EXPECT_EQ(lowerCase->Contains(c.word), c.lowerCase) << c.word;
    }
}

TEST_F(UserDictionaryTest, BrowsingInterfaceGivesTheRecordAndTheFile)
{
    Add(test::IntransitiveVerb({u"run", u"ran", u"run", u"runs", u"running"}));
    Dictionary_EX dictionary = Dictionary();
    auto* browsing =
        dynamic_cast<UDBrowsingAndEditingInterface_*>(dictionary.GetInterface("UDBrowsingAndEditingInterface"));
    ASSERT_NE(browsing, nullptr);
    Entry_EX runs = dictionary.LookupByText("runs").Current();
    std::vector<IUDEntryGroup*> records;
    for (auto it = FinePOSOf(runs).GetCFMembers(); !it.AtEnd(); it.Advance()) {
        // GetEntryRecord hands over a reference that the caller must release. The pointers are
        // kept only to be compared, and are not used to reach the record after the Release.
        IUDEntryGroup* record = browsing->GetEntryRecord(ParaphraseOf(it.Current().GetEntry()));
        records.push_back(record);
        record->Release();
    }
    // There are five members although "run" is spelled the same in forms 0 and 2: equal spellings
    // are not merged, and all five lead back to one record.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0], records[3]);
    com::ComPtr<IDispatch> file;
    // Attach takes over the reference GetFile returns without adding another, so it is released
    // exactly once.
    file.Attach(browsing->GetFile());
    EXPECT_EQ(file, object_);
}

// A user's verb and adjective conjugate as a dictionary entry of the same Japanese does:
// their translation is the internal notation of the word and their pattern that of the
// form the word was analysed into, whether the user chose the past form or left it to the
// analysis.
TEST_F(UserDictionaryTest, TranslationsOfVerbsAndAdjectivesConjugateByTheirPattern)
{
    UDEntryInOSS_EX write = MakeEntry(kUDVerb, 1, {u"write", u"wrote", u"written", u"writes", u"writing"}, "書く");
    write.translationInflection = test::Japanese("書いた");
    write.postposition[0] = test::Japanese("を");
    Add(write);
    Add(MakeEntry(kUDVerb, 5, {u"swim", u"swam", u"swum", u"swims", u"swimming"}, "泳ぐ"));
    Add(MakeEntry(kUDAdjective, 1, {u"red"}, "赤い"));
    Dictionary_EX dictionary = Dictionary();
    struct Case {
        const char* headword;
        const char* notation;
        const char* pattern;
        std::vector<std::pair<std::u16string_view, std::u16string_view>> forms;
    };
    // The notation keeps the written stem in braces, then the consonant that the pattern works on,
    // then the place of the ending. From "{書}k-" with VCk the past is 書いた, while the g of "{泳}g-"
    // gives the voiced 泳いだ. The adjective has no consonant to change. The plain negatives are
    // stems that stop before their last い, as in 書かな and 赤くな.
    const Case cases[] = {
        {"write",
         "{書}k-",
         "VCk",
         {{u"Verb Base Form", u"書く"},
          {u"Verb Present", u"書く"},
          {u"Past", u"書いた"},
          {u"Verb Negative", u"書かな"},
          {u"Verb TE Form", u"書いて"}}},
        {"swim", "{泳}g-", "VCg", {{u"Past", u"泳いだ"}, {u"Verb TE Form", u"泳いで"}, {u"Verb Negative", u"泳がな"}}},
        {"red",
         "{赤}-",
         "ADJ",
         {{u"Adjective Base Form", u"赤い"},
          {u"Adjective Present", u"赤い"},
          {u"Adjective Past", u"赤かった"},
          {u"Adjective Negative", u"赤くな"},
          {u"Adjective Past Negative", u"赤くありません"}}},
    };
    for (const Case& c : cases) {
        const Paraphrase_EX paraphrase = ParaphraseOf(dictionary.LookupByText(c.headword).Current());
        // Translations are held in Shift-JIS, so the UTF-8 text of the table is converted before
        // it is compared.
        EXPECT_EQ(paraphrase.GetTranslation(), test::Sjis(text::FromUtf8(c.notation))) << c.headword;
        EXPECT_EQ(paraphrase.GetTranslationInflectionPattern(), test::PatternOf(c.pattern)) << c.headword;
        for (const auto& [inflection, form] : c.forms)
            EXPECT_EQ(TranslationInflectionText(paraphrase, inflection), form)
                << c.headword << ' ' << text::ToUtf8(inflection);
    }
}

TEST_F(UserDictionaryTest, LookupByTextFindsHeadwordsInCapitals)
{
    // The record is stored as "look after", but pattern 2 gives "after" to the grammar, so the
    // entry's headword and its look-up key are both "look". That is why the full form finds
    // nothing at the end of the test.
    UDEntryInOSS_EX lookAfter = MakeEntry(kUDVerb, 2, {u"look after"}, "世話する");
    lookAfter.postposition = {test::Japanese("を"), test::Japanese("に")};
    Add(lookAfter);
    Dictionary_EX dictionary = Dictionary();
    std::vector<Entry_EX> found;
    for (auto it = dictionary.LookupByText("LOOK"); !it.AtEnd(); it.Advance())
        found.push_back(it.Current());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(FormOf(found[0]), 0);
    EXPECT_EQ(found[0].GetHeadword(), "look");
    // The two postpositions fill the note in their order: を becomes the wo:Acc phrase and に the
    // ni:PostP phrase. The word "after" itself is not in the note, only a PREP element; the next
    // test finds the word in the source sub-POS.
    EXPECT_EQ(ParaphraseOf(found[0]).GetParaphraseNote(),
              "(NP* :+wo:Acc) (?ADVP*) (NP* :+ni:PostP) (PREP :=DEL03)");
    EXPECT_TRUE(Headwords(dictionary.LookupByText("look after")).empty());
}

TEST_F(UserDictionaryTest, SubPartsOfSpeechTakeWordsOfTheForm)
{
    // The capital in "Look after" must not matter: the entry is looked up as "look" below.
    UDEntryInOSS_EX lookAfter = MakeEntry(kUDVerb, 2, {u"Look after"}, "世話する");
    lookAfter.postposition = {test::Japanese("を"), test::Japanese("に")};
    UDEntryInOSS_EX putUpWith = MakeEntry(kUDVerb, 4, {u"put up with"}, "我慢する");
    putUpWith.postposition = lookAfter.postposition;
    Add(lookAfter);
    Add(putUpWith);
    Add(Noun(u"book"));
    Dictionary_EX dictionary = Dictionary();
    SourceSubPOS look = FinePOSOf(dictionary.LookupByText("look").Current()).GetSourceSubPOS();
    EXPECT_EQ(look.Text(1), "after");
    // The texts are made on asking, not kept in memory: there are no views of them.
    EXPECT_EQ(FinePOSOf(dictionary.LookupByText("look").Current()).GetSourceSubPOSViews(), std::nullopt);
    // With two words taken off the form, they fill texts 1 and 2 in the order they are written, so
    // "put up with" gives "up" and then "with".
    SourceSubPOS put = FinePOSOf(dictionary.LookupByText("put").Current()).GetSourceSubPOS();
    EXPECT_EQ(put.Text(1), "up");
    EXPECT_EQ(put.Text(2), "with");
    FinePOS_EX book = FinePOSOf(dictionary.LookupByText("book").Current());
    EXPECT_EQ(book.GetSourcePOS(), 22);
    EXPECT_EQ(book.GetFinePOSWeight(), -455);
}

TEST_F(UserDictionaryTest, LongerKeysAreAnnouncedAndMissesRemembered)
{
    Add(Noun(u"New York"));
    Add(Noun(u"Newton"));
    Dictionary_EX dictionary = Dictionary();
    Recorder recorder;
    EXPECT_TRUE(Headwords(dictionary.LookupByText("New", &recorder)).empty());
    // "New" is no headword itself, but two keys go on from it, and the callback is called once for
    // the look-up, not once for each key.
    EXPECT_EQ(recorder.calls, 1);

    // Nothing begins with "Xq", so nothing longer is announced, and "Xqz" can only miss as well.
    // The count therefore stays at 1 from the look-up of "New".
    EXPECT_TRUE(Headwords(dictionary.LookupByText("Xq", &recorder)).empty());
    EXPECT_TRUE(Headwords(dictionary.LookupByText("Xqz", &recorder)).empty());
    EXPECT_EQ(recorder.calls, 1);
}

TEST_F(UserDictionaryTest, AWordAddedAfterAMissIsFoundByTheNextLookup)
{
    Add(Noun(u"cat"));
    Dictionary_EX dictionary = Dictionary();
    // After this miss the dictionary may take every key beginning with "Xq" as absent. Adding
    // "Xqz" to the file must undo that, or the word would stay hidden from the dictionary made
    // before it.
    EXPECT_TRUE(Headwords(dictionary.LookupByText("Xq")).empty());
    Add(Noun(u"Xqz"));
    EXPECT_EQ(Headwords(dictionary.LookupByText("Xqz")), (std::vector<std::string>{"Xqz"}));
}

TEST_F(UserDictionaryTest, PrefixLookupMeetsARecordOncePerKey)
{
    Add(test::IntransitiveVerb({u"run", u"ran", u"run", u"runs", u"running"}));
    std::vector<int> forms;
    // The dictionary is a temporary that is gone once the loop starts, so the iterator has to work
    // without it.
    for (auto it = Dictionary().LookupByPrefix("ru"); !it.AtEnd(); it.Advance())
        forms.push_back(FormOf(it.Current()));
    // Four forms begin with "ru": 0, 2, 3 and 4, "ran" being left out. Each of them is a key that
    // leads to the record, and each time all four fitting forms are given, which makes 4 times 4
    // entries.
    EXPECT_EQ(forms, (std::vector<int>{0, 2, 3, 4, 0, 2, 3, 4, 0, 2, 3, 4, 0, 2, 3, 4}));
    EXPECT_TRUE(Headwords(Dictionary().LookupByPrefix("zz")).empty());
}

TEST_F(UserDictionaryTest, EntryIteratorWalksFormsAndRecordsBothWays)
{
    // Forms 2 and 4 are empty and must be stepped over in both directions, so the verb gives three
    // entries and not five.
    Add(test::IntransitiveVerb({u"go", u"went", u"", u"goes", u""}));
    Add(Noun(u"house"));
    Dictionary_EX dictionary = Dictionary();
    std::vector<std::string> forward;
    auto it = dictionary.Begin();
    EXPECT_TRUE(it.AtBegin());
    // Stepping back from the beginning throws an HRESULT, so a backward walk has to ask AtBegin
    // first, as the loop below does.
    EXPECT_THROW(it.Previous(), HRESULT);
    for (; !it.AtEnd(); it.Next())
        forward.push_back(it.Current().GetHeadword());
    EXPECT_EQ(forward, (std::vector<std::string>{"go", "went", "goes", "house"}));
    EXPECT_TRUE(it.Equals(dictionary.End()));
    std::vector<std::string> backward;
    while (!it.AtBegin()) {
        it.Previous();
        backward.push_back(it.Current().GetHeadword());
    }
    EXPECT_EQ(backward, (std::vector<std::string>{"house", "goes", "went", "go"}));
}

TEST_F(UserDictionaryTest, InOrderInterfacePagesByRecord)
{
    // The words are added out of order on purpose. The interface numbers the records by headword:
    // apple 0, fig 1, pear 2.
    for (const char16_t* word : {u"pear", u"apple", u"fig"})
        Add(Noun(word));
    Dictionary_EX dictionary = Dictionary();
    auto* inOrder =
        dynamic_cast<InOrderDictionaryIteratorInterface_*>(dictionary.GetInterface("InOrderDictionaryIteratorInterface"));
    ASSERT_NE(inOrder, nullptr);
    EXPECT_EQ(inOrder->GetCount(), 3);
    auto fig = inOrder->IteratorAt(1);
    EXPECT_EQ(fig.Current().GetHeadword(), "fig");
    EXPECT_EQ(inOrder->IndexOf(fig), 1);
    auto found = inOrder->Find(dictionary.LookupByText("pear").Current());
    EXPECT_EQ(inOrder->IndexOf(found), 2);
    EXPECT_TRUE(inOrder->End().AtEnd());
    auto other = dictionary.Begin();
    // Only iterators of this interface have an index. One from the dictionary's own Begin is of
    // another type and is refused with std::bad_cast.
    EXPECT_THROW(inOrder->IndexOf(other), std::bad_cast);
}

// The change serial follows the file: a word added moves it, a look-up does not.
TEST_F(UserDictionaryTest, ChangeSerialMovesWithTheFile)
{
    Add(Noun(u"cat"));
    const Dictionary_EX dictionary = Dictionary();
    const std::optional<std::uint64_t> before = dictionary.GetRep()->ChangeSerial();
    // An empty serial would equal another empty one, and the comparison after the look-up would
    // then hold without showing anything.
    ASSERT_TRUE(before.has_value());
    EXPECT_FALSE(dictionary.LookupByText("cat").AtEnd());
    EXPECT_EQ(dictionary.GetRep()->ChangeSerial(), before);
    Add(Noun(u"dog"));
    EXPECT_NE(dictionary.GetRep()->ChangeSerial(), before);
}

class LearningTest : public UserDictionaryTest {
protected:
    void SetUp() override
    {
        // The base fixture must come first: Add and Dictionary need the file it opens. Learning is
        // switched on before the interface is asked for, since it would be null otherwise.
        UserDictionaryTest::SetUp();
        Add(Noun(u"book", u"books"));
        dictionary_ = Dictionary();
        SetUserDictionaryLearning(*dictionary_, true);
        learning_ = dictionary_->GetLearningInterface(true);
        entry_ = dictionary_->LookupByText("book").Current();
    }

    float Learned()
    {
        // The value starts at 99, outside what the tests expect, so a call that leaves it
        // untouched shows. The call is expected to succeed even with nothing learned, and gives 0
        // then; HasLearnedValue is what tells the two apart.
        float value = 99;
        EXPECT_TRUE(learning_->GetLearnedValue(FinePOSOf(*entry_), ParaphraseOf(*entry_), &value));
        return value;
    }

    std::optional<Dictionary_EX> dictionary_;
    // Not owned, and taken from dictionary_: when that is replaced, the interface must be fetched
    // again.
    DictionaryLearningInterface_* learning_ = nullptr;
    std::optional<Entry_EX> entry_;
};

TEST_F(LearningTest, WeightsAreStoredInTheRecord)
{
    struct Case {
        float set;
        LONG stored;
        float read;
    };
    // Weights are stored as whole numbers of 2048ths. 0.5 becomes 1024; 0.3 would be 614.4 and is
    // cut to 614, which reads back as 614 / 2048 = 0.2998046875.
    const Case cases[] = {{0.5f, 1024, 0.5f}, {-1.0f, -2048, -1.0f}, {0.3f, 614, 0.2998046875f}};
    for (const Case& c : cases) {
        learning_->SetLearnedValue(FinePOSOf(*entry_), ParaphraseOf(*entry_), c.set);
        EXPECT_EQ(Stored(u"book", 0), (std::pair<LONG, LONG>{c.stored, 0xB}));
        EXPECT_FLOAT_EQ(Learned(), c.read);
    }
    learning_->ForgetLearnedValue(FinePOSOf(*entry_), ParaphraseOf(*entry_));
    // Forgetting one value clears the number but leaves the flags as they were, while
    // ForgetAllLearnedValues, tested below, clears both.
    EXPECT_EQ(Stored(u"book", 0), (std::pair<LONG, LONG>{0, 0xB}));
    EXPECT_FALSE(learning_->HasLearnedValue(FinePOSOf(*entry_), ParaphraseOf(*entry_)));
}

TEST_F(LearningTest, LearnedValueMovesTheChangeSerial)
{
    const std::optional<std::uint64_t> before = dictionary_->GetRep()->ChangeSerial();
    learning_->SetLearnedValue(FinePOSOf(*entry_), ParaphraseOf(*entry_), 0.5f);
    // A learned value is written into the file's record, so it moves the serial as an added word
    // does.
    EXPECT_NE(dictionary_->GetRep()->ChangeSerial(), before);
}

TEST_F(LearningTest, UseCountsNudgeTowardsOne)
{
    struct Case {
        LONG count;
        float weight;
    };
    // Here the stored number is a count of uses, not a weight in 2048ths. The results fit 1 -
    // 0.9975^n: 0.0025 after one use and about 0.2214 after 100. At 250 the value is the same as
    // at 100, so heavy use cannot push it on towards 1.
    for (const Case& c : {Case{1, 0.0025f}, Case{100, 0.22141f}, Case{250, 0.22141f}, Case{0, 0.0f}}) {
        UDEntryInOSS_EX counted = Noun(u"book", u"books");
        counted.weight[0] = c.count;
        com::ComPtr<IUDEntryBidirectionalIterator> at;
        // The record to replace is named by the plain noun in every round, although from the
        // second round on the stored one has a count. The count therefore plays no part in finding
        // it.
        ASSERT_EQ(file_->ReplaceEntry(test::Group(Noun(u"book", u"books")).Get(), test::Group(counted).Get(),
                                      at.ReleaseAndGetAddressOf()),
                  S_OK);
        // The entry was made from the record just replaced, so it is looked up again before its
        // value is read.
        entry_ = dictionary_->LookupByText("book").Current();
        EXPECT_NEAR(Learned(), c.weight, 1e-4) << c.count;
        EXPECT_EQ(learning_->HasLearnedValue(FinePOSOf(*entry_), ParaphraseOf(*entry_)), c.count != 0);
    }
}

TEST_F(LearningTest, ForgettingAllClearsEveryForm)
{
    UDEntryInOSS_EX learned = Noun(u"pen", u"pens");
    // The two forms hold both kinds of learning: form 0 a plain use count without flags, form 1 a
    // number with the flags that a set weight gets. Forgetting all must clear numbers and flags
    // alike, in this record and in the one learned through the interface.
    learned.weight = {3, 4, 0, 0, 0};
    learned.flags = {0, 0xB, 0, 0, 0};
    Add(learned);
    learning_->SetLearnedValue(FinePOSOf(*entry_), ParaphraseOf(*entry_), 0.25f);
    learning_->ForgetAllLearnedValues();
    for (const char16_t* word : {u"book", u"pen"})
        for (LONG form = 0; form < 2; ++form)
            EXPECT_EQ(Stored(word, form), (std::pair<LONG, LONG>{0, 0}));
}

TEST_F(LearningTest, ARefusedChangeLeavesTheRecordAsItWas)
{
    learning_->SetLearnedValue(FinePOSOf(*entry_), ParaphraseOf(*entry_), 0.5f);
    // All holders of the file are let go before it is made read-only, so that the path is opened
    // afresh below. From here until it is fetched again, learning_ must not be used.
    dictionary_.reset();
    entry_.reset();
    file_.Reset();
    object_.Reset();
    test::ReadOnlyFile readOnly(path_);
    // Some accounts can write to a file in spite of its read-only mark; the refusal cannot be
    // brought about there, so the test is skipped.
    if (!readOnly.Effective())
        GTEST_SKIP() << "the file cannot be made read-only here";
    object_ = OpenSharedUDFile(path_, 1);
    dictionary_ = Dictionary();
    // The dictionary itself is made writable and offers learning, so the refusal below comes from
    // the file and not from a missing interface.
    SetUserDictionaryLearning(*dictionary_, true);
    learning_ = dictionary_->GetLearningInterface(true);
    entry_ = dictionary_->LookupByText("book").Current();
    EXPECT_THROW(learning_->SetLearnedValue(FinePOSOf(*entry_), ParaphraseOf(*entry_), -0.5f), HRESULT);
    // The 0.5 was read from the reopened file, and the refused -0.5 must not show in memory
    // either.
    EXPECT_FLOAT_EQ(Learned(), 0.5f);
    dictionary_.reset();
    entry_.reset();
}

} // namespace
} // namespace enja
