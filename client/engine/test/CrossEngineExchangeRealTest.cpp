// Dictionary entries moved from one real engine program to the other as a client moves them:
// entries stored in a user dictionary of the English-to-Japanese engine (EngineEnJa) through
// its dictionary browsing service, found there and exported as its version "1.0" exchange
// text, which the Japanese-to-English engine's (EngineJaEn) browsing service imports into a
// new user dictionary of its own; the imported entries are then looked up there. Both
// programs are registered in the test's own registry and their user data lives in a
// temporary folder.
#include "RealProgramStaging.h"

#include "engine/jaen/XQJETranslationEngineLib.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/base/Event.h"
#include "platform/base/test/ScopedVariable.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/Marshal.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/com/test/ProcessWaits.h"
#include "platform/com/test/ServerProcesses.h"
#include "platform/registry/Registry.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace client {
namespace {

using server::testing::RecordingTranslationError;

constexpr const char16_t* kEnJaDictionary = u"file:///Exchange.WQUEJ";
constexpr const char16_t* kJaEnDictionary = u"file:///EXCHANGE.WQUJE";
// Where the English-to-Japanese engine finds its user-data root in the registry.
constexpr const char16_t* kProductInfoKey = u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\ProductInfo";
constexpr const char16_t* kUserPathRootValue = u"UserPathRoot";
constexpr const char16_t* kProductFolder = u"Quillmark\\KMaxV4";

// Keeps every entry a look-up delivers and signals the look-up's end.
class CollectingCallback final : public com::ComObject<CollectingCallback, IDictionaryBrowsingLookupResultCallback> {
public:
    HRESULT LookupResult(IDispatch* nextItem) override
    {
        if (nextItem == nullptr) {
            ended_.Set();
            return S_OK;
        }
        std::lock_guard hold(lock_);
        entries_.emplace_back(nextItem);
        return S_OK;
    }

    // The delivered entries once the look-up has ended; none when it does not end.
    std::vector<com::ComPtr<IDispatch>> Entries()
    {
        EXPECT_TRUE(ended_.Wait(60000)) << "the look-up did not end";
        std::lock_guard hold(lock_);
        return entries_;
    }

private:
    base::Event ended_{base::Event::ResetMode::Manual};
    std::mutex lock_;
    std::vector<com::ComPtr<IDispatch>> entries_;
};

// A client's error object that keeps each report's code and its validation details.
class DetailsRecorder final : public com::ComObject<DetailsRecorder, ITranslationError> {
public:
    struct Report {
        LONG code = 0;
        com::ComPtr<IUDValidationErrorDetails> details;
    };

    HRESULT LogError(LONG, LONG errorCode, VARIANT arg1, VARIANT, VARIANT, VARIANT, BSTR) override
    {
        Report report{errorCode, {}};
        if (arg1.vt == VT_DISPATCH && arg1.pdispVal != nullptr)
            arg1.pdispVal->QueryInterface(IID_IUDValidationErrorDetails, report.details.ReleaseAndGetVoidAddress());
        std::lock_guard hold(lock_);
        reports_.push_back(std::move(report));
        return S_OK;
    }

    std::vector<Report> Reports()
    {
        std::lock_guard hold(lock_);
        return reports_;
    }

private:
    std::mutex lock_;
    std::vector<Report> reports_;
};

void SetRegistryString(HKEY root, const char16_t* subKey, const char16_t* name, const std::u16string& value)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>((value.size() + 1) * sizeof(char16_t))),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

void SetPreference(IDispatch* preferences, const char16_t* name, const char16_t* value)
{
    com::ComPtr<ITranslationPreferences2> set;
    ASSERT_EQ(preferences->QueryInterface(IID_ITranslationPreferences2, set.ReleaseAndGetVoidAddress()), S_OK);
    ASSERT_EQ(set->put_Preference(com::Bstr(name).Get(), com::Bstr(value).Get()), S_OK);
}

// The text a getter hands out through its BSTR result.
template <class Getter>
std::u16string Text(Getter get)
{
    com::Bstr text;
    EXPECT_EQ(get(text.ReleaseAndGetAddressOf()), S_OK);
    return text.String();
}

com::ComPtr<ITranslationEngine3> StartEngine(const char16_t* progId)
{
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK);
    com::ComPtr<ITranslationEngine3> engine;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_ITranslationEngine3,
                               engine.ReleaseAndGetVoidAddress()),
              S_OK);
    return engine;
}

// The browsing service an engine's finder hands out for `preferences`.
com::ComPtr<IDispatch> BrowsingService(ITranslationEngine3& engine, IDispatch* preferences)
{
    com::ComPtr<IDictionaryBrowsingFinder> finder;
    EXPECT_EQ(engine.QueryInterface(IID_IDictionaryBrowsingFinder, finder.ReleaseAndGetVoidAddress()), S_OK);
    com::ComPtr<IDispatch> service;
    if (finder) {
        EXPECT_EQ(finder->GetDictionaryBrowsingInterface(preferences, service.ReleaseAndGetAddressOf()), S_OK);
    }
    return service;
}

// Every entry of the dictionaries the service's preferences name.
std::vector<com::ComPtr<IDispatch>> AllEntries(IDispatch* service)
{
    com::ComPtr<IDictionaryBrowsing_Lookup> lookup;
    EXPECT_EQ(service->QueryInterface(IID_IDictionaryBrowsing_Lookup, lookup.ReleaseAndGetVoidAddress()), S_OK);
    if (!lookup)
        return {};
    auto collected = CollectingCallback::Create();
    EXPECT_EQ(lookup->Lookup(com::Bstr(u"").Get(), com::Bstr(u"SourceText").Get(), com::Bstr(u"AllEntries").Get(),
                             com::Bstr(u"AnyPOS").Get(), collected.Get()),
              S_OK);
    return collected->Entries();
}

// An English-to-Japanese entry as a client fills it in: the English word's forms, the
// Japanese base form (with its inflection pattern: a verb's past form, or "Automatic", and a
// verb's postposition) and the categories of the first semantic slot.
struct EnJaEntry {
    std::u16string partOfSpeech;
    std::u16string subPartOfSpeech;
    std::vector<std::pair<std::u16string, std::u16string>> forms;
    std::u16string japanesePartOfSpeech;
    std::u16string japaneseBaseFormName;
    std::u16string japanese;
    std::u16string japanesePattern;
    std::u16string postposition;
    std::vector<std::u16string> categories;
};

// What a test reads of one imported Japanese-to-English entry.
struct JaEnEntry {
    std::u16string headword;
    std::u16string partOfSpeech;
    std::u16string meaning; // the source attribute "意味"
    std::u16string translation;
    std::u16string englishPartOfSpeech; // the first translation's attribute "英品詞"
    bool operator==(const JaEnEntry&) const = default;
    bool operator<(const JaEnEntry& other) const { return headword < other.headword; }
};

void PrintTo(const JaEnEntry& entry, std::ostream* out)
{
    *out << "{" << text::ToUtf8(entry.headword) << ", " << text::ToUtf8(entry.partOfSpeech) << ", "
         << text::ToUtf8(entry.meaning) << ", " << text::ToUtf8(entry.translation) << ", "
         << text::ToUtf8(entry.englishPartOfSpeech) << "}";
}

JaEnEntry ReadJaEnEntry(IDispatch* object)
{
    com::ComPtr<IDictionaryLookupResultEntry> entry;
    EXPECT_EQ(object->QueryInterface(IID_IDictionaryLookupResultEntry, entry.ReleaseAndGetVoidAddress()), S_OK);
    com::ComPtr<IRerurivDictionaryLookupResultEntry> library;
    EXPECT_EQ(object->QueryInterface(IID_IRerurivDictionaryLookupResultEntry, library.ReleaseAndGetVoidAddress()),
              S_OK);
    if (!entry || !library)
        return {};
    com::Variant forms;
    EXPECT_EQ(entry->get_SourceInflection(nullptr, forms.ReleaseAndGetAddressOf()), S_OK);
    std::vector<std::u16string> headwords;
    EXPECT_EQ(com::ReadVariantArray(*forms.Get(), &headwords), S_OK);
    JaEnEntry read;
    read.headword = headwords.empty() ? u"" : headwords.front();
    read.partOfSpeech = Text([&](BSTR* text) { return entry->get_SourcePartOfSpeech(text); });
    read.meaning = Text([&](BSTR* text) { return library->get_SourceAttribute(com::Bstr(u"意味").Get(), text); });
    read.translation = Text([&](BSTR* text) { return library->get_TranslationTranslation(0, text); });
    read.englishPartOfSpeech =
        Text([&](BSTR* text) { return library->get_TranslationAttribute(0, com::Bstr(u"英品詞").Get(), text); });
    return read;
}

// The codes and summaries of the reports an error object received.
std::string Described(const RecordingTranslationError& errors)
{
    std::string described;
    for (const auto& report : errors.Reports())
        described += " [" + std::to_string(report.code) + " " + text::ToUtf8(report.summary) + "]";
    return described;
}

class CrossEngineExchangeRealTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        SetRegistryString(HKEY_CURRENT_USER, kProductInfoKey, kUserPathRootValue, home_.Path().u16string());
        SetRegistryString(HKEY_LOCAL_MACHINE, kProductInfoKey, kUserPathRootValue, kProductFolder);
        std::filesystem::create_directories(EnJaUserFolder());
        testing::RegisterPrograms({ENGINE_ENJA_PATH, STAGED_ENGINE_JAEN_PATH});
        com::RegisterInterfaceDescriptions(XQJETranslationEngineLib::Library);
        enja_ = StartEngine(u"EngineEnJa.TranslationEngine");
        jaen_ = StartEngine(u"EngineJaEn.TranslationEngine");
        ASSERT_NE(enja_, nullptr);
        ASSERT_NE(jaen_, nullptr);
        ASSERT_EQ(ChildrenRunning().size(), 2u);
    }
    // Both servers end once the test lets go of them, before their user data goes.
    void TearDown() override
    {
        const std::vector<pid_t> servers = ChildrenRunning();
        enja_.Reset();
        jaen_.Reset();
        for (pid_t server : servers)
            EXPECT_TRUE(ProcessGone(server));
        if (HasFailure())
            EndChildrenLeftRunning();
        ComTest::TearDown();
    }

    std::filesystem::path EnJaUserFolder() const
    {
        return home_.Path() / "Quillmark" / "KMaxV4" / "EJTranslation" / "USER";
    }

    // The English-to-Japanese service over new preferences that name only its user dictionary.
    com::ComPtr<IDispatch> EnJaService()
    {
        com::ComPtr<IDispatch> preferences;
        EXPECT_EQ(enja_->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf()), S_OK);
        for (int i = 0; i < 10; ++i) {
            const std::u16string name = u"Dictionary_" + std::u16string(1, static_cast<char16_t>(u'0' + i));
            SetPreference(preferences.Get(), name.c_str(), i == 0 ? kEnJaDictionary : u"");
        }
        return BrowsingService(*enja_, preferences.Get());
    }

    // The Japanese-to-English service over the engine's preferences, which name only its
    // user dictionary.
    com::ComPtr<IDispatch> JaEnService()
    {
        com::ComPtr<IDispatch> preferences;
        EXPECT_EQ(jaen_->get_Preferences(preferences.ReleaseAndGetAddressOf()), S_OK);
        SetPreference(preferences.Get(), u"Dictionary_1", kJaEnDictionary);
        SetPreference(preferences.Get(), u"Dictionary_2", u"");
        return BrowsingService(*jaen_, preferences.Get());
    }

    static void Store(IDictionaryBrowsing_UDEditing& editing, const EnJaEntry& made)
    {
        com::ComPtr<IDispatch> object;
        ASSERT_EQ(editing.NewEntry(object.ReleaseAndGetAddressOf()), S_OK);
        com::ComPtr<IDictionaryLookupResultEntry_UDEntry> entry;
        ASSERT_EQ(object.As(&entry), S_OK);
        ASSERT_EQ(entry->put_SourcePartOfSpeech(com::Bstr(made.partOfSpeech).Get()), S_OK);
        ASSERT_EQ(entry->put_SourceSubPartOfSpeech(com::Bstr(made.subPartOfSpeech).Get()), S_OK);
        for (const auto& [name, form] : made.forms)
            ASSERT_EQ(entry->put_SourceInflection(com::Bstr(name).Get(), com::Bstr(form).Get()), S_OK);
        ASSERT_EQ(entry->put_TranslationPartOfSpeech(com::Bstr(made.japanesePartOfSpeech).Get()), S_OK);
        ASSERT_EQ(entry->put_TranslationInflection(com::Bstr(made.japaneseBaseFormName).Get(),
                                                   com::Bstr(made.japanese).Get()),
                  S_OK);
        if (!made.japanesePattern.empty()) {
            ASSERT_EQ(entry->put_TranslationInflectionPattern(com::Bstr(made.japanesePattern).Get()), S_OK);
        }
        if (!made.postposition.empty()) {
            com::ComPtr<IDictionaryLookupResultEntry_UDEntry_EJ> extras;
            ASSERT_EQ(object.As(&extras), S_OK);
            ASSERT_EQ(extras->put_Postposition(0, com::Bstr(made.postposition).Get()), S_OK);
        }
        if (!made.categories.empty()) {
            com::Variant atoms;
            ASSERT_EQ(com::MakeVariantArray(made.categories, VT_BSTR, atoms.ReleaseAndGetAddressOf()), S_OK);
            ASSERT_EQ(entry->put_SemanticSlot(com::Bstr(u"1").Get(), *atoms.Get()), S_OK);
        }
        auto errors = RecordingTranslationError::Create();
        ASSERT_EQ(editing.ValidateEntry(object.Get(), errors.Get()), S_OK)
            << text::ToUtf8(made.japanese) << Described(*errors);
        ASSERT_EQ(editing.UpdateEntry(com::Bstr(kEnJaDictionary).Get(), nullptr, object.Get(), errors.Get()), S_OK);
        EXPECT_TRUE(errors->Reports().empty());
    }

    TempFolder home_;
    ScopedVariable homeVariable_{"HOME", home_.Path().c_str()};
    ScopedVariable configVariable_{"XDG_CONFIG_HOME", (home_.Path() / ".config").c_str()};
    com::ComPtr<ITranslationEngine3> enja_;
    com::ComPtr<ITranslationEngine3> jaen_;
};

// A noun, a verb, an adjective and a place name go from the English-to-Japanese engine's user
// dictionary to the Japanese-to-English one's: the Japanese base form becomes the headword,
// the Japanese part of speech the source part of speech, the English word the translation
// with the English part of speech mapped; the verb, which lacks a conjugation class, is
// refused and reported. The English-to-Japanese engine's own semantic label "place" is none
// of the categories the import maps, so the place name stays a noun without a meaning class.
TEST_F(CrossEngineExchangeRealTest, EntriesExportedByTheEnglishToJapaneseEngineImportWithTheirPartsOfSpeechMapped)
{
    const com::ComPtr<IDispatch> enja = EnJaService();
    ASSERT_NE(enja, nullptr);
    com::ComPtr<IDictionaryBrowsing_UDEditing> enjaEditing;
    ASSERT_EQ(enja.As(&enjaEditing), S_OK);
    ASSERT_EQ(enjaEditing->CreateNewUserDictionary(
                  com::Bstr((EnJaUserFolder() / "Exchange.WQUEJ").u16string()).Get()),
              S_OK);
    const EnJaEntry stored[] = {
        {u"Noun", u"", {{u"Singular", u"gizmo"}, {u"Plural", u"gizmos"}}, u"Noun", u"Noun Base Form", u"ピヨポコ",
         u"", u"", {}},
        {u"Verb",
         u"Transitive",
         {{u"Infinitive", u"zorp"},
          {u"Past", u"zorped"},
          {u"Past Participle", u"zorped"},
          {u"3rd Person", u"zorps"},
          {u"Present Participle", u"zorping"}},
         u"Verb",
         u"Verb Base Form",
         u"書く",
         u"書いた",
         u"を",
         {}},
        {u"Adjective", u"Plain", {{u"Adjective Base Form", u"blurpy"}}, u"Adjective", u"Adjective Base Form",
         u"赤い", u"Automatic", u"", {}},
        {u"Noun", u"", {{u"Singular", u"Pokopiyo"}}, u"Noun", u"Noun Base Form", u"ポコピヨ", u"", u"", {u"place"}},
    };
    for (const EnJaEntry& entry : stored)
        ASSERT_NO_FATAL_FAILURE(Store(*enjaEditing.Get(), entry));

    const std::vector<com::ComPtr<IDispatch>> found = AllEntries(enja.Get());
    ASSERT_EQ(found.size(), std::size(stored));
    std::vector<IDispatch*> objects;
    for (const auto& entry : found)
        objects.push_back(entry.Get());
    com::Variant list;
    ASSERT_EQ(com::MakeVariantArray(objects, list.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDictionaryBrowsing_ExportImport> enjaExchange;
    ASSERT_EQ(enja.As(&enjaExchange), S_OK);
    const std::u16string text =
        Text([&](BSTR* exported) { return enjaExchange->Export(*list.Get(), nullptr, exported); });
    ASSERT_TRUE(text.starts_with(u"<?xml version=\"1.0\"?>\r\n<DictEntryExportData version=\"1.0\">\r\n"))
        << text::ToUtf8(text);
    // The Japanese forms of the verb and the adjective are conjugated from the stored words.
    for (const std::u16string_view form :
         {u"<Past>書いた</Past>", u"<Verb-TE-Form>書いて</Verb-TE-Form>", u"<Adjective-Past>赤かった</Adjective-Past>"})
        EXPECT_NE(text.find(form), std::u16string::npos) << text::ToUtf8(form) << '\n' << text::ToUtf8(text);

    const com::ComPtr<IDispatch> jaen = JaEnService();
    ASSERT_NE(jaen, nullptr);
    com::ComPtr<IDictionaryBrowsing_UDEditing> jaenEditing;
    ASSERT_EQ(jaen.As(&jaenEditing), S_OK);
    ASSERT_EQ(jaenEditing->CreateNewUserDictionary(com::Bstr(kJaEnDictionary).Get()), S_OK);
    com::ComPtr<IDictionaryBrowsing_ExportImport> jaenExchange;
    ASSERT_EQ(jaen.As(&jaenExchange), S_OK);
    auto errors = DetailsRecorder::Create();
    EXPECT_EQ(jaenExchange->Import(com::Bstr(kJaEnDictionary).Get(), com::Bstr(text).Get(), nullptr, errors.Get()),
              S_OK);
    // The verb comes without the conjugation class that the import reads from a word feature
    // of the text, so its kind is none the library offers for the headword: it is refused on
    // its headword with the message saying so and the entry named, and the others are stored.
    const std::vector<DetailsRecorder::Report> reports = errors->Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].code, 199);
    ASSERT_NE(reports[0].details, nullptr);
    LONG field = 0;
    EXPECT_EQ(reports[0].details->get_FieldCode(&field), S_OK);
    EXPECT_EQ(field, 21);
    com::ComPtr<IUDValidationErrorDetails2> messages;
    ASSERT_EQ(reports[0].details.As(&messages), S_OK);
    com::Bstr message;
    EXPECT_EQ(messages->get_UILanguageMessage(com::Bstr(u"English").Get(), message.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(message.View(), u"日本語見出しにふさわしい属性が設定されていません。") << "no fitting kind";
    com::ComPtr<IDispatch> refused;
    ASSERT_EQ(reports[0].details->get_WhichEntry(refused.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_NE(refused, nullptr);
    const JaEnEntry refusedVerb = ReadJaEnEntry(refused.Get());
    EXPECT_EQ(refusedVerb, (JaEnEntry{u"書く", u"Verb", u"", u"zorp", u"verb"}));

    std::vector<JaEnEntry> imported;
    for (const auto& entry : AllEntries(jaen.Get()))
        imported.push_back(ReadJaEnEntry(entry.Get()));
    std::sort(imported.begin(), imported.end());
    std::vector<JaEnEntry> expected{
        {u"赤い", u"Adjective", u"", u"blurpy", u"adjective"},
        {u"ピヨポコ", u"Noun", u"", u"gizmo", u"noun"},
        {u"ポコピヨ", u"Noun", u"", u"Pokopiyo", u"noun"},
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(imported, expected) << text::ToUtf8(text);
}

} // namespace
} // namespace client
