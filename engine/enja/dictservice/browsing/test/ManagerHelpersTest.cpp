/*
 * Checks two helper sides of the dictionary browsing manager through its COM interfaces: resetting
 * learned weights, and inflecting or guessing English words. The fixture puts two user
 * dictionaries on disk, takes the owner's write permission from one of them, and lists both beside
 * the main dictionary in a preferences set. Each test makes its own manager from that set and runs
 * a table of cases or a few calls against it. For resets, a recording watcher on the same manager
 * shows which of the calls were announced.
 */
#include "engine/enja/dictservice/browsing/DictionaryBrowsingManager.h"

#include "engine/enja/dictservice/DictionaryChangeBroadcast.h"
#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/dictservice/browsing/test/BrowsingTestSupport.h"
#include "engine/enja/services/test/TemporaryDictionaryFolders.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace enja {
namespace {

using namespace enja::testing;

class ManagerHelpersTest : public TemporaryDictionaryFolders {
protected:
    ManagerHelpersTest()
    {
        InstallEngineRules();
        NewUserDictionary("Words.WQUEJ");
        NewUserDictionary("Frozen.WQUEJ");
        // The dictionary has to be on disk by now, because this overload of permissions throws
        // when the path is missing. The remove option takes away just the owner's write bit; the
        // default, replace, would leave that bit as the only permission.
        std::filesystem::permissions(User("USER", "Frozen.WQUEJ"), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    }

    void NewUserDictionary(const char* file)
    {
        // Called once per dictionary: when the folder already exists, create_directories reports
        // no error, so the second call passes.
        std::filesystem::create_directories(User("USER", file).parent_path());
        OpenSharedUDFile(User("USER", file), 0);
    }

    // Each call makes a new manager. The first pointer is released on return, and the returned
    // interface alone keeps the manager alive. The checks are EXPECT, since gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    template <class Interface>
    com::ComPtr<Interface> Manager()
    {
        com::ComPtr<IDispatch> made;
        EXPECT_EQ(CreateDictionaryBrowsingManager(Dispatch(preferences), made.ReleaseAndGetAddressOf()), S_OK);
        com::ComPtr<Interface> face;
        EXPECT_EQ(made->QueryInterface(Interface::InterfaceId, face.ReleaseAndGetVoidAddress()), S_OK);
        return face;
    }

    // Initialized before the constructor body runs, so the set names the two user dictionaries
    // before their files exist.
    com::ComPtr<TranslationPreferences> preferences =
        PreferencesNaming({u"Words.WQUEJ", u"Frozen.WQUEJ", kMain});
};

TEST_F(ManagerHelpersTest, OffersAResetOnlyForDictionariesThatKeepLearnedWeights)
{
    const auto learning = Manager<IDictionaryBrowsing_Learning>();
    struct Case {
        const char16_t* name;
        LONG available;
    };
    // A listed, writable user dictionary answers 1 in either letter case. The write-protected,
    // main, unlisted, malformed and empty names all answer 0, and even these calls return S_OK.
    const Case cases[] = {
        {u"Words.WQUEJ", 1}, {u"words.wquej", 1},  {u"Frozen.WQUEJ", 0},         {kMain.c_str(), 0},
        {u"Other.WQUEJ", 0}, {u"nonsense", 0},     {u"", 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 tells a written 0 from a result the call never touched.
        LONG available = -1;
        EXPECT_EQ(learning->get_ResetAllWeightsAvailable(com::Bstr(c.name).Get(), &available), S_OK);
        EXPECT_EQ(available, c.available) << text::ToUtf8(c.name);
    }
    EXPECT_EQ(learning->get_ResetAllWeightsAvailable(nullptr, nullptr), E_POINTER);
}

class Watcher final : public com::ComObject<Watcher, IDictionaryChangeWatcher> {
public:
    HRESULT DictionaryChangeEvent(BSTR name, IDispatch* oldEntry, IDispatch* newEntry) override
    {
        // The flag is true when neither an old nor a new entry came with the event, which is what
        // a reset is expected to send.
        events.push_back({com::Bstr(name).String(), oldEntry == nullptr && newEntry == nullptr});
        return S_OK;
    }
    std::vector<std::pair<std::u16string, bool>> events;
};

TEST_F(ManagerHelpersTest, ResetsTheWeightsOfADictionaryAndTellsItsWatchers)
{
    const auto learning = Manager<IDictionaryBrowsing_Learning>();
    com::ComPtr<Watcher> watcher = Watcher::Create();
    com::ComPtr<IDictionaryBrowsing_DictionaryWatcher> watching;
    ASSERT_EQ(learning->QueryInterface(IID_IDictionaryBrowsing_DictionaryWatcher, watching.ReleaseAndGetVoidAddress()),
              S_OK);
    ASSERT_EQ(watching->AddDictionaryWatcher(watcher.Get()), S_OK);

    EXPECT_EQ(learning->ResetAllWeights(com::Bstr(u"Words.WQUEJ").Get()), S_OK);
    EXPECT_EQ(learning->ResetAllWeights(com::Bstr(u"Frozen.WQUEJ").Get()), S_OK);
    EXPECT_EQ(learning->ResetAllWeights(com::Bstr(kMain).Get()), S_OK);
    EXPECT_EQ(learning->ResetAllWeights(com::Bstr(u"Other.WQUEJ").Get()), E_INVALIDARG);
    // Three resets return S_OK, but one event is expected: the write-protected and main
    // dictionaries accept the call without an announcement.
    const std::vector<std::pair<std::u16string, bool>> told{{u"Words.WQUEJ", true}};
    EXPECT_EQ(watcher->events, told);
}

std::u16string Inflected(IDictionaryBrowsing_InflectionHelper& helper, const char16_t* word, const char16_t* name)
{
    com::Bstr inflected;
    EXPECT_EQ(helper.CreateInflection(com::Bstr(word).Get(), com::Bstr(name).Get(), inflected.ReleaseAndGetAddressOf()),
              S_OK);
    return inflected.String();
}

TEST_F(ManagerHelpersTest, InflectsEnglishWordsByInflectionName)
{
    const auto helper = Manager<IDictionaryBrowsing_InflectionHelper>();
    struct Case {
        const char16_t* word;
        const char16_t* inflection;
        const char16_t* inflected;
    };
    const Case cases[] = {
        {u"write", u"Past", u"wrote"},             // the fixture dictionary's form
        {u"write", u"3rd Person", u"writes"},
        {u"walk", u"Past", u"walked"},
        {u"walk", u"Past Participle", u"walked"},
        {u"walk", u"Present Participle", u"walking"},
        {u"walk", u"Infinitive", u"walk"},
        {u"box", u"Plural", u"boxes"},
        {u"box", u"Singular", u"box"},
        {u"box", u"No Such Inflection", u"box"},
        {u"tall", u"Adjective Comparitive", u"more tall"}, // the rules compare with "more"
        {u"tall", u"Adjective Superlative", u"most tall"},
        {u"tall", u"Adjective Base Form", u"tall"},
        {u"fast", u"Adverb Base Form", u"fast"},
        {u"and", u"Conjunction Base Form", u"and"},
        {u"in", u"Preposition Base Form", u"in"},
        {u"at home", u"Prepositional Phrase Base Form", u"at home"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Inflected(*helper, c.word, c.inflection), c.inflected)
            << text::ToUtf8(c.word) << " " << text::ToUtf8(c.inflection);

    // The out parameter is written whatever it held: the caller's own string stays the caller's.
    const com::Bstr held(u"x");
    BSTR none = held.Get();
    // A null word is no error: the call succeeds and gives a null string.
    ASSERT_EQ(helper->CreateInflection(nullptr, com::Bstr(u"Plural").Get(), &none), S_OK);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ManagerHelpersTest, GuessesThePartOfSpeechAndBaseFormFromTheEnding)
{
    const auto helper = Manager<IDictionaryBrowsing_InflectionHelper>();
    struct Case {
        const char16_t* word;
        const char16_t* partOfSpeech;
        const char16_t* baseForm; // null for none
    };
    // Of the verbs, organizes leads back to organize, while organize itself has no base form to
    // report.
    const Case cases[] = {
        {u"xyzzy", u"Noun", nullptr},
        {u"quickly", u"Adverb", nullptr},
        {u"electric", u"Adjective", nullptr},
        {u"organize", u"Verb", nullptr},
        {u"organizes", u"Verb", u"organize"},
        {u"nation", u"Noun", nullptr},
    };
    for (const Case& c : cases) {
        com::Bstr partOfSpeech;
        // The out parameter is written whatever it held: the caller's own string stays the caller's.
        const com::Bstr held(u"x");
        BSTR baseForm = held.Get();
        ASSERT_EQ(helper->POSGuess(com::Bstr(c.word).Get(), partOfSpeech.ReleaseAndGetAddressOf(), &baseForm), S_OK);
        // This must come before Attach: if the call had left the pointer alone, given and held
        // would both free the same string.
        ASSERT_NE(baseForm, held.Get()) << text::ToUtf8(c.word);
        com::Bstr given;
        given.Attach(baseForm);
        EXPECT_EQ(partOfSpeech, c.partOfSpeech) << text::ToUtf8(c.word);
        if (c.baseForm == nullptr)
            EXPECT_EQ(given.Get(), nullptr) << text::ToUtf8(c.word);
        else
            EXPECT_EQ(given.String(), c.baseForm) << text::ToUtf8(c.word);
    }
}

} // namespace
} // namespace enja
