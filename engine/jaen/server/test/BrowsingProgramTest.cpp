// The dictionary browsing service of the engine program with the real translation library,
// reached as a client reaches it: the engine object made by its ProgID in a server process
// of its own, its finder, and the faces of the manager it hands out. A user dictionary made,
// filled, looked up and used by translation through the service, and a look-up whose client
// holds its callback while another client translates.
#include "engine/jaen/XQJETranslationEngineLib.h"
#include "engine/jaen/server/test/EngineProgramClient.h"
#include "engine/server/test/EngineProgramTesting.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/base/Event.h"
#include "platform/base/test/ScopedVariable.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace jaen {
namespace {

using ::testing::HasSubstr;
using server::testing::RunProgram;
using server::testing::SetPreference;
using testing::Lower;
using testing::Translate;

// Runs the staged engine program as a process of its own, with the home folder pointed at a
// temporary one, and drives it through COM. Both tests get an engine by ProgID, ask it for the
// browsing service, create the user dictionary named here and store entries through the editing
// face. Look-up results come back through a callback object that collects them and sets an event
// at the end, so a test waits for that event before it compares them. The second test also uses
// the callback's other two events to keep a walk suspended while a second engine object
// translates.
constexpr const char16_t* kDictionary = u"file:///FRESH.WQUJE";

// A client's look-up callback that keeps the headword and first translation of each entry
// and signals the end. When holding, its first entry signals `entered` and waits for
// `proceed` before it returns.
class HeldLookupCallback final : public com::ComObject<HeldLookupCallback, IDictionaryBrowsingLookupResultCallback> {
public:
    explicit HeldLookupCallback(bool holding) : holding_(holding) {}

    HRESULT LookupResult(IDispatch* item) override
    {
        // A null item marks the end of the results. It adds nothing to `delivered`, so a reader
        // that has seen `done` finds the list complete.
        if (item == nullptr) {
            done.Set();
            return S_OK;
        }
        // The entry is kept only after the wait, so the list is still empty on the first call and
        // filled on later ones: of two entries the first is held and the second passes straight
        // through.
        if (holding_ && delivered.empty()) {
            entered.Set();
            proceed.Wait();
        }
        delivered.push_back(Read(item));
        return S_OK;
    }

    struct Delivered {
        std::u16string headword, translation;
        bool operator==(const Delivered&) const = default;
    };

    std::vector<Delivered> delivered; // read only after `done`
    base::Event entered{base::Event::ResetMode::Manual};
    // Manual reset keeps the event set. If `proceed` is set before the callback reaches its wait,
    // the wait returns at once instead of hanging.
    base::Event proceed{base::Event::ResetMode::Manual};
    base::Event done{base::Event::ResetMode::Manual};

private:
    // The headword and the translation sit on two different interfaces of the same item. Whatever
    // cannot be read stays an empty string, which then shows up as a difference when the test
    // compares the entries.
    static Delivered Read(IDispatch* item)
    {
        Delivered read;
        com::ComPtr<IDictionaryLookupResultEntry> entry;
        com::ComPtr<IRerurivDictionaryLookupResultEntry> library;
        if (FAILED(item->QueryInterface(IID_IDictionaryLookupResultEntry, entry.ReleaseAndGetVoidAddress())) ||
            FAILED(item->QueryInterface(IID_IRerurivDictionaryLookupResultEntry, library.ReleaseAndGetVoidAddress())))
            return read;
        com::Variant forms;
        std::vector<std::u16string> texts;
        if (SUCCEEDED(entry->get_SourceInflection(nullptr, forms.ReleaseAndGetAddressOf())) &&
            SUCCEEDED(com::ReadVariantArray(*forms.Get(), &texts)) && !texts.empty())
            read.headword = texts.front();
        com::Bstr translation;
        if (SUCCEEDED(library->get_TranslationTranslation(0, translation.ReleaseAndGetAddressOf())))
            read.translation = translation.String();
        return read;
    }

    const bool holding_;
};

// Lets a held callback go on whatever way the test ends, so that the engine's look-up ends.
struct Release {
    // Held by reference, so the callback object has to outlive this guard.
    base::Event& proceed;
    ~Release() { proceed.Set(); }
};

class BrowsingProgramTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        com::RegisterInterfaceDescriptions(XQJETranslationEngineLib::Library);
        // Registration has to come before Engine(), which finds the class through the registered
        // ProgID.
        ASSERT_EQ(RunProgram(STAGED_ENGINE_PROGRAM_PATH, {"-RegServer"}).status, 0);
    }
    void TearDown() override
    {
        if (HasFailure())
            EndChildrenLeftRunning();
        ComTest::TearDown();
    }

    // CLSCTX_LOCAL_SERVER keeps the engine out of this process. A failure here is recorded but
    // does not stop the caller, which gets a null pointer and has to check it.
    static com::ComPtr<ITranslationEngine3> Engine()
    {
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(u"EngineJaEn.TranslationEngine", &clsid), S_OK);
        com::ComPtr<ITranslationEngine3> engine;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_ITranslationEngine3,
                                   engine.ReleaseAndGetVoidAddress()),
                  S_OK);
        return engine;
    }

    // A noun made with NewEntry, checked and stored in the dictionary.
    static void Store(IDictionaryBrowsing_UDEditing& editing, const char16_t* headword, const char16_t* translation)
    {
        com::ComPtr<IDispatch> made;
        ASSERT_EQ(editing.NewEntry(made.ReleaseAndGetAddressOf()), S_OK);
        com::ComPtr<IDictionaryLookupResultEntry_UDEntry> entry;
        // One new entry is filled through two interfaces: part of speech and base form through
        // this one, the translation through the library's own.
        ASSERT_EQ(made.As(&entry), S_OK);
        ASSERT_EQ(entry->put_SourcePartOfSpeech(com::Bstr(u"Noun").Get()), S_OK);
        ASSERT_EQ(entry->put_SourceInflection(com::Bstr(u"Base Form").Get(), com::Bstr(headword).Get()), S_OK);
        com::ComPtr<IRerurivDictionaryLookupResultEntry> library;
        ASSERT_EQ(made.As(&library), S_OK);
        ASSERT_EQ(library->put_TranslationTranslation(0, com::Bstr(translation).Get()), S_OK);
        // The same recorder serves validation and storing, so the final check covers complaints
        // from both.
        auto errors = server::testing::RecordingTranslationError::Create();
        EXPECT_EQ(editing.ValidateEntry(made.Get(), errors.Get()), S_OK);
        EXPECT_EQ(editing.UpdateEntry(com::Bstr(kDictionary).Get(), nullptr, made.Get(), errors.Get()), S_OK);
        EXPECT_TRUE(errors->Reports().empty());
    }

    // Only starts the look-up; the caller waits on the callback's `done`. A failed assertion
    // leaves just this helper, so the test goes on to its own wait.
    static void StartLookup(IDispatch& service, const char16_t* text, const char16_t* mode, IDispatch* callback)
    {
        com::ComPtr<IDictionaryBrowsing_Lookup> lookup;
        ASSERT_EQ(service.QueryInterface(IID_IDictionaryBrowsing_Lookup, lookup.ReleaseAndGetVoidAddress()), S_OK);
        ASSERT_EQ(lookup->Lookup(com::Bstr(text).Get(), com::Bstr(u"SourceText").Get(), com::Bstr(mode).Get(),
                                 com::Bstr(u"AnyPOS").Get(), callback),
                  S_OK);
    }

    // Declared before the two variables because they are initialised from its path. They are also
    // destroyed first, so the environment is restored before the folder object goes.
    TempFolder home_;
    ScopedVariable homeVariable_{"HOME", home_.Path().c_str()};
    ScopedVariable configVariable_{"XDG_CONFIG_HOME", (home_.Path() / ".config").c_str()};
};

TEST_F(BrowsingProgramTest, AnEntryStoredInADictionaryMadeThroughTheServiceIsFoundAndTranslated)
{
    const com::ComPtr<ITranslationEngine3> engine = Engine();
    ASSERT_NE(engine, nullptr);
    const com::ComPtr<IDispatch> service = testing::BrowsingService(*engine, kDictionary);
    ASSERT_NE(service, nullptr);
    com::ComPtr<IDictionaryBrowsing_UDEditing> editing;
    ASSERT_EQ(service.As(&editing), S_OK);
    ASSERT_EQ(editing->CreateNewUserDictionary(com::Bstr(kDictionary).Get()), S_OK);
    Store(*editing, u"ポコピヨ", u"widget");

    using Delivered = HeldLookupCallback::Delivered;
    for (const char16_t* mode : {u"AllEntries", u"ExactMatch"}) {
        SCOPED_TRACE(text::ToUtf8(mode));
        // A new callback for each mode, since `done` stays set and `delivered` keeps growing.
        auto found = HeldLookupCallback::Create(false);
        StartLookup(*service, u"ポコピヨ", mode, found.Get());
        ASSERT_TRUE(found->done.Wait(60000)) << "the look-up did not end";
        EXPECT_EQ(found->delivered, (std::vector<Delivered>{{u"ポコピヨ", u"widget"}}));
    }
    // Lower-casing makes the check independent of a capital at the start of the sentence.
    EXPECT_THAT(Lower(Translate(*engine, u"ポコピヨが鳴いた。")), HasSubstr("widget"));
}

TEST_F(BrowsingProgramTest, AnotherClientTranslatesWhileAWalksCallbackIsHeld)
{
    const com::ComPtr<ITranslationEngine3> browsing = Engine();
    const com::ComPtr<ITranslationEngine3> translating = Engine();
    ASSERT_NE(browsing, nullptr);
    ASSERT_NE(translating, nullptr);
    const com::ComPtr<IDispatch> service = testing::BrowsingService(*browsing, kDictionary);
    ASSERT_NE(service, nullptr);
    com::ComPtr<IDictionaryBrowsing_UDEditing> editing;
    ASSERT_EQ(service.As(&editing), S_OK);
    ASSERT_EQ(editing->CreateNewUserDictionary(com::Bstr(kDictionary).Get()), S_OK);
    Store(*editing, u"ポコピヨ", u"widget");
    // A second entry leaves the walk something to deliver after the held one.
    Store(*editing, u"ピヨポコ", u"gizmo");

    auto held = HeldLookupCallback::Create(true);
    {
        // Made before the look-up starts, so a failed assertion inside the block still frees the
        // callback. On the normal path the end of the block frees it, which the wait below depends
        // on.
        const Release release{held->proceed};
        StartLookup(*service, u"", u"AllEntries", held.Get());
        ASSERT_TRUE(held->entered.Wait(60000)) << "the walk delivered nothing";
        EXPECT_THAT(Lower(Translate(*translating, u"犬が走った。")), HasSubstr("dog"));
        // A wait of zero only polls: the translation above came back while the walk was still
        // unfinished.
        EXPECT_FALSE(held->done.Wait(0));
    }
    ASSERT_TRUE(held->done.Wait(60000)) << "the walk did not end";
    std::vector<std::u16string> headwords;
    for (const auto& entry : held->delivered)
        headwords.push_back(entry.headword);
    // The order of the walk is left open. Sorted by code unit, ピ (U+30D4) comes before ポ (U+30DD).
    std::sort(headwords.begin(), headwords.end());
    EXPECT_EQ(headwords, (std::vector<std::u16string>{u"ピヨポコ", u"ポコピヨ"}));
}

} // namespace
} // namespace jaen
