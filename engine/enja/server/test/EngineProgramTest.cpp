// The engine program as its clients meet it: registered with -RegServer into the test's own
// registry, started by the object layer on activation, serving every client from one process,
// and ending when the last of its objects is released.
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/server/test/EngineTestObjects.h"
#include "engine/enja/services/DictionaryFolders.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "engine/server/test/EngineProgramTesting.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/com/LocalServer.h"
#include "platform/registry/Registry.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>


namespace enja {
namespace {

using server::testing::EngineProgramTest;
using server::testing::RunProgram;
using server::testing::SetPreference;

// The exit status alone wouldn't show that keys changed, so each run is followed by reads of the
// machine entry, the ProgID key or both. The switches use a slash and differing case, which the
// program must accept as well as -RegServer.
TEST_F(EngineProgramTest, UnregisteringRemovesTheClassAndTheEntry)
{
    const std::u16string entry = u"Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines\\K MAX V4 E to J Translation Engine 7.0";
    EXPECT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, entry.c_str(), u"SourceLanguage"));
    EXPECT_TRUE(ReadRegistryString(HKEY_CLASSES_ROOT, u"EngineEnJa.TranslationEngine\\CLSID", nullptr));
    EXPECT_EQ(RunProgram(Program(), {"/UNREGSERVER"}).status, 0);
    EXPECT_FALSE(ReadRegistryString(HKEY_LOCAL_MACHINE, entry.c_str(), u"SourceLanguage"));
    EXPECT_FALSE(ReadRegistryString(HKEY_CLASSES_ROOT, u"EngineEnJa.TranslationEngine\\CLSID", nullptr));
    EXPECT_EQ(RunProgram(Program(), {"/RegServer"}).status, 0);
    EXPECT_TRUE(ReadRegistryString(HKEY_CLASSES_ROOT, u"EngineEnJa.TranslationEngine\\CLSID", nullptr));
}

TEST_F(EngineProgramTest, OneProcessServesEveryClientAndEndsWithItsLastObject)
{
    com::ComPtr<ITranslationEngine3> first = Activate();
    com::ComPtr<ITranslationEngine3> second = Activate();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Two activations and one child process show that both engines share a server. The process id
    // is kept because the end of the test follows this same process.
    const std::vector<pid_t> servers = ChildrenRunning();
    ASSERT_EQ(servers.size(), 1u);

    // The description names the registry entry.
    com::ComPtr<IDispatch> specification;
    ASSERT_EQ(first->get_TranslationEngineSpecification(specification.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ITranslationEngineSpecification> described;
    ASSERT_EQ(specification.As(&described), S_OK);
    com::Bstr fullName, progId;
    EXPECT_EQ(described->get_FullName(fullName.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(described->get_TranslationEngineProgID(progId.ReleaseAndGetAddressOf()), S_OK);
    // The key is built from the name the engine gives for itself, so the test fails if the
    // description and the registered entry drift apart.
    const std::u16string entry = u"Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines\\" + fullName.String();
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, entry.c_str(), u"TranslationEngine"), progId.String());
    // These objects live in the server and would keep it running, so they go before the test looks
    // at what holds the process.
    specification.Reset();
    described.Reset();

    // The core's plain chain runs over the system dictionary beside the program to the end
    // of the text. What a sentence becomes is the core's to test.
    auto error = server::testing::RecordingTranslationError::Create();
    ASSERT_EQ(first->put_ErrorInterface(error.Get()), S_OK);
    com::Bstr translated;
    EXPECT_EQ(first->Translate(com::Bstr(u"One cat. Two dogs.").Get(), translated.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_NE(translated.Get(), nullptr);
    auto sentences = testing::CountingProgress::Create();
    sentences->frequency = 0.0f;
    com::ComPtr<IDispatch> run;
    ASSERT_EQ(first->StartTranslation(server::MemoryTranslationSource::Create(u"One cat. Two dogs.").Get(),
                                      server::MemoryTranslationSink::Create().Get(), sentences.Get(), nullptr,
                                      run.ReleaseAndGetAddressOf()),
              S_OK);
    // The run goes on in the background after StartTranslation returns, so the recorded fields may
    // be read only after this wait.
    sentences->done.Wait();
    EXPECT_EQ(sentences->lastDone, TRUE);
    ASSERT_FALSE(sentences->notes.empty());
    // "One cat." has 8 characters, the space 1 and "Two dogs." 9, which makes 18. The last note
    // thus counts characters of source text, not sentences.
    EXPECT_EQ(sentences->notes.back(), 18); // the whole text
    EXPECT_TRUE(error->Reports().empty());
    run.Reset();

    // The markup chain keeps the tags of a fragment around its translation.
    SetPreference(*second, u"HTML", u"1");
    ASSERT_EQ(second->put_ErrorInterface(error.Get()), S_OK);
    auto progress = testing::CountingProgress::Create();
    auto page = server::MemoryTranslationSink::Create();
    com::ComPtr<IDispatch> background;
    ASSERT_EQ(second->StartTranslation(server::MemoryTranslationSource::Create(u"<p><b>One cat.</b></p>").Get(),
                                       page.Get(), progress.Get(), nullptr, background.ReleaseAndGetAddressOf()),
              S_OK);
    progress->done.Wait();
    EXPECT_EQ(progress->doneCalls, 1);
    EXPECT_EQ(progress->lastDone, TRUE);
    const std::u16string fragment = page->Text();
    EXPECT_TRUE(fragment.starts_with(u"<p><b>")) << text::ToUtf8(fragment);
    EXPECT_TRUE(fragment.ends_with(u"</b></p>")) << text::ToUtf8(fragment);
    // The tags alone are 14 characters long and would pass both checks above, so a longer text
    // proves that something stands between them.
    EXPECT_GT(fragment.size(), std::u16string_view(u"<p><b></b></p>").size());
    // Looks for any one of these characters, not for the word. The tags use only p and b, so they
    // can't set it off, and a hit means that a letter of the source came through untranslated.
    EXPECT_EQ(fragment.find_first_of(u"OneCat"), std::u16string::npos) << text::ToUtf8(fragment);
    EXPECT_TRUE(error->Reports().empty());

    // The background translation alone keeps the server. The engines go while its worker
    // may still be letting go of this client's objects: both sides call each other then.
    first.Reset();
    second.Reset();
    // Both engines are released here, so only the run object can still hold the server. The check
    // has to come before that object is released, after which the process must end.
    EXPECT_FALSE(ProcessGone(servers[0], 0));
    background.Reset();
    EXPECT_TRUE(ProcessGone(servers[0]));
}

TEST_F(EngineProgramTest, AnUnusableDictionaryListFailsTheTranslationWithItsReport)
{
    struct Case {
        const char16_t* dictionary;
        LONG code;
    };
    // A builtin name that steps out of its folder gets the same code as one that is missing. A
    // file URL naming a rules file gets a different code.
    const std::vector<Case> cases{
        {u"builtin://Missing Dictionary.sdej", 2},
        {u"builtin://../Quillmark E to J Dictionary.sdej", 2},
        {u"file:///Rules.preej", 11},
    };
    com::ComPtr<ITranslationEngine3> engine = Activate();
    ASSERT_NE(engine, nullptr);
    for (const Case& test : cases) {
        SCOPED_TRACE(text::ToUtf8(test.dictionary));
        // A new recorder for each case keeps the count of one report exact. The engine is shared,
        // so a failed translation must leave it able to take the next dictionary and fail afresh.
        auto error = server::testing::RecordingTranslationError::Create();
        ASSERT_EQ(engine->put_ErrorInterface(error.Get()), S_OK);
        SetPreference(*engine, u"Dictionary_0", test.dictionary);
        com::Bstr translated;
        EXPECT_EQ(engine->Translate(com::Bstr(u"One cat.").Get(), translated.ReleaseAndGetAddressOf()), E_FAIL);
        EXPECT_EQ(translated.Get(), nullptr);
        ASSERT_EQ(error->Reports().size(), 1u);
        EXPECT_EQ(error->Reports()[0].severity, 3);
        EXPECT_EQ(error->Reports()[0].code, test.code);
    }
    // Taken while the engine is still held, since a server that has ended could no longer be found
    // among the children.
    const pid_t server = ChildrenRunning().front();
    engine.Reset();
    EXPECT_TRUE(ProcessGone(server));
}

TEST_F(EngineProgramTest, TheEngineCannotBeAggregated)
{
    com::ComPtr<IUnknown> outer = server::MemoryTranslationSink::Create();
    com::ComPtr<IUnknown> inner;
    // COM lets an aggregating caller ask for IUnknown only. Asking for another interface could be
    // refused for that reason and would not test the class's own answer.
    EXPECT_EQ(CoCreateInstance(MizuEJTranslationEngineLib::CLSID_TranslationEngine, outer.Get(), CLSCTX_LOCAL_SERVER,
                               IID_IUnknown, inner.ReleaseAndGetVoidAddress()),
              CLASS_E_NOAGGREGATION);
    // The refused activation may have started the program. The loop accepts that no child is left,
    // but one that is must end even though no object was handed out.
    for (pid_t server : ChildrenRunning())
        EXPECT_TRUE(ProcessGone(server));
}

// The same server with the test chains in place of the core's.
TEST_F(EngineProgramTest, TheProgramEndsOnceTheLastClientHoldingAnEngineIsKilled)
{
    // A killed client never releases what it holds, so the server can't depend on a final Release
    // to end. The time comes from the server's own constant, so the test follows when that
    // changes.
    EXPECT_TRUE(ServerEndsOnceItsKilledHolderDies(CLASS_HOLDING_CLIENT_PATH, "EngineEnJa.TranslationEngine",
                                                  com::kServerEndAfterLastClientMs));
}

TEST_F(EngineProgramTest, TheProgramEndsOnceTheLastClientHoldingOnlyItsClassObjectIsKilled)
{
    // The last argument is all that differs from the test before: the client holds the class
    // object and no engine, and its death must end the server too.
    EXPECT_TRUE(ServerEndsOnceItsKilledHolderDies(CLASS_HOLDING_CLIENT_PATH, "EngineEnJa.TranslationEngine",
                                                  com::kServerEndAfterLastClientMs, true));
}

TEST_F(EngineProgramTest, AClientKilledMidRunLeavesTheServerToEnd)
{
    ExpectAKilledClientsServerToEnd();
}

// Swaps the executable and keeps the rest of the fixture. Program() is virtual, so a base
// constructor that called it would not reach this override; it has to be called once construction
// is over.
class TestEngineProgramTest : public EngineProgramTest {
protected:
    std::string Program() const override { return TEST_ENGINE_PATH; }
};

TEST_F(TestEngineProgramTest, TranslatesForEveryClientAcrossProcesses)
{
    com::ComPtr<ITranslationEngine3> first = Activate();
    com::ComPtr<ITranslationEngine3> second = Activate();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ChildrenRunning().size(), 1u);
    for (ITranslationEngine3* engine : {first.Get(), second.Get()}) {
        com::Bstr translated;
        EXPECT_EQ(engine->Translate(com::Bstr(u"One. Two.").Get(), translated.ReleaseAndGetAddressOf()), S_OK);
        // The text is cut into "One." and " Two.", with the space staying at the head of the
        // second sentence. Each piece is put in angle brackets and the results are joined with
        // nothing between them.
        EXPECT_EQ(translated.View(), u"<One.>< Two.>");
    }
    const pid_t server = ChildrenRunning().front();
    first.Reset();
    second.Reset();
    EXPECT_TRUE(ProcessGone(server));
}

// Repeats the check made above on the real program, this time on the test executable.
TEST_F(TestEngineProgramTest, AClientKilledMidRunLeavesTheServerToEnd)
{
    ExpectAKilledClientsServerToEnd();
}

} // namespace
} // namespace enja
