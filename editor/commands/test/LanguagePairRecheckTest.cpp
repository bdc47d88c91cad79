// A change of the document's source language offers to find the sentence ends again: the
// question asked (or switched off), the answer's effect on the boundaries and the undefined
// words, a document with nothing to re-check, and a file being opened that brings its own
// pair, all with the scripted finder of a test engine in an apartment of its own.
#include "editor/commands/test/DocumentWithEngine.h"
#include "editor/commands/test/ScriptedFinderFixture.h"
#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/engine/test/TestLocator.h"
#include "client/framework/test/AlertCapture.h"
#include "platform/base/test/TempFolder.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace editor::testing {
namespace {

using Texts = std::vector<std::u16string>;
using Words = std::vector<UndefWordInfo>;

constexpr const char* kEnJa = "English to Japanese";
constexpr const char* kJaEn = "Japanese to English";
constexpr const char* kPreference = "AskBeforeRecheckSentEndsOnLangPairChange";
constexpr int kRecheck = 1;
constexpr int kDontCheck = 2;

class LanguagePairRecheckTest : public ScriptedFinderTest {
protected:
    void SetUp() override
    {
        ScriptedFinderTest::SetUp();
        state.engines = {{u"Alpha", u"1", u"English to Japanese", client::testing::Starts(engine)},
                         {u"Beta", u"1", u"Japanese to English", client::testing::Starts(engine)}};
        server.emplace(state);
        document = std::make_unique<DocumentWithEngine>(engineProxy.Get());
        document->SetLanguagePair(kEnJa);
        alerts.answer = [this](const client::AlertContent&) { return answer; };
    }
    void TearDown() override
    {
        document.reset();
        server.reset();
        ScriptedFinderTest::TearDown();
    }
    std::vector<int> AlertsShown() const
    {
        std::vector<int> ids;
        for (const client::AlertContent& alert : alerts.shown)
            ids.push_back(alert.templateId);
        return ids;
    }
    Words UndefinedWordsOf(std::size_t index) { return document->Sentence(index).GetUndefWordInfo(); }
    std::size_t QueuedWordScans()
    {
        std::size_t count = 0;
        for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
            count += (document->Sentence(i).flags2 & SentenceInfo::kUndefinedWordScanQueued) != 0 ? 1 : 0;
        return count;
    }

    TestRegistry registry;
    client::testing::AlertCapture alerts;
    client::testing::TestLocatorState state;
    std::optional<client::testing::TestLocatorServer> server;
    std::unique_ptr<DocumentWithEngine> document;
    int answer = kRecheck;
};

struct RecheckCase {
    const char* name;
    Texts sources;
    std::optional<bool> ask; // nothing: the preference is not stored and asks
    int button;
    bool asked;
    Texts sourcesAfter;
    bool wordsCleared;
};

void PrintTo(const RecheckCase& c, std::ostream* out)
{
    *out << c.name;
}

class PairChanges : public LanguagePairRecheckTest, public ::testing::WithParamInterface<RecheckCase> {};

TEST_P(PairChanges, AskAndRecheckTheWholeDocument)
{
    const RecheckCase& c = GetParam();
    if (c.ask)
        TranslatorAssistantPrefFile().WriteInt(kPreference, *c.ask ? 1 : 0);
    answer = c.button;
    document->AddSentences(c.sources);
    const Words words{{0, 3}};
    document->Sentence(0).SetUndefWordInfo(words);
    document->Sentence(0).SetUserSentenceEnd(true);
    document->Sentence(1).SetUndefinedWordScanQueued(true);
    document->SetLanguagePair(kJaEn);
    EXPECT_EQ(document->GetCurrentLanguagePair(), kJaEn);
    EXPECT_EQ(AlertsShown(), c.asked ? std::vector<int>{119} : std::vector<int>{});
    EXPECT_EQ(document->Sources(), c.sourcesAfter);
    EXPECT_EQ(UndefinedWordsOf(0), c.wordsCleared ? Words{} : words);
    EXPECT_EQ(QueuedWordScans(), c.wordsCleared ? 0u : 1u) << "the second sentence's pending scan of its words";
    EXPECT_TRUE(document->EndsSettled());
}

const RecheckCase kRecheckCases[] = {
    {"AnsweredRecheck", {u"One. Two. ", u"Three. Four."}, std::nullopt, kRecheck, true,
     {u"One. ", u"Two. ", u"Three. ", u"Four."}, true},
    {"AnsweredDontCheck", {u"One. Two. ", u"Three. Four."}, true, kDontCheck, true,
     {u"One. Two. ", u"Three. Four."}, false},
    {"QuestionSwitchedOff", {u"One. Two. ", u"Three. Four."}, false, kDontCheck, false,
     {u"One. ", u"Two. ", u"Three. ", u"Four."}, true},
};

INSTANTIATE_TEST_SUITE_P(LanguagePairRecheck, PairChanges, ::testing::ValuesIn(kRecheckCases),
                         [](const ::testing::TestParamInfo<RecheckCase>& info) { return info.param.name; });

TEST_F(LanguagePairRecheckTest, AnEmptyDocumentAsksNothing)
{
    document->AddSentences({u""});
    document->SetLanguagePair(kJaEn);
    EXPECT_EQ(document->GetCurrentLanguagePair(), kJaEn);
    EXPECT_EQ(AlertsShown(), std::vector<int>{});
    EXPECT_EQ(document->Sources(), Texts{u""});
}

TEST_F(LanguagePairRecheckTest, TheSamePairAsksNothing)
{
    document->AddSentences({u"One. Two."});
    document->SetLanguagePair(kEnJa);
    EXPECT_EQ(AlertsShown(), std::vector<int>{});
    EXPECT_EQ(document->Sources(), Texts{u"One. Two."});
}


// A memory file of Japanese sources settles the pair while it is read: its sentences are
// scanned as every opened file's are, unasked; a later change of pair asks again.
TEST_F(LanguagePairRecheckTest, AFileBeingOpenedBringsItsPairWithoutAsking)
{
    const TempFolder folder;
    const std::filesystem::path path = folder / "memory.tmx";
    std::ofstream(path, std::ios::binary)
        << "<?xml version=\"1.0\"?>\n<tmx version=\"1.4\"><header srclang=\"ja\" datatype=\"plaintext\"/><body>"
           "<tu><tuv lang=\"ja\"><seg>One. Two.</seg></tuv><tuv lang=\"en\"><seg>Both.</seg></tuv></tu>"
           "</body></tmx>";
    ASSERT_TRUE(document->OnOpenDocument(path));
    EXPECT_EQ(document->GetCurrentLanguagePair(), kJaEn);
    EXPECT_EQ(AlertsShown(), std::vector<int>{});
    ASSERT_TRUE(document->IdleUntil([this] { return document->EndsSettled(); }));
    answer = kDontCheck;
    document->SetLanguagePair(kEnJa);
    EXPECT_EQ(AlertsShown(), std::vector<int>{119});
}

// A translation document of Japanese sources settles the pair while it is read, unasked and
// with its stored sentences as they were; a later change of pair asks again.
TEST_F(LanguagePairRecheckTest, ADocumentFileBeingOpenedBringsItsPairWithoutAsking)
{
    const TempFolder folder;
    const std::filesystem::path path = folder / "japanese.tad";
    {
        DocumentWithEngine writer(engineProxy.Get());
        writer.SetLanguagePair(kJaEn);
        writer.AddSentences({u"One. Two. ", u"Three."});
        ASSERT_TRUE(writer.OnSaveDocument(path));
    }
    document->AddSentences({u"Alpha. Beta."});
    ASSERT_EQ(document->GetCurrentLanguagePair(), kEnJa);
    ASSERT_TRUE(document->OnOpenDocument(path));
    EXPECT_EQ(document->GetCurrentLanguagePair(), kJaEn);
    EXPECT_EQ(AlertsShown(), std::vector<int>{});
    EXPECT_EQ(document->Sources(), (Texts{u"One. Two. ", u"Three."}));
    ASSERT_TRUE(document->IdleUntil([this] { return document->EndsSettled(); }));
    answer = kDontCheck;
    document->SetLanguagePair(kEnJa);
    EXPECT_EQ(AlertsShown(), std::vector<int>{119});
}

// A finder that fails, never finds an end, or whose engine is gone ends the re-check after a
// change of pair as the re-check's failures end it: the new pair stays, the text is kept, and
// the document takes the next change of pair and its re-check.
TEST_F(LanguagePairRecheckTest, AFinderThatFailsDuringTheRecheckKeepsTheNewPairAndTheDocumentUsable)
{
    using Ends = std::vector<std::uint32_t>;
    struct Case {
        const char* what;
        std::function<void()> spoil;
        bool engineGone;
        bool logged;
    };
    const Case cases[] = {
        {"a failing finder", [this] { AnswerTimed([](const std::u16string&, Ends&) { return E_FAIL; }); }, false,
         true},
        {"a finder that always needs more text",
         [this] {
             AnswerTimed([](const std::u16string&, Ends& ends) {
                 ends.clear();
                 return S_OK;
             });
         },
         false, false},
        {"an engine whose program dies during the call",
         [this] { AnswerTimed([](const std::u16string&, Ends&) { return RPC_E_DISCONNECTED; }); }, false, true},
        // Last: the engine's apartment does not come back. No scan can be started on it, which
        // ends the re-check without a message.
        {"an engine whose program is gone", [this] { serving->End(); }, true, false},
    };
    const Texts sources{u"One. Two. ", u"Three. Four."};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.shown.clear();
        GetErrorLoggingWindow().Clear();
        answer = kRecheck;
        document = std::make_unique<DocumentWithEngine>(engineProxy.Get());
        document->SetLanguagePair(kEnJa);
        document->AddSentences(sources);
        document->Sentence(0).SetUndefWordInfo({{0, 3}});
        c.spoil();
        document->SetLanguagePair(kJaEn);
        EXPECT_EQ(document->GetCurrentLanguagePair(), kJaEn);
        EXPECT_EQ(AlertsShown(), std::vector<int>{119});
        EXPECT_EQ(document->Sources(), sources);
        EXPECT_EQ(UndefinedWordsOf(0), Words{});
        EXPECT_FALSE(document->sentenceEndScanner) << "no scan is left running";
        EXPECT_EQ(GetErrorLoggingWindow().Lines().empty(), !c.logged);

        if (!c.engineGone)
            AnswerTimed([](const std::u16string& text, Ends& ends) {
                ends = FullStopEnds(text);
                return S_OK;
            });
        alerts.shown.clear();
        document->SetLanguagePair(kEnJa);
        EXPECT_EQ(document->GetCurrentLanguagePair(), kEnJa);
        EXPECT_EQ(AlertsShown(), std::vector<int>{119});
        EXPECT_EQ(document->Sources(), c.engineGone ? sources : (Texts{u"One. ", u"Two. ", u"Three. ", u"Four."}));
    }
}

} // namespace
} // namespace editor::testing
