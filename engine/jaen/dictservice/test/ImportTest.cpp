// Imports of exchange texts into user dictionaries of the real library: this engine's own
// export read back, duplicates within a text and against the dictionary, the other engine's
// version "1.0" entries, and texts that are no exchange text.
#include "engine/jaen/dictservice/DictionaryBrowsingManager.h"

#include "engine/jaen/dictservice/CollectingLookupCallback.h"
#include "engine/jaen/dictservice/DictionaryBrowsingEntries.h"
#include "engine/jaen/dictservice/test/BrowsingTestSupport.h"
#include "engine/jaen/dictservice/test/ExchangeTestSupport.h"
#include "engine/jaen/dictservice/test/RealLibraryFixture.h"
#include "platform/com/VariantArray.h"
#include "platform/text/Conversion.h"

#include <algorithm>

namespace jaen {

namespace {

using testing::Arg;
using Report = testing::KeptReports::Report;

constexpr const char16_t* kSource = u"file:///SOURCE.WQUJE";
constexpr const char16_t* kTarget = u"file:///TARGET.WQUJE";

// Compared as a whole, because the code 199 alone does not mean a duplicate: ImportFailureTest
// gets it for an entry with empty translations too.
const Report kDuplicate{199, 21, u"Duplicate Entry."};

class ImportTest : public testing::RealLibraryFixture {
protected:
    ImportTest()
    {
        // The source gets its entries through AddSourceEntries and the target stays empty. The
        // manager is made last, when both dictionaries are in place, and names both.
        Fill(kSource, {});
        AddSourceEntries();
        Fill(kTarget, {});
        manager_ = Manager({kSource, kTarget});
    }

    // Three nouns and a proper noun with attributes on both sides, each translation naming
    // its English part of speech as the entry editor does.
    void AddSourceEntries()
    {
        // The session names just the source dictionary and ends with this function, before the
        // constructor goes on to the target. A failing ASSERT below leaves this function alone;
        // the constructor continues.
        EngineSession session(PreferencesNaming({kSource}).Get(), 0, false);
        for (const char16_t* headword : {u"あめ", u"いぬ", u"ねこ"}) {
            DictionaryLookupResult noun;
            noun.dictionaryName = kSource;
            noun.headword = headword;
            noun.partOfSpeech = u"名詞";
            // The translation names its English part of speech, so the attribute has to survive
            // the export and the import for the entries to compare equal.
            noun.translations = {{u"thing", {{u"英品詞", u"noun"}}}};
            ASSERT_TRUE(session.AddEntry(noun));
        }
        DictionaryLookupResult place;
        place.dictionaryName = kSource;
        place.headword = u"とうきょう";
        place.partOfSpeech = u"固有名詞";
        // The one entry with attributes on the Japanese side, and with a second attribute on its
        // translation, so the round trip covers both sides.
        place.attributes = {{u"種類", u"地名"}, {u"意味", u"場所"}};
        place.translations = {{u"Tokyo", {{u"英品詞", u"noun"}, {u"冠詞", u"無"}}}};
        ASSERT_TRUE(session.AddEntry(place));
    }

    // Makes a separate manager for the given dictionaries; manager_ is the one that exports and
    // imports.
    com::ComPtr<IDispatch> Manager(const std::vector<std::u16string>& dictionaries)
    {
        com::ComPtr<IDispatch> manager;
        EXPECT_EQ(CreateDictionaryBrowsingManager(PreferencesNaming(dictionaries).Get(), manager.ReleaseAndGetAddressOf()),
                  S_OK);
        return manager;
    }

    // The entry objects of every entry of the dictionary, in dump order.
    std::vector<com::ComPtr<IDispatch>> Entries(const std::u16string& dictionary)
    {
        // Asks a manager that names this dictionary alone, so the other dictionary's entries
        // cannot mix in. An empty search text with "AllEntries" matches the whole dictionary.
        com::ComPtr<IDictionaryBrowsing_Lookup> lookup;
        EXPECT_EQ(Manager({dictionary}).As(&lookup), S_OK);
        auto found = DictionaryBrowserLookupResultCallback::Create();
        EXPECT_EQ(lookup->Lookup(Arg(u""), Arg(u"SourceText"), Arg(u"AllEntries"), Arg(u"AnyPOS"), found.Get()), S_OK);
        // The entries arrive through the callback, so they are read after it reports that the
        // lookup is done.
        EXPECT_TRUE(found->Done().Wait(60000));
        return found->Entries();
    }

    // The library entries of the dictionary, the dictionary's name left out, in dump order.
    std::vector<DictionaryLookupResult> Records(const std::u16string& dictionary)
    {
        std::vector<DictionaryLookupResult> records;
        for (const auto& entry : Entries(dictionary)) {
            records.push_back(RecordOfLocalEntry(entry.Get()).value());
            // Source and target entries differ in this name even when all else is equal, so it is
            // emptied before they are compared.
            records.back().dictionaryName.clear();
        }
        return records;
    }

    // The entries' input forms in headword order, each side's attributes in name order: the
    // whole of each entry, readable.
    static std::vector<std::string> Forms(std::vector<DictionaryLookupResult> records)
    {
        // The records are taken by value, so sorting does not touch the caller's. Attribute order
        // and dump order are evened out, but the order of the translations is kept and still
        // counts in a comparison.
        const auto byName = [](const EntryAttribute& a, const EntryAttribute& b) { return a.name < b.name; };
        std::vector<std::string> forms;
        for (DictionaryLookupResult& record : records) {
            std::sort(record.attributes.begin(), record.attributes.end(), byName);
            for (TranslationInfo& translation : record.translations)
                std::sort(translation.attributes.begin(), translation.attributes.end(), byName);
            WideTextWriter text;
            record.Write(text);
            forms.push_back(text::ToUtf8(text.Text()));
        }
        std::sort(forms.begin(), forms.end());
        return forms;
    }

    std::u16string Export(const std::vector<com::ComPtr<IDispatch>>& entries)
    {
        // These pointers own nothing; the ComPtrs in `entries` keep the objects alive while the
        // array is made.
        std::vector<IDispatch*> objects;
        for (const auto& entry : entries)
            objects.push_back(entry.Get());
        com::Variant list;
        EXPECT_EQ(com::MakeVariantArray(objects, list.Get()), S_OK);
        com::Bstr text;
        EXPECT_EQ(Exchange()->Export(*list.Get(), nullptr, text.ReleaseAndGetAddressOf()), S_OK);
        return text.String();
    }

    HRESULT Import(const std::u16string& text, IDispatch* progress = nullptr)
    {
        // Imports into the target in each call and adds to the same errors_, so tests that import
        // more than once see the reports of all their imports together.
        return Exchange()->Import(Arg(kTarget), Arg(text), progress, errors_.Get());
    }

    com::ComPtr<IDictionaryBrowsing_ExportImport> Exchange()
    {
        // Asks the manager for the interface on each use; the tests hold no second pointer to it.
        com::ComPtr<IDictionaryBrowsing_ExportImport> exchange;
        EXPECT_EQ(manager_.As(&exchange), S_OK);
        return exchange;
    }

    com::ComPtr<IDispatch> manager_;
    com::ComPtr<testing::KeptReports> errors_ = testing::KeptReports::Create();
};

TEST_F(ImportTest, AnExportOfThisEngineImportsIntoAnEmptyDictionaryWithTheSameEntries)
{
    const std::vector<DictionaryLookupResult> source = Records(kSource);
    // Three nouns and one place name. Checking the count first keeps the final comparison from
    // passing on two empty lists.
    ASSERT_EQ(source.size(), 4u);
    const auto progress = testing::RecordingProgress::Create();
    ASSERT_EQ(Import(Export(Entries(kSource)), progress.Get()), S_OK);
    EXPECT_TRUE(errors_->Reports().empty());
    // One notification per entry, each with the running count, then a single completion with 1.
    EXPECT_EQ(progress->counts, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(progress->done, std::vector<LONG>{1});
    EXPECT_EQ(Forms(Records(kTarget)), Forms(source));
}

TEST_F(ImportTest, AnEntryTwiceInOneTextAndASecondImportAreReportedAsDuplicates)
{
    const auto entries = Entries(kSource);
    // The first entry stands in the text again after the second, so it meets its duplicate within
    // the same import and not in the stored dictionary.
    const std::u16string text = Export({entries[0], entries[1], entries[0]});
    ASSERT_EQ(Import(text), S_OK);
    EXPECT_EQ(errors_->Reports(), std::vector<Report>{kDuplicate});
    EXPECT_EQ(Records(kTarget).size(), 2u);
    ASSERT_EQ(Import(text), S_OK);
    // The first import reports one duplicate. The second finds all three entries of the text
    // already known and adds three more, which makes four, while the dictionary stays at two
    // entries. Duplicates do not change the result from S_OK.
    EXPECT_EQ(errors_->Reports(), (std::vector<Report>{kDuplicate, kDuplicate, kDuplicate, kDuplicate}));
    EXPECT_EQ(Records(kTarget).size(), 2u);
}

TEST_F(ImportTest, AVersionOnePointZeroEntryIsStoredInThisEnginesTerms)
{
    // The same form the mapping tests use, here followed through validation and storage in the
    // real library.
    const std::u16string text =
        u"<?xml version=\"1.0\"?><DictEntryExportData version=\"1.0\"><Entry>"
        u"<Language Name=\"English\"><POS>Noun</POS><Inflections><Base-Form>mouse</Base-Form></Inflections></Language>"
        u"<Language Name=\"Japanese\"><POS>Noun</POS><Inflections><Base-Form>ねずみ</Base-Form></Inflections></Language>"
        u"<WordFeatures><Noun-Plural-Tag>mice</Noun-Plural-Tag></WordFeatures></Entry></DictEntryExportData>";
    ASSERT_EQ(Import(text), S_OK);
    EXPECT_TRUE(errors_->Reports().empty());
    const std::vector<DictionaryLookupResult> records = Records(kTarget);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].headword, u"ねずみ");
    // The library's own name for the part of speech, reached from the "Noun" of the text.
    EXPECT_EQ(records[0].partOfSpeech, u"名詞");
    ASSERT_EQ(records[0].translations.size(), 1u);
    EXPECT_EQ(records[0].translations[0].text, u"mouse");
    const std::vector<EntryAttribute>& attributes = records[0].translations[0].attributes;
    // Each attribute is searched for by name and value, so the order in which the library returns
    // them does not matter. The plural "mice" is stored as "/mice".
    EXPECT_NE(std::find(attributes.begin(), attributes.end(), EntryAttribute(u"英品詞", u"noun")), attributes.end());
    EXPECT_NE(std::find(attributes.begin(), attributes.end(), EntryAttribute(u"複数形", u"/mice")), attributes.end());
}

// `reports` counts the reports this one text adds, not the total held by errors_.
struct MalformedCase {
    std::u16string_view text;
    HRESULT result;
    std::size_t reports;
};

TEST_F(ImportTest, TextsThatAreNoExchangeTextImportNothing)
{
    // Text that is not well formed, the empty text included, fails with E_INVALIDARG. A
    // well-formed text with another root, or with no entries, succeeds without a report. An Entry
    // that yields nothing usable is refused with one report, whether it is empty or its only
    // Language is an unknown one, and an element beside it such as Other is passed over in
    // silence.
    const MalformedCase cases[] = {
        {u"", E_INVALIDARG, 0},
        {u"not XML at all", E_INVALIDARG, 0},
        {u"<DictEntryExportData version=\"1.1\"><Entry>", E_INVALIDARG, 0},
        {u"<OtherRoot><Entry/></OtherRoot>", S_OK, 0},
        {u"<DictEntryExportData version=\"1.1\"/>", S_OK, 0},
        {u"<DictEntryExportData><Other/><Entry/></DictEntryExportData>", S_OK, 1},
        {u"<DictEntryExportData version=\"1.1\"><Entry><Language Name=\"Klingon\"/></Entry></DictEntryExportData>",
         S_OK, 1},
    };
    for (const MalformedCase& c : cases) {
        // errors_ keeps the reports of the earlier cases, so the count before the import is taken
        // off afterwards.
        const std::size_t before = errors_->Reports().size();
        EXPECT_EQ(Import(std::u16string(c.text)), c.result) << text::ToUtf8(c.text);
        EXPECT_EQ(errors_->Reports().size() - before, c.reports) << text::ToUtf8(c.text);
        // The target is shared by all cases, so an entry stored by one would make the later ones
        // fail too.
        EXPECT_TRUE(Records(kTarget).empty()) << text::ToUtf8(c.text);
    }
}

TEST_F(ImportTest, ANameThatIsNoUserDictionarysImportsNothing)
{
    // The text itself is a valid export with entries to store, so the name is the one thing that
    // can make these imports fail.
    const std::u16string text = Export(Entries(kSource));
    struct NameCase {
        const char16_t* name;
        HRESULT result;
    };
    for (const NameCase& c : {NameCase{u"file:///TARGET.txt", E_INVALIDARG}, NameCase{u"file:///TARGET", E_INVALIDARG},
                              NameCase{u"TARGET", E_INVALIDARG}, NameCase{u"", E_INVALIDARG},
                              NameCase{u"file:///NOSUCH.WQUJE", E_FAIL}}) {
        // Calls the interface directly, because the fixture's Import is bound to the target's
        // name.
        EXPECT_EQ(Exchange()->Import(Arg(c.name), Arg(text), nullptr, errors_.Get()), c.result) << text::ToUtf8(c.name);
        EXPECT_TRUE(Records(kTarget).empty()) << text::ToUtf8(c.name);
    }
    // A bad name is told through the result alone; no entry is reported to the client.
    EXPECT_TRUE(errors_->Reports().empty());
}

} // namespace
} // namespace jaen
