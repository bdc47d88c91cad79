// User dictionaries of the translation library, driven through the engine's entry records,
// their input-form writer and the listing reader.
#include "engine/jaen/test/RealLibraryFixture.h"

#include "platform/text/CaseFold.h"
#include "platform/text/Conversion.h"

#include <gmock/gmock.h>

namespace jaen {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Full name that the entry records carry. A dump names the same dictionary by its bare file name,
// so tests that compare with a dump change the field first.
constexpr std::u16string_view kDictionary = u"file:///home/u/MyWords.WQUJE";
constexpr std::u16string_view kCountHeadword = u"＊＊エントリ数管理＊＊";

// Each test starts with a newly made user dictionary that is also the one selected for
// translation. The checks go through the real library, so the numbers compared are its own return
// values and error codes.
class DictionaryContractTest : public RealLibraryFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the calls after it use the library and options that
        // the base class provides. A failed ASSERT here also keeps the test body from running
        // without a dictionary.
        RealLibraryFixture::SetUp();
        ASSERT_EQ(L().mt_dic_create_new_transdic(1, "MyWords"), 0);
        SetOption("DICT_USER", u"MyWords");
    }

    DictionaryLookupResult Entry(std::u16string headword, std::vector<std::u16string> translations)
    {
        return UserEntry(std::u16string(kDictionary), std::move(headword), std::move(translations));
    }

    // The count entry as the engine keeps it.
    DictionaryLookupResult CountEntry(int count)
    {
        // The number is kept as the text of a single translation, so a count of 3 is stored as
        // "3". That one element is what makes the index 0 below valid.
        DictionaryLookupResult entry = Entry(std::u16string(kCountHeadword), {text::FromUtf8(std::to_string(count))});
        entry.translations[0].attributes = {{u"英品詞", u"noun"}};
        return entry;
    }

    // The English in lower case.
    std::string English(std::u16string_view japanese)
    {
        TranslationResultReader reader(L(), {std::u16string(kDictionary)});
        std::vector<DictSourceEntry> entries;
        // Lower case lets the substring checks ignore a capital letter that the engine may put at
        // the start of a sentence.
        return text::AsciiToLower(text::ToUtf8(Translate(reader, japanese, entries)));
    }
};

TEST_F(DictionaryContractTest, AnEntryWithEveryKindOfFieldRoundTripsThroughAddShowAndDelete)
{
    // The values hold characters that the text forms use as delimiters: parentheses, a semicolon,
    // a backslash and a slash. An escaping mistake in either direction would make the record shown
    // differ from the one added.
    DictionaryLookupResult entry = Entry(u"東京タワー", {u"Tokyo Tower (the red one); see \\ also", u"the tower"});
    entry.attributes = {{u"分類", u"場所 (東京)"}};
    entry.translations[0].attributes = {{u"英品詞", u"noun"}, {u"注", u"/a)b;c"}};
    entry.kakuAttributes = {{u"が", u"人"}, {u"を", u"物"}};
    ASSERT_EQ(AddEntry(entry), 0);
    EXPECT_EQ(Show(u"東京タワー", kDictionary), std::vector<DictionaryLookupResult>{entry});

    ASSERT_EQ(DeleteEntry(entry), 0);
    EXPECT_TRUE(Show(u"東京タワー", kDictionary).empty());
    // A second delete of the same entry has nothing left to match. It fails with 111, which
    // differs from the 110 of an entry refused for its form.
    EXPECT_NE(DeleteEntry(entry), 0);
    EXPECT_EQ(L().mt_get_last_error(1), 111);
}

TEST_F(DictionaryContractTest, ADumpListsEveryEntryAndCountsTheCountEntry)
{
    std::vector<DictionaryLookupResult> added = {Entry(u"猫", {u"kitty"}), Entry(u"ソフト表示", {u"soft display"}),
                                                 Entry(u"括弧", {u"bracket (round)", u"paren;thesis"}), CountEntry(3)};
    for (const DictionaryLookupResult& entry : added)
        ASSERT_EQ(AddEntry(entry), 0);
    int count = 0;
    std::vector<DictionaryLookupResult> dumped = Dump(u"MyWords", count);
    // Three words and the count entry make 4, although the count entry's own text says 3. A caller
    // that wants the number of words has to allow for this.
    EXPECT_EQ(count, 4);
    // The comparison covers whole records in the order they were added, so the dictionary name
    // must first take the short form that the dump gives.
    for (DictionaryLookupResult& entry : added)
        entry.dictionaryName = u"MyWords.WQUJE";
    EXPECT_EQ(dumped, added);
}

TEST_F(DictionaryContractTest, TheCountEntryIsNeverUsedInTranslation)
{
    // The number is one that no ordinary translation of the headword would contain, so finding it
    // would mean the count entry had been used.
    ASSERT_EQ(AddEntry(CountEntry(98765)), 0);
    ASSERT_EQ(AddEntry(Entry(u"＊＊エントリ数＊＊", {u"bookkeeping"})), 0);
    EXPECT_THAT(English(kCountHeadword), Not(HasSubstr("98765")));
    // A headword of the same make that is no count entry is used.
    EXPECT_THAT(English(u"＊＊エントリ数＊＊"), HasSubstr("bookkeeping"));
}

TEST_F(DictionaryContractTest, AnEntryTheListingCouldNotGiveBackIsRefusedAndNothingChanges)
{
    struct Case {
        const char* what;
        // The lambdas capture nothing and so convert to plain function pointers. Each one damages
        // a single field of an otherwise valid entry.
        void (*spoil)(DictionaryLookupResult&);
    };
    const Case cases[] = {
        {"headword holding ;", [](DictionaryLookupResult& e) { e.headword = u"猫;犬"; }},
        {"headword holding a line break", [](DictionaryLookupResult& e) { e.headword = u"猫\n犬"; }},
        {"headword ending in a backslash", [](DictionaryLookupResult& e) { e.headword = u"猫\\"; }},
        {"part of speech holding ;", [](DictionaryLookupResult& e) { e.partOfSpeech = u"名;詞"; }},
        {"attribute name holding (", [](DictionaryLookupResult& e) { e.attributes = {{u"a(", u"v"}}; }},
        {"translation holding a line break", [](DictionaryLookupResult& e) { e.translations[0].text = u"a\r\nb"; }},
        {"case-frame name holding =", [](DictionaryLookupResult& e) { e.kakuAttributes = {{u"が=", u"人"}}; }},
        {"case-frame value holding }", [](DictionaryLookupResult& e) { e.kakuAttributes = {{u"が", u"人}物"}}; }},
        {"case-frame value holding {", [](DictionaryLookupResult& e) { e.kakuAttributes = {{u"が", u"{人"}}; }},
    };
    // This entry has the headword that the damaged entries start from, so the dump after each case
    // would show if a refused call had added an entry or removed this one.
    const DictionaryLookupResult kept = Entry(u"猫", {u"kitty"});
    ASSERT_EQ(AddEntry(kept), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DictionaryLookupResult entry = Entry(u"猫", {u"cat"});
        c.spoil(entry);
        EXPECT_NE(AddEntry(entry), 0);
        // The error is read straight after the add, before the delete can set it anew.
        EXPECT_EQ(L().mt_get_last_error(1), 110);
        EXPECT_NE(DeleteEntry(entry), 0);
        int count = 0;
        auto dumped = Dump(u"MyWords", count);
        EXPECT_EQ(count, 1);
    }
}

TEST_F(DictionaryContractTest, ABatchImportOfWrittenEntriesLandsWhole)
{
    std::vector<DictionaryLookupResult> entries = {Entry(u"猫", {u"kitty (small)"}), Entry(u"犬", {u"doggy; hound"}),
                                                   Entry(u"鳥", {u"birdie"})};
    std::string batch;
    for (const DictionaryLookupResult& entry : entries) {
        WideTextWriter line(10000);
        ASSERT_TRUE(entry.Write(line));
        // Write gives an entry without a line ending, so the line break that separates entries in
        // the batch file is added here, after the conversion to code page 932.
        batch += Sjis(line.Text()) + "\r\n";
    }
    std::filesystem::path work = TempPath() / "MyWords.IMP", log = TempPath() / "MyWords.LOG";
    WriteWholeFile(work, batch);
    ASSERT_EQ(L().mt_udic_batch_file_init(1, 0, work.c_str(), "MyWords", log.c_str(), 0), 0);
    int status = 0;
    ASSERT_EQ(L().mt_udic_batch_file_process_data(1, -1, &status), 0);
    // The batch is closed before the dump reads the dictionary back.
    L().mt_udic_batch_file_close(1);
    int count = 0;
    std::vector<DictionaryLookupResult> dumped = Dump(u"MyWords", count);
    EXPECT_EQ(count, 3);
    for (DictionaryLookupResult& entry : entries)
        entry.dictionaryName = u"MyWords.WQUJE";
    // The texts come back unescaped: "kitty (small)" goes into the file with a backslash before
    // each parenthesis and returns without them.
    EXPECT_EQ(dumped, entries);
}

} // namespace
} // namespace jaen
