// The dictionary service's exchange across processes, with the real translation library:
// the engine program reached through the engine locator, a user dictionary filled through
// the service, exported and imported into a second one, and the English-to-Japanese
// service's version "1.0" text imported with its parts of speech and categories mapped.
#include "engine/jaen/XQJETranslationEngineLib.h"
#include "engine/jaen/dictservice/CollectingLookupCallback.h"
#include "engine/server/test/EngineProgramTesting.h"
#include "engine/server/test/LocatedEngines.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/base/test/ScopedVariable.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace jaen {
namespace {

using server::testing::RunProgram;
using server::testing::SetPreference;

// The name lacks the "6.5" that ends the registered entry name, because SetUp asks the locator
// helper for the latest engine of this name.
constexpr const char16_t* kEngineName = u"K MAX V4 J to E Translation Engine";
constexpr const char16_t* kFirst = u"file:///FIRST.WQUJE";
constexpr const char16_t* kSecond = u"file:///SECOND.WQUJE";

// What a test reads of one found entry.
struct FoundEntry {
    std::u16string headword;
    std::u16string partOfSpeech;
    std::u16string translation;
    std::u16string meaning; // the source attribute "意味"
    bool operator==(const FoundEntry&) const = default;
    // Orders by headword alone. Two entries with the same headword would have no fixed order after
    // std::sort, so the headwords within a test have to differ.
    bool operator<(const FoundEntry& other) const { return headword < other.headword; }
};

// The members service_, editing_ and exchange_ are three interfaces of one browsing service. Store
// fills a dictionary through editing_, AllEntries looks entries up through service_, and Read
// turns the entry objects into plain values that can be compared.
class RealEngineExchangeTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        com::RegisterInterfaceDescriptions(XQJETranslationEngineLib::Library);
        com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
        // Both programs have to register and exit with 0 before the locator is asked, since an
        // engine that is not registered cannot be found.
        ASSERT_EQ(RunProgram(ENGINE_LOCATOR_PATH, {"-RegServer"}).status, 0);
        ASSERT_EQ(RunProgram(STAGED_ENGINE_PROGRAM_PATH, {"-RegServer"}).status, 0);
        const client::TranslationEngineSpecificationRef located =
            server::testing::LatestLocatedEngine(std::u16string_view(kEngineName));
        ASSERT_FALSE(located.IsEmpty());
        ASSERT_EQ(located.GetRemoteTranslationEngine().As(&engine_), S_OK);
        UseOnly(kFirst);
        com::ComPtr<IDispatch> preferences;
        ASSERT_EQ(engine_->get_Preferences(preferences.ReleaseAndGetAddressOf()), S_OK);
        com::ComPtr<IDictionaryBrowsingFinder> finder;
        ASSERT_EQ(engine_.As(&finder), S_OK);
        // The export test switches dictionaries with UseOnly and goes on using this service, so
        // the service has to see changes made to these preferences after it was created.
        ASSERT_EQ(finder->GetDictionaryBrowsingInterface(preferences.Get(), service_.ReleaseAndGetAddressOf()), S_OK);
        ASSERT_EQ(service_.As(&editing_), S_OK);
        ASSERT_EQ(service_.As(&exchange_), S_OK);
        // Both dictionaries are created up front, so that Store and Import have one to write to.
        // Which of them is searched depends on UseOnly alone.
        for (const char16_t* dictionary : {kFirst, kSecond})
            ASSERT_EQ(editing_->CreateNewUserDictionary(com::Bstr(dictionary).Get()), S_OK);
    }
    void TearDown() override
    {
        // A fatal failure in SetUp skips the test body but not TearDown, so some of these may
        // still be null. They are released before the base class's TearDown because the engine
        // program runs until its last object is gone.
        editing_.Reset();
        exchange_.Reset();
        service_.Reset();
        engine_.Reset();
        if (HasFailure())
            EndChildrenLeftRunning();
        ComTest::TearDown();
    }

    // The engine's preferences, which the service reads, name the one user dictionary.
    void UseOnly(const char16_t* dictionary)
    {
        SetPreference(*engine_, u"Dictionary_1", dictionary);
        SetPreference(*engine_, u"Dictionary_2", u"");
    }

    // Makes a new entry object, fills it through two of its interfaces, has it validated and then
    // stores it. A failed ASSERT ends this method but not the calling test, which therefore checks
    // the number of entries itself.
    void Store(const char16_t* dictionary, std::u16string_view partOfSpeech, std::u16string_view headword,
               std::u16string_view translation)
    {
        com::ComPtr<IDispatch> made;
        ASSERT_EQ(editing_->NewEntry(made.ReleaseAndGetAddressOf()), S_OK);
        com::ComPtr<IDictionaryLookupResultEntry_UDEntry> entry;
        ASSERT_EQ(made.As(&entry), S_OK);
        ASSERT_EQ(entry->put_SourcePartOfSpeech(com::Bstr(partOfSpeech).Get()), S_OK);
        // The headword goes in as the inflection "Base Form"; Read gets it back as the first
        // string of the inflection list.
        ASSERT_EQ(entry->put_SourceInflection(com::Bstr(u"Base Form").Get(), com::Bstr(headword).Get()), S_OK);
        com::ComPtr<IRerurivDictionaryLookupResultEntry> library;
        ASSERT_EQ(made.As(&library), S_OK);
        // Index 0 is the translation that Read fetches again.
        ASSERT_EQ(library->put_TranslationTranslation(0, com::Bstr(translation).Get()), S_OK);
        auto errors = server::testing::RecordingTranslationError::Create();
        ASSERT_EQ(editing_->ValidateEntry(made.Get(), errors.Get()), S_OK);
        ASSERT_EQ(editing_->UpdateEntry(com::Bstr(dictionary).Get(), nullptr, made.Get(), errors.Get()), S_OK);
    }

    // The entry objects of every entry of the dictionaries the preferences name.
    std::vector<com::ComPtr<IDispatch>> AllEntries()
    {
        com::ComPtr<IDictionaryBrowsing_Lookup> lookup;
        EXPECT_EQ(service_.As(&lookup), S_OK);
        // The look-up delivers its entries through this callback, so S_OK from Lookup does not
        // mean that they have arrived. They are taken after the wait on Done, whose limit of 60
        // seconds keeps an endless look-up from hanging the test.
        auto collected = DictionaryBrowserLookupResultCallback::Create();
        EXPECT_EQ(lookup->Lookup(com::Bstr(u"").Get(), com::Bstr(u"SourceText").Get(), com::Bstr(u"AllEntries").Get(),
                                 com::Bstr(u"AnyPOS").Get(), collected.Get()),
                  S_OK);
        EXPECT_TRUE(collected->Done().Wait(60000)) << "the look-up did not end";
        return collected->Entries();
    }

    // The text a getter hands out through its BSTR result.
    template <class Getter>
    static std::u16string Text(Getter get)
    {
        // The getter is passed as a callable that takes just the BSTR pointer, so getters with
        // further arguments, such as an index or an attribute name, can share this method through
        // a lambda.
        com::Bstr text;
        EXPECT_EQ(get(text.ReleaseAndGetAddressOf()), S_OK);
        return text.String();
    }

    static std::vector<FoundEntry> Read(const std::vector<com::ComPtr<IDispatch>>& entries)
    {
        std::vector<FoundEntry> found;
        for (const auto& object : entries) {
            com::ComPtr<IDictionaryLookupResultEntry> entry;
            EXPECT_EQ(object.As(&entry), S_OK);
            com::ComPtr<IRerurivDictionaryLookupResultEntry> library;
            EXPECT_EQ(object.As(&library), S_OK);
            // The EXPECT checks above record a failure but do not stop, so the entry is skipped
            // here before a null pointer is used.
            if (!entry || !library)
                continue;
            com::Variant forms;
            // With null for the inflection name the getter hands out an array of strings. The
            // first one is taken as the headword, and an array without strings reads as an empty
            // headword.
            EXPECT_EQ(entry->get_SourceInflection(nullptr, forms.ReleaseAndGetAddressOf()), S_OK);
            std::vector<std::u16string> headwords;
            EXPECT_EQ(com::ReadVariantArray(*forms.Get(), &headwords), S_OK);
            FoundEntry read;
            read.headword = headwords.empty() ? u"" : headwords.front();
            read.partOfSpeech = Text([&](BSTR* text) { return entry->get_SourcePartOfSpeech(text); });
            read.translation = Text([&](BSTR* text) { return library->get_TranslationTranslation(0, text); });
            read.meaning =
                Text([&](BSTR* text) { return library->get_SourceAttribute(com::Bstr(u"意味").Get(), text); });
            found.push_back(read);
        }
        // Sorting makes the comparisons independent of the order in which the look-up delivers
        // entries.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Declared before the two variables because their initialisers use its path. All three are set
    // up with the fixture, before SetUp starts the programs, so the programs inherit the changed
    // environment. On destruction the variables go first and the folder last.
    TempFolder home_;
    ScopedVariable homeVariable_{"HOME", home_.Path().c_str()};
    ScopedVariable configVariable_{"XDG_CONFIG_HOME", (home_.Path() / ".config").c_str()};
    com::ComPtr<ITranslationEngine3> engine_;
    com::ComPtr<IDispatch> service_;
    com::ComPtr<IDictionaryBrowsing_UDEditing> editing_;
    com::ComPtr<IDictionaryBrowsing_ExportImport> exchange_;
};

TEST_F(RealEngineExchangeTest, ADictionaryExportedAndImportedIntoAnotherHoldsTheSameEntries)
{
    Store(kFirst, u"Noun", u"ピヨポコ", u"gizmo");
    Store(kFirst, u"Noun", u"ポコピヨ", u"widget");
    const std::vector<com::ComPtr<IDispatch>> entries = AllEntries();
    const std::vector<FoundEntry> first = Read(entries);
    // Stops the test when entries are missing; two empty lists would otherwise compare as equal at
    // the end.
    ASSERT_EQ(first.size(), 2u);
    // These are borrowed pointers. The references are held by entries, which has to stay alive
    // until the export is done.
    std::vector<IDispatch*> objects;
    for (const auto& entry : entries)
        objects.push_back(entry.Get());
    com::Variant list;
    ASSERT_EQ(com::MakeVariantArray(objects, list.Get()), S_OK);
    const std::u16string text = Text([&](BSTR* exported) { return exchange_->Export(*list.Get(), nullptr, exported); });

    auto errors = server::testing::RecordingTranslationError::Create();
    // The target is named in the call, so the import goes into the second dictionary although the
    // preferences still name the first.
    EXPECT_EQ(exchange_->Import(com::Bstr(kSecond).Get(), com::Bstr(text).Get(), nullptr, errors.Get()), S_OK);
    EXPECT_TRUE(errors->Reports().empty());
    // Without this switch the look-up below would read the first dictionary again and the
    // comparison would hold whatever the import did.
    UseOnly(kSecond);
    EXPECT_EQ(Read(AllEntries()), first);
}

TEST_F(RealEngineExchangeTest, AVersionOnePointZeroTextOfTheOtherEngineImportsWithItsPartsOfSpeechMapped)
{
    // The layout of the English-to-Japanese service's export: its English side first, each
    // inflection named after the part of speech, the categories in the first slot.
    const std::u16string text =
        u"<?xml version=\"1.0\"?>\r\n<DictEntryExportData version=\"1.0\">\r\n"
        u"\t<Entry>\r\n\t\t<Language Name=\"English\">\r\n\t\t\t<POS>Noun</POS>\r\n\t\t\t<Inflections>\r\n"
        u"\t\t\t\t<Singular>gizmo</Singular>\r\n\t\t\t</Inflections>\r\n\t\t</Language>\r\n"
        u"\t\t<Language Name=\"Japanese\">\r\n\t\t\t<POS>Noun</POS>\r\n\t\t\t<Inflections>\r\n"
        u"\t\t\t\t<Noun-Base-Form>ピヨポコ</Noun-Base-Form>\r\n\t\t\t</Inflections>\r\n\t\t</Language>\r\n"
        u"\t\t<Semantics>\r\n\t\t\t<Slot Name=\"1\">\r\n\t\t\t\t<I-0>Tools</I-0>\r\n\t\t\t</Slot>\r\n"
        u"\t\t</Semantics>\r\n\t</Entry>\r\n"
        u"\t<Entry>\r\n\t\t<Language Name=\"English\">\r\n\t\t\t<POS>Noun</POS>\r\n\t\t\t<Inflections>\r\n"
        u"\t\t\t\t<Singular>Pokopiyo</Singular>\r\n\t\t\t</Inflections>\r\n\t\t</Language>\r\n"
        u"\t\t<Language Name=\"Japanese\">\r\n\t\t\t<POS>Noun</POS>\r\n\t\t\t<Inflections>\r\n"
        u"\t\t\t\t<Noun-Base-Form>ポコピヨ</Noun-Base-Form>\r\n\t\t\t</Inflections>\r\n\t\t</Language>\r\n"
        u"\t\t<Semantics>\r\n\t\t\t<Slot Name=\"1\">\r\n\t\t\t\t<I-0>Place name</I-0>\r\n\t\t\t\t<I-1>Tools</I-1>\r\n"
        u"\t\t\t</Slot>\r\n\t\t</Semantics>\r\n\t</Entry>\r\n"
        u"</DictEntryExportData>\r\n";
    auto errors = server::testing::RecordingTranslationError::Create();
    // Imports into the dictionary that SetUp already named in the preferences, so the look-up
    // below needs no UseOnly.
    EXPECT_EQ(exchange_->Import(com::Bstr(kFirst).Get(), com::Bstr(text).Get(), nullptr, errors.Get()), S_OK);
    EXPECT_TRUE(errors->Reports().empty());
    // Both entries say Noun in both languages. The one with the category Tools stays a Noun with
    // 手段; the one listing Place name before Tools becomes a ProperNoun with 場所, so its first
    // category decides. The Japanese side becomes the headword although it comes second in the
    // text. The order here has to match the sort in Read: ピ (U+30D4) comes before ポ (U+30DD).
    const std::vector<FoundEntry> expected{{u"ピヨポコ", u"Noun", u"gizmo", u"手段"},
                                           {u"ポコピヨ", u"ProperNoun", u"Pokopiyo", u"場所"}};
    EXPECT_EQ(Read(AllEntries()), expected);
}

} // namespace
} // namespace jaen
