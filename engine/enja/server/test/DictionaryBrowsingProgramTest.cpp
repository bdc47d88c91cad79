// The engine's dictionary browsing service as a client in another process meets it: the
// manager the engine's finder hands out looks words up in the engine's dictionaries and
// calls the client's callback across the process boundary, ending each look-up once, and
// exports the results the client holds. Over a client's preferences naming a small system
// dictionary and a user dictionary, a word added or replaced through one manager is found by
// the next look-up and by a translation, and another client's watcher hears of it; a client
// that dies inside a look-up's callback leaves the engine serving others and ending once
// nothing holds it. The test's registry puts the user-data folders under a temporary folder.
// Before the user-dictionary fixtures, whose system headers define LOCK_WRITE as a macro.
#include "platform/com/Storage.h"

#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/dictservice/UDEntryRef.h"
#include "engine/enja/dictservice/UDFile.h"
#include "engine/enja/dictservice/browsing/test/BrowsingTestSupport.h"
#include "engine/enja/prefs/TranslationPreferences.h"
#include "engine/enja/services/DictionaryFolders.h"
#include "engine/enja/services/test/TemporaryDictionaryFolders.h"
#include "engine/server/test/EngineProgramTesting.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace enja {
namespace {

using server::testing::EngineProgramTest;

const std::u16string kWords = u"file:///Words.WQUEJ";
const std::u16string kFixture = u"builtin://Browsing Fixture.sdej";
// The name a result of a system dictionary other than the main ones shows.
const std::u16string kExtended = u"builtin://Quillmark E to J Extended Dictionary.sdej";

// A manager of one client over a preference set.
com::ComPtr<IDispatch> ManagerOver(ITranslationEngine3& engine, IDispatch* preferences)
{
    com::ComPtr<IDictionaryBrowsingFinder> finder;
    EXPECT_EQ(engine.QueryInterface(IID_IDictionaryBrowsingFinder, finder.ReleaseAndGetVoidAddress()), S_OK);
    com::ComPtr<IDispatch> made;
    if (finder != nullptr) {
        EXPECT_EQ(finder->GetDictionaryBrowsingInterface(preferences, made.ReleaseAndGetAddressOf()), S_OK);
    }
    return made;
}

template <class Face>
com::ComPtr<Face> FaceOf(IDispatch* manager, REFIID iid)
{
    com::ComPtr<Face> face;
    EXPECT_EQ(manager->QueryInterface(iid, face.ReleaseAndGetVoidAddress()), S_OK);
    return face;
}

struct Found {
    std::u16string dictionary;
    std::u16string translation;
    friend bool operator==(const Found&, const Found&) = default;
};

// The dictionary name and translation of every item of an exact look-up of `word` among
// nouns, once it has ended; the end must come once.
std::vector<Found> LookUpNoun(IDictionaryBrowsing_Lookup& manager, const char16_t* word)
{
    const com::ComPtr<testing::RecordingCallback> callback = testing::RecordingCallback::Create();
    EXPECT_EQ(manager.Lookup(com::Bstr(word).Get(), com::Bstr(u"SourceText").Get(), com::Bstr(u"ExactMatch").Get(),
                             com::Bstr(u"Noun").Get(), callback.Get()),
              S_OK);
    EXPECT_TRUE(callback->WaitForEnd());
    std::lock_guard hold(callback->lock);
    EXPECT_EQ(callback->ends, 1);
    std::vector<Found> found;
    for (const auto& item : callback->items) {
        com::Bstr name;
        EXPECT_EQ(testing::EntryOf(item.Get())->get_dictionaryName(name.ReleaseAndGetAddressOf()), S_OK);
        found.push_back({name.String(), testing::TranslationOf(item.Get())});
    }
    return found;
}

bool Holds(const std::vector<Found>& found, const Found& item)
{
    return std::find(found.begin(), found.end(), item) != found.end();
}

// The browsing test client (BROWSING_CLIENT_PATH) in a process of its own, reached through
// its standard output; killed when it goes.
class BrowsingClientProcess {
public:
    BrowsingClientProcess(const char* mode, const std::u16string& argument)
    {
        int output[2];
        if (::pipe2(output, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        std::string progId = text::ToUtf8(server::testing::TestedEngine().registration.progId);
        std::string modeText = mode;
        std::string argumentText = text::ToUtf8(argument);
        char* argv[] = {const_cast<char*>(BROWSING_CLIENT_PATH), progId.data(), modeText.data(), argumentText.data(),
                        nullptr};
        if (::posix_spawn(&pid_, BROWSING_CLIENT_PATH, &actions, nullptr, argv, environ) != 0)
            pid_ = -1;
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(output[1]);
        output_ = output[0];
    }
    ~BrowsingClientProcess()
    {
        Kill();
        if (output_ >= 0)
            ::close(output_);
    }
    BrowsingClientProcess(const BrowsingClientProcess&) = delete;
    BrowsingClientProcess& operator=(const BrowsingClientProcess&) = delete;

    pid_t Pid() const { return pid_; }

    // The next character the client writes; 0 once it has ended.
    char Read() const
    {
        char mark = 0;
        return pid_ > 0 && ::read(output_, &mark, 1) == 1 ? mark : '\0';
    }
    // The next line the client writes, without its end.
    std::string ReadLine() const
    {
        std::string line;
        for (char c = Read(); c != '\0' && c != '\n'; c = Read())
            line += c;
        return line;
    }

    void Kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

class DictionaryBrowsingProgramTest : public EngineProgramTest {
protected:
    void SetUp() override
    {
        EngineProgramTest::SetUp();
        testing::SetRegistryString(HKEY_CURRENT_USER, kProductInfoKey, kUserPathRootValue,
                                   userRoot_.Path().u16string());
        testing::SetRegistryString(HKEY_LOCAL_MACHINE, kProductInfoKey, kUserPathRootValue, u"Quillmark\\KMaxV4");
        const std::filesystem::path folder = userRoot_ / "Quillmark" / "KMaxV4" / "EJTranslation" / "USER";
        std::filesystem::create_directories(folder);
        com::ComPtr<UDFile> words = UDFile::Create();
        ASSERT_EQ(words->Load((folder / "Words.WQUEJ").u16string().c_str(), 0x1000), S_OK);
        ASSERT_EQ(words->Save(nullptr, TRUE), S_OK);
        engine_ = Activate();
        ASSERT_NE(engine_, nullptr);
    }
    void TearDown() override
    {
        ExpectServersToEndAfter([&] {
            engine_.Reset();
        });
        EngineProgramTest::TearDown();
    }

    // A noun entry made by the engine through the manager's editing face.
    static com::ComPtr<IDispatch> Noun(IDictionaryBrowsing_UDEditing& editing, const char16_t* singular,
                                       const char16_t* plural, const char16_t* translation)
    {
        com::ComPtr<IDispatch> made;
        EXPECT_EQ(editing.NewEntry(made.ReleaseAndGetAddressOf()), S_OK);
        const DictionaryLookupResultEntry_UDEntryRef entry(made.Get());
        entry.SetSourcePartOfSpeech(u"Noun");
        entry.SetSourceInflection(u"Singular", singular);
        entry.SetSourceInflection(u"Plural", plural);
        entry.SetTranslationPartOfSpeech(u"Noun");
        entry.SetTranslationInflection(u"Noun Base Form", translation);
        return made;
    }

    std::u16string Translate(const char16_t* sentence)
    {
        com::Bstr translated;
        EXPECT_EQ(engine_->Translate(com::Bstr(sentence).Get(), translated.ReleaseAndGetAddressOf()), S_OK);
        return translated.String();
    }

    TempFolder userRoot_;
    com::ComPtr<ITranslationEngine3> engine_;
    // The client's own set, which the engine copies: the user dictionary, the small system
    // dictionary and the main one, which translations need.
    com::ComPtr<TranslationPreferences> preferences_ =
        testing::PreferencesNaming({kWords, kFixture, u"builtin://Quillmark E to J Dictionary.sdej"});
};

TEST_F(DictionaryBrowsingProgramTest, ALookUpCallsTheClientBackAcrossProcessesAndEndsOnce)
{
    com::ComPtr<IDispatch> preferences;
    ASSERT_EQ(engine_->get_Preferences(preferences.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDispatch> made = ManagerOver(*engine_, preferences.Get());
    ASSERT_NE(made, nullptr);
    com::ComPtr<IDictionaryBrowsing_Lookup> manager =
        FaceOf<IDictionaryBrowsing_Lookup>(made.Get(), IID_IDictionaryBrowsing_Lookup);

    const com::ComPtr<testing::RecordingCallback> callback = testing::RecordingCallback::Create();
    ASSERT_EQ(manager->Lookup(com::Bstr(u"book").Get(), com::Bstr(u"SourceText").Get(),
                              com::Bstr(u"ExactMatch").Get(), com::Bstr(u"Noun").Get(), callback.Get()),
              S_OK);
    ASSERT_TRUE(callback->WaitForEnd());
    std::lock_guard hold(callback->lock);
    EXPECT_EQ(callback->ends, 1);
    ASSERT_FALSE(callback->items.empty());
    for (const auto& item : callback->items) {
        const std::u16string translation = testing::TranslationOf(item.Get());
        EXPECT_FALSE(translation.empty());
        EXPECT_EQ(translation.find(u'('), std::u16string::npos) << text::ToUtf8(translation);
    }

    // The engine reads its own results back through the client's references.
    com::ComPtr<IDictionaryBrowsing_ExportEntry> exporter =
        FaceOf<IDictionaryBrowsing_ExportEntry>(made.Get(), IID_IDictionaryBrowsing_ExportEntry);
    com::Bstr exported;
    ASSERT_EQ(exporter->ExportOneEntry(callback->items.front().Get(), exported.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(exported.String().starts_with(u"\t<Entry>\r\n")) << text::ToUtf8(exported.String());
    EXPECT_NE(exported.String().find(u"<Singular>book</Singular>"), std::u16string::npos)
        << text::ToUtf8(exported.String());
    exporter.Reset();

    // The engine ends once nothing holds it (the fixture's tear-down waits for it).
    callback->items.clear();
    manager.Reset();
    made.Reset();
    preferences.Reset();
}

// One client adds a word and then replaces its translation; the next look-up and the next
// translation take each change, and the watcher of a second client in a process of its own,
// whose set lists the same user dictionary, hears of the addition and of the replacement.
TEST_F(DictionaryBrowsingProgramTest, AWordAddedOrReplacedIsLookedUpTranslatedAndAnnounced)
{
    com::ComPtr<IDispatch> made = ManagerOver(*engine_, testing::Dispatch(preferences_));
    ASSERT_NE(made, nullptr);
    com::ComPtr<IDictionaryBrowsing_Lookup> manager =
        FaceOf<IDictionaryBrowsing_Lookup>(made.Get(), IID_IDictionaryBrowsing_Lookup);
    com::ComPtr<IDictionaryBrowsing_UDEditing> editing =
        FaceOf<IDictionaryBrowsing_UDEditing>(made.Get(), IID_IDictionaryBrowsing_UDEditing);

    const BrowsingClientProcess watching("watch", kWords);
    ASSERT_EQ(watching.Read(), 'w') << "the second client's watcher was never added";
    EXPECT_TRUE(ChildrenOf(watching.Pid()).empty()); // it reached this test's engine server

    // The small system dictionary is searched; the user dictionary does not know the word yet.
    EXPECT_TRUE(Holds(LookUpNoun(*manager, u"writer"), {kExtended, u"作家"}));
    EXPECT_TRUE(LookUpNoun(*manager, u"zorblat").empty());
    ASSERT_EQ(engine_->put_Preferences(testing::Dispatch(preferences_)), S_OK);

    const com::ComPtr<IDispatch> added = Noun(*editing, u"zorblat", u"zorblats", u"珍獣");
    ASSERT_EQ(editing->UpdateEntry(com::Bstr(kWords).Get(), nullptr, added.Get(), nullptr), S_OK);
    EXPECT_EQ(watching.ReadLine(), "file:///Words.WQUEJ -+");
    EXPECT_EQ(LookUpNoun(*manager, u"zorblat"), (std::vector<Found>{{kWords, u"珍獣"}}));
    std::u16string translated = Translate(u"My friend has a small zorblat.");
    EXPECT_NE(translated.find(u"珍獣"), std::u16string::npos) << text::ToUtf8(translated);

    const com::ComPtr<IDispatch> replacement = Noun(*editing, u"zorblat", u"zorblats", u"奇獣");
    ASSERT_EQ(editing->UpdateEntry(com::Bstr(kWords).Get(), added.Get(), replacement.Get(), nullptr), S_OK);
    EXPECT_EQ(watching.ReadLine(), "file:///Words.WQUEJ ++");
    EXPECT_EQ(LookUpNoun(*manager, u"zorblat"), (std::vector<Found>{{kWords, u"奇獣"}}));
    translated = Translate(u"My friend has a small zorblat.");
    EXPECT_NE(translated.find(u"奇獣"), std::u16string::npos) << text::ToUtf8(translated);
    EXPECT_EQ(translated.find(u"珍獣"), std::u16string::npos) << text::ToUtf8(translated);

}

// A client in a process of its own dies while the engine's look-up worker waits in its
// callback: the engine goes on serving this test's client, and ends once that lets go.
TEST_F(DictionaryBrowsingProgramTest, AClientKilledDuringALookUpLeavesTheEngineServingOthers)
{
    const std::vector<pid_t> servers = ChildrenRunning();
    ASSERT_EQ(servers.size(), 1u);
    BrowsingClientProcess client("lookup", u"book");
    ASSERT_EQ(client.Read(), 'r') << "the client's look-up never called it back";
    EXPECT_TRUE(ChildrenOf(client.Pid()).empty()); // the client reached this test's engine server
    client.Kill();

    com::ComPtr<IDispatch> made = ManagerOver(*engine_, testing::Dispatch(preferences_));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(Holds(LookUpNoun(*FaceOf<IDictionaryBrowsing_Lookup>(made.Get(), IID_IDictionaryBrowsing_Lookup),
                                 u"writer"),
                      {kExtended, u"作家"}));
    EXPECT_EQ(ChildrenRunning(), servers);
    // The fixture's tear-down releases the engine and waits for the server to end.
}

} // namespace
} // namespace enja
