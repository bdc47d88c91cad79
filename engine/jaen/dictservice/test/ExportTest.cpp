/*
 * Checks the XML text that dictionary entries are exported as, both one at a time and as a whole
 * list with progress notifications. The fixture creates a browsing manager and takes its export
 * interface; the tests wrap records in read-only or user entries and compare the output with text
 * assembled by Side and EntryOf, or search it for fragments. Those helpers spell out tabs, line
 * ends and feature order, so a change in layout fails the tests as surely as a change in content.
 */
#include "engine/jaen/dictservice/EntryExporter.h"

#include "engine/jaen/dictservice/DictionaryBrowsingEntries.h"
#include "engine/jaen/dictservice/DictionaryBrowsingManager.h"
#include "engine/jaen/dictservice/test/BrowsingTestSupport.h"
#include "engine/jaen/dictservice/test/ExchangeTestSupport.h"
#include "engine/jaen/test/SessionFixture.h"
#include "platform/com/VariantArray.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

using testing::Arg;

// Headword and dictionary name are fixed because the expected texts contain the same headword. The
// part of speech, translations and attributes are what the tests vary.
DictionaryLookupResult Record(const std::u16string& partOfSpeech, std::vector<TranslationInfo> translations,
                              std::vector<EntryAttribute> attributes = {})
{
    DictionaryLookupResult entry;
    entry.dictionaryName = u"file:///MINE.WQUJE";
    entry.headword = u"べんきょう";
    entry.partOfSpeech = partOfSpeech;
    entry.attributes = std::move(attributes);
    entry.translations = std::move(translations);
    return entry;
}

class ExportTest : public SessionFixture {
protected:
    ExportTest()
    {
        EXPECT_EQ(CreateDictionaryBrowsingManager(static_cast<IDispatch*>(preferences_.Get()),
                                                  manager_.ReleaseAndGetAddressOf()),
                  S_OK);
        EXPECT_EQ(manager_.As(&export_), S_OK);
    }

    std::u16string One(IDictionaryLookupResultEntry* entry)
    {
        com::Bstr text;
        EXPECT_EQ(export_->ExportOneEntry(entry, text.ReleaseAndGetAddressOf()), S_OK);
        return std::u16string(text.View());
    }
    // Lets tests pass the smart pointer of either entry class. The explicit cast names the
    // interface to use, and the other overload does the work.
    template <class Entry>
    std::u16string One(const com::ComPtr<Entry>& entry)
    {
        return One(static_cast<IDictionaryLookupResultEntry*>(entry.Get()));
    }

    // Initialised before the constructor body runs, which needs it to create the manager.
    com::ComPtr<ITranslationPreferences2> preferences_ = Preferences();
    com::ComPtr<IDispatch> manager_;
    com::ComPtr<IDictionaryBrowsing_ExportEntry> export_;
};

// The lines of one side's part of speech at level 3.
std::u16string Side(const std::u16string& partOfSpeech, const std::u16string& text,
                    const std::vector<std::pair<std::u16string, std::u16string>>& features)
{
    // The indentation is written out for a part of speech nested below Entry and Language. The
    // Features element is always opened and closed, even when the list is empty, as the test with
    // an unknown part of speech expects.
    std::u16string out = u"\t\t\t<POS Name=\"" + partOfSpeech + u"\">\r\n\t\t\t\t<Inflections>\r\n\t\t\t\t\t<Base-Form>" +
                         text + u"</Base-Form>\r\n\t\t\t\t</Inflections>\r\n\t\t\t\t<Features>\r\n";
    for (const auto& [name, value] : features)
        out += u"\t\t\t\t\t<" + name + u">" + value + u"</" + name + u">\r\n";
    return out + u"\t\t\t\t</Features>\r\n\t\t\t</POS>\r\n";
}

// The translation argument may hold several Side texts one after another, since all translations
// of an entry share one English Language element.
std::u16string EntryOf(const std::u16string& source, const std::u16string& translation)
{
    return u"\t<Entry>\r\n\t\t<Language Name=\"Japanese\">\r\n" + source +
           u"\t\t</Language>\r\n\t\t<Language Name=\"English\">\r\n" + translation + u"\t\t</Language>\r\n\t</Entry>\r\n";
}

TEST_F(ExportTest, TheHeaderNamesVersionOnePointOneAndTheFooterClosesTheRoot)
{
    com::Bstr header;
    com::Bstr footer;
    ASSERT_EQ(export_->GetExportHeader(header.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(export_->GetExportFooter(footer.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(header.View(), u"<?xml version=\"1.0\"?>\r\n<DictEntryExportData version=\"1.1\">\r\n");
    EXPECT_EQ(footer.View(), u"</DictEntryExportData>\r\n");
}

TEST_F(ExportTest, ASystemEntryIsWrittenWithOneTranslationAndTheDefaults)
{
    const auto entry = DictionaryBrowsingSingleEntry::Create(Record(u"名詞", {{u"study", {}}}));
    // The record has no attributes at all, yet every feature belonging to the part of speech is
    // written, most of them empty. The exception is 登録, which reads マージ here and is empty for the
    // user entry in the next test.
    EXPECT_EQ(One(entry), EntryOf(Side(u"Noun", u"べんきょう", {{u"登録", u"マージ"}, {u"意味", u""}, {u"で前", u""}, {u"に前", u""}}),
                                  Side(u"noun", u"study", {{u"発音", u""}, {u"活用語", u""}, {u"複数形", u""},
                                                           {u"所有格", u""}, {u"冠詞", u""}})));
}

// The source takes its features from the entry and each translation takes them from its own
// attributes, so 複数形 shows up only under "study" and 三単現 only under "learn". The two translations
// come out under different parts of speech, noun and verb, each with its own feature list.
// Features without a value are still written, in a fixed order.
TEST_F(ExportTest, AUserSahenNounWritesEachTranslationWithItsOwnAttributes)
{
    const auto entry = DictionaryBrowsingUDEntry::Create(
        Record(u"サ変名詞", {{u"study", {{u"複数形", u"IES"}}}, {u"learn", {{u"三単現", u"S"}}}}, {{u"意味", u"行為"}}));
    const std::u16string source = Side(u"SahenNoun", u"べんきょう",
                                       {{u"登録", u""}, {u"意味", u"行為"}, {u"受身", u""}, {u"可能", u""}, {u"意思性", u""},
                                        {u"ている", u""}, {u"で前", u""}, {u"に前", u""}, {u"名概念", u""}});
    const std::u16string translations =
        Side(u"noun", u"study", {{u"発音", u""}, {u"活用語", u""}, {u"複数形", u"IES"}, {u"所有格", u""}, {u"冠詞", u""}}) +
        Side(u"verb", u"learn",
             {{u"発音", u""}, {u"活用語", u""}, {u"三単現", u"S"}, {u"現在分", u""}, {u"過過分", u""}, {u"副詞辞", u""},
              {u"副詞補", u""}});
    EXPECT_EQ(One(entry), EntryOf(source, translations));
}

// Covers a noun with four translations. Two count as nouns by default, "learn" becomes a verb
// through its 英品詞 attribute, and the empty one is left out.
TEST_F(ExportTest, EveryTranslationIsWrittenAndTheEntryKeepsItsCount)
{
    const auto entry = DictionaryBrowsingUDEntry::Create(
        Record(u"名詞", {{u"study", {}}, {u"", {}}, {u"studies", {}}, {u"learn", {{u"英品詞", u"verb"}}}}));
    const std::u16string text = One(entry);
    const std::u16string noun = u"<POS Name=\"noun\">";
    std::size_t nouns = 0;
    // The search for lower-case "noun" does not hit the source side, whose part of speech is
    // written "Noun". Moving on by one unit after each hit keeps the loop from finding the same
    // place again.
    for (std::size_t at = text.find(noun); at != std::u16string::npos; at = text.find(noun, at + 1))
        ++nouns;
    EXPECT_EQ(nouns, 2u) << text::ToUtf8(text);
    EXPECT_NE(text.find(u"<POS Name=\"verb\">"), std::u16string::npos);
    EXPECT_NE(text.find(u"<Base-Form>learn</Base-Form>"), std::u16string::npos);
    std::size_t sides = 0;
    for (std::size_t at = text.find(u"<POS "); at != std::u16string::npos; at = text.find(u"<POS ", at + 1))
        ++sides;
    EXPECT_EQ(sides, 4u) << "the source and three translations: the empty one is left out";
    // Leaving out the empty translation affects the text only; the record must still hold all four
    // afterwards.
    EXPECT_EQ(RecordOfLocalEntry(static_cast<IDictionaryLookupResultEntry*>(entry.Get()))->translations.size(), 4u);
}

// The source side still has a name, Prefix, but its translations have none and are written as
// "Unknown". Both "pre" and "fore" appear, and no side lists any features.
TEST_F(ExportTest, AnUnknownPartOfSpeechIsOneUnknownTranslationWithoutAttributes)
{
    const auto entry = DictionaryBrowsingUDEntry::Create(Record(u"接頭", {{u"pre", {}}, {u"fore", {}}}));
    const std::u16string text = One(entry);
    EXPECT_NE(text.find(Side(u"Unknown", u"pre", {})), std::u16string::npos) << text::ToUtf8(text);
    EXPECT_NE(text.find(Side(u"Unknown", u"fore", {})), std::u16string::npos);
    EXPECT_NE(text.find(Side(u"Prefix", u"べんきょう", {})), std::u16string::npos);
}

// A null pointer or a foreign object is not an error: the call succeeds with an empty text. Only a
// missing place for the result is refused, with E_POINTER.
TEST_F(ExportTest, AnObjectThatIsNoEntryExportsNothing)
{
    com::Bstr text;
    EXPECT_EQ(export_->ExportOneEntry(nullptr, text.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(text.View(), u"");
    EXPECT_EQ(export_->ExportOneEntry(static_cast<IDispatch*>(preferences_.Get()), text.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(text.View(), u"");
    EXPECT_EQ(export_->GetExportHeader(nullptr), E_POINTER);
}

TEST_F(ExportTest, AWholeExportIsTheHeaderEveryEntryAndTheFooterWithProgressAfterEachPosition)
{
    const auto noun = DictionaryBrowsingSingleEntry::Create(Record(u"名詞", {{u"study", {}}}));
    const auto user = DictionaryBrowsingUDEntry::Create(Record(u"サ変名詞", {{u"study", {}}, {u"learn", {}}}));
    // The object in the middle is not an entry. It adds no text, but its position still counts for
    // progress, so three notifications arrive for two exported entries.
    IDispatch* const objects[] = {static_cast<IDictionaryLookupResultEntry*>(noun.Get()),
                                  static_cast<IDispatch*>(preferences_.Get()),
                                  static_cast<IDictionaryLookupResultEntry*>(user.Get())};
    com::Variant list;
    ASSERT_EQ(com::MakeVariantArray(objects, list.Get()), S_OK);
    com::ComPtr<IDictionaryBrowsing_ExportImport> exchange;
    ASSERT_EQ(manager_.As(&exchange), S_OK);
    const auto progress = testing::RecordingProgress::Create();
    com::Bstr text;
    ASSERT_EQ(exchange->Export(*list.Get(), progress.Get(), text.ReleaseAndGetAddressOf()), S_OK);
    com::Bstr header;
    com::Bstr footer;
    ASSERT_EQ(export_->GetExportHeader(header.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(export_->GetExportFooter(footer.ReleaseAndGetAddressOf()), S_OK);
    // Comparing with the single-entry export shows that the whole export adds nothing between the
    // entries and keeps their order.
    EXPECT_EQ(text.String(), header.String() + One(noun) + One(user) + footer.String());
    EXPECT_EQ(progress->counts, (std::vector<int>{1, 2, 3}));
    // Done is called once, after the last entry, with 1 for a normal end.
    EXPECT_EQ(progress->done, std::vector<LONG>{1});
    EXPECT_EQ(RecordOfLocalEntry(static_cast<IDictionaryLookupResultEntry*>(user.Get()))->translations.size(), 2u);
}

// Every notification fails from the first one on, and with E_ABORT, which a client might use to
// cancel. The export ignores this: it returns S_OK, contains the entry and still reports a normal
// end.
TEST_F(ExportTest, AProgressObjectThatFailsDoesNotStopTheExport)
{
    const auto noun = DictionaryBrowsingSingleEntry::Create(Record(u"名詞", {{u"study", {}}}));
    IDispatch* const objects[] = {static_cast<IDictionaryLookupResultEntry*>(noun.Get())};
    com::Variant list;
    ASSERT_EQ(com::MakeVariantArray(objects, list.Get()), S_OK);
    com::ComPtr<IDictionaryBrowsing_ExportImport> exchange;
    ASSERT_EQ(manager_.As(&exchange), S_OK);
    const auto progress = testing::RecordingProgress::Create();
    progress->failFrom = 1;
    progress->failure = E_ABORT;
    com::Bstr text;
    ASSERT_EQ(exchange->Export(*list.Get(), progress.Get(), text.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_NE(text.View().find(u"<Base-Form>study</Base-Form>"), std::u16string_view::npos);
    EXPECT_EQ(progress->done, std::vector<LONG>{1});
}

TEST_F(ExportTest, AnExportNeedsAListAndAResultAndNamesItsFilesXml)
{
    com::ComPtr<IDictionaryBrowsing_ExportImport> exchange;
    ASSERT_EQ(manager_.As(&exchange), S_OK);
    com::Bstr text;
    VARIANT notAList{};
    notAList.vt = VT_I4;
    EXPECT_EQ(exchange->Export(notAList, nullptr, text.ReleaseAndGetAddressOf()), E_INVALIDARG);
    EXPECT_EQ(text.Get(), nullptr);
    // A zeroed VARIANT has the type VT_EMPTY, so this covers a list that was not given at all, as
    // opposed to the number above.
    VARIANT empty{};
    EXPECT_EQ(exchange->Export(empty, nullptr, text.ReleaseAndGetAddressOf()), E_INVALIDARG);
    // Both arguments are wrong here, and E_POINTER shows that the missing result is reported in
    // preference to the bad list.
    EXPECT_EQ(exchange->Export(notAList, nullptr, nullptr), E_POINTER);
    ASSERT_EQ(exchange->get_FileSuffix(text.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(text.View(), u".xml");
}

} // namespace
} // namespace jaen
