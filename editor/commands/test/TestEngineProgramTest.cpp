// The translation queue with the test engine program in a process of its own, registered in
// the test's registry: its chains write each sentence of a text as "<sentence>", and a text
// beginning with "Hold" stops until the test lets it go. Translate Selection asks only for
// post-edited sentences that are not queued yet, a locked sentence is skipped, a sentence the
// user keeps untranslated never reaches the engine, one whose end is still unchecked holds the
// run, and edits made while a held translation runs (its source, its translation, another
// sentence, splits and joins before it) never put a result into a sentence it was not made for.
// Stop Translation terminates the held request without a line in the error log; an engine
// process killed mid-run stops the document's work with the engine error state instead of
// leaving a worker waiting. A sentence of an HTML document is translated with the context
// the engine process built from the sentences before it.
#include "editor/commands/BackgroundTranslator.h"
#include "editor/commands/test/DocumentWithEngine.h"
#include "editor/commands/test/EngineContextLog.h"
#include "editor/commands/test/RunToEnd.h"
#include "editor/commands/test/ScriptedEngine.h"
#include "editor/commands/test/TypingGoesOn.h"
#include "editor/document/ErrorLoggingWindow.h"

#include "client/engine/test/EngineHoldChannel.h"
#include "client/framework/test/AlertCapture.h"
#include "client/engine/test/StagedSuite.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/GuiApartment.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace editor::testing {
namespace {

class TestEngineProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        RegisterTranslationInterfaces();
        apartment = std::make_unique<ui::GuiApartment>();
        GetErrorLoggingWindow().Clear();
        ASSERT_EQ(RunToEnd(TEST_ENGINE_PATH, "-RegServer"), 0);
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(u"EngineEnJa.TranslationEngine", &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, engine.ReleaseAndGetVoidAddress()),
                  S_OK);
        document = std::make_unique<DocumentWithEngine>(engine.Get());
    }
    void TearDown() override
    {
        document.reset();
        engine.Reset();
        EXPECT_TRUE(client::testing::WaitFor([] { return BackgroundWorker::RunningThreads() == 0; }));
        GetErrorLoggingWindow().Clear();
        apartment.reset();
        CoUninitialize();
    }

    bool RunEnds()
    {
        return document->IdleUntil([&] { return !document->translationRunActive && !document->backgroundTranslator; });
    }
    bool Held()
    {
        return document->IdleUntil([&] { return hold.Held(); });
    }
    std::optional<pid_t> EngineProcess() const
    {
        return client::testing::ServerStartedFor(std::filesystem::path(TEST_ENGINE_PATH).filename().string(),
                                                 registry.Folder());
    }

    TestRegistry registry;
    client::testing::AlertCapture alerts;
    client::testing::EngineHoldChannel hold{"Hold"};
    std::unique_ptr<ui::GuiApartment> apartment;
    com::ComPtr<IDispatch> engine;
    std::unique_ptr<DocumentWithEngine> document;
};

TEST_F(TestEngineProgramTest, ARunStoresEachSentencesTranslationFromTheEngineProcess)
{
    document->AddSentences({u"One.", u"Two."});
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(document->IdleUntil([&] { return !document->translationRunActive && !document->backgroundTranslator; }));
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One.>", u"<Two.>"}));
    EXPECT_FALSE(document->engineInErrorState);
}

TEST_F(TestEngineProgramTest, StopTranslationTerminatesTheHeldRequestAndLogsNothing)
{
    document->AddSentences({u"One.", u"Hold two.", u"Three."});
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(Held());
    document->OnStopTranslation();
    ASSERT_TRUE(client::testing::WaitFor([] { return BackgroundWorker::RunningThreads() == 0; }))
        << "the worker ends once its request is terminated";
    for (int pass = 0; pass < 3; ++pass)
        document->OnIdle();
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One.>", u"", u""}));
    EXPECT_NE(document->Sentence(1).flags & SentenceInfo::kNeedsTranslation, 0);
    EXPECT_FALSE(document->translationRunActive);
    // The engine's report of the cancellation went to a muted error object.
    EXPECT_TRUE(GetErrorLoggingWindow().Lines().empty());
}

TEST_F(TestEngineProgramTest, AnEngineProcessKilledMidRunEndsTheWorkInTheEngineErrorState)
{
    document->AddSentences({u"Hold one.", u"Two."});
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(Held());
    const std::optional<pid_t> server = EngineProcess();
    ASSERT_TRUE(server) << "no engine process was found";
    ASSERT_EQ(::kill(*server, SIGKILL), 0);
    ASSERT_TRUE(document->IdleUntil([&] { return document->engineInErrorState; }));
    EXPECT_EQ(document->GetBackgroundStatusText(), "Error");
    EXPECT_FALSE(document->translationRunActive);
    EXPECT_EQ(document->backgroundTranslator, nullptr);
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"", u""}));
    EXPECT_THROW(document->OnTranslateAllRemaining(), TranslatorAssistantDoc::EngineInErrorStateException);
}

// Only the post-edited sentence is asked about; Cancel leaves it as it was while the engine
// process translates the other two.
TEST_F(TestEngineProgramTest, TranslateSelectionAsksForAPostEditedSentenceAndCancelKeepsIt)
{
    document->AddSentences({u"One.", u"Two.", u"Three."}, {u"old 1", u"mine", u"old 3"});
    for (std::size_t i = 0; i < 3; ++i)
        document->Sentence(i).SetNeedsTranslation(false);
    document->Sentence(1).SetPostEdited(true);
    alerts.answer = [](const client::AlertContent&) { return ui::IDCANCEL; };
    ShownDocument shown(*document);
    shown.view().selection = {eSelectionSource, 0, -1, -1, 3};
    document->OnTranslateSelection();
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(document->Sentence(1).flags & SentenceInfo::kNeedsTranslation, 0);
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One.>", u"mine", u"<Three.>"}));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(document->Sentence(i).flags & SentenceInfo::kNeedsTranslation, 0) << i;
    EXPECT_NE(document->Sentence(1).flags & SentenceInfo::kPostEdited, 0);
}

TEST_F(TestEngineProgramTest, TranslateSelectionOfSentencesAlreadyQueuedAsksNothing)
{
    document->AddSentences({u"One.", u"Two."}, {u"old 1", u"mine"});
    document->Sentence(1).SetPostEdited(true);
    ShownDocument shown(*document);
    shown.view().selection = {eSelectionTranslation, 0, -1, -1, 2};
    document->OnTranslateSelection();
    EXPECT_TRUE(alerts.shown.empty());
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One.>", u"<Two.>"}));
}

TEST_F(TestEngineProgramTest, ALockedQueuedSentenceIsSkippedAndTheRunGoesOn)
{
    document->AddSentences({u"One.", u"Two.", u"Three."});
    document->Sentence(1).SetLocked(true);
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One.>", u"", u"<Three.>"}));
    EXPECT_NE(document->Sentence(1).flags & SentenceInfo::kNeedsTranslation, 0);
    EXPECT_FALSE(document->engineInErrorState);
}

// Edits while "Hold 2." (sentence 1) is held in the engine process.
TEST_F(TestEngineProgramTest, TypingIntoTheSourceBeingTranslatedDropsItAndTranslatesTheNewText)
{
    document->AddSentences({u"One.", u"Hold 2.", u"Three."});
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(Held());
    document->Sentence(1).SetSrcText(u"New 2.");
    EXPECT_EQ(document->backgroundTranslator, nullptr) << "dropped";
    // The scanner would confirm the changed sentence's end.
    document->Sentence(0).SetEndsUnchecked(false);
    document->Sentence(1).SetEndsUnchecked(false);
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One.>", u"<New 2.>", u"<Three.>"}));
    ASSERT_TRUE(client::testing::WaitFor([] { return BackgroundWorker::RunningThreads() == 0; }));
    // The dropped request's cancellation went to a muted error object.
    EXPECT_TRUE(GetErrorLoggingWindow().Lines().empty());
    EXPECT_FALSE(document->engineInErrorState);
}

TEST_F(TestEngineProgramTest, TypingIntoTheTranslationBeingMadeKeepsWhatTheUserTyped)
{
    document->AddSentences({u"One.", u"Hold 2.", u"Three."});
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(Held());
    document->Sentence(1).SetTrgText(u"typed", {});
    hold.Release();
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One.>", u"typed", u"<Three.>"}));
    EXPECT_TRUE(GetErrorLoggingWindow().Lines().empty());
}

// Were the engine process asked for "Hold me.", the run would stop at the hold and never end.
TEST_F(TestEngineProgramTest, ADoNotTranslateSentenceGetsItsSourceWithoutAnEngineCall)
{
    document->AddSentences({u"Hold me.", u"Two."});
    document->Sentence(0).SetUseSourceAsTranslation(true);
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"Hold me.", u"<Two.>"}));
    EXPECT_TRUE(document->Sentence(0).GetDictSourceInfo().empty());
    EXPECT_EQ(document->Sentence(0).flags & SentenceInfo::kNeedsTranslation, 0);
    EXPECT_FALSE(hold.Held());
}

// No translator is started for a sentence behind one whose end is still to be checked.
TEST_F(TestEngineProgramTest, ASentenceWaitingForItsEndCheckHoldsTheRunUntilItIsConfirmed)
{
    const TypingGoesOn typing;
    document->AddSentences({u"One.", u"Two.", u"Three."});
    document->Sentence(1).SetEndsUnchecked(true);
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(document->IdleUntil([&] { return document->Sentence(0).GetTrgText() == u"<One.>"; }));
    for (int pass = 0; pass < 5; ++pass)
        document->OnIdle();
    EXPECT_TRUE(document->translationRunActive);
    EXPECT_EQ(document->backgroundTranslator, nullptr);
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One.>", u"", u""})) << "none overtakes it";
    document->Sentence(1).SetEndsUnchecked(false);
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One.>", u"<Two.>", u"<Three.>"}));
}

TEST_F(TestEngineProgramTest, TypingIntoAnotherSentenceLetsTheTranslationRunOn)
{
    document->AddSentences({u"One.", u"Hold 2.", u"Three."});
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(Held());
    const BackgroundJob* const running = document->backgroundTranslator.get();
    // A character typed inside sentence 2: "Three." becomes "Thre e."
    const std::size_t at = document->Sentence(2).GetSrcStart() + 4;
    document->database.GetSrcTextStore().Replace(at, at, u" ");
    // The scanner would confirm the ends the edit put in question.
    for (std::size_t i = 0; i < 3; ++i)
        document->Sentence(i).SetEndsUnchecked(false);
    EXPECT_EQ(document->backgroundTranslator.get(), running) << "the held translation runs on";
    hold.Release();
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"<One.>", u"<Hold 2.>", u"<Thre e.>"}));
    EXPECT_TRUE(GetErrorLoggingWindow().Lines().empty());
    EXPECT_FALSE(document->engineInErrorState);
}

struct StructureEdit {
    const char* name;
    std::function<void(SentenceDatabase&)> edit;
    std::vector<std::u16string> sourcesAfter;
    std::vector<std::u16string> translationsAfter;
};

void PrintTo(const StructureEdit& c, std::ostream* out)
{
    *out << c.name;
}

class StructureEditAcrossProcesses : public TestEngineProgramTest,
                                     public ::testing::WithParamInterface<StructureEdit> {};

// Sentences before the held "Hold 2." are split or joined, with the notices on (the held
// request is dropped and terminated) or off (its result is found not to fit the sentence
// its index names): the translation is stored only into "Hold 2." wherever it went, the
// sentences the edit queued are translated from their texts after it, and nothing is logged.
// A split keeps the translation with its first part; setting ends queues both parts.
TEST_P(StructureEditAcrossProcesses, NeverPutsTheResultIntoAnotherSentence)
{
    document->AddSentences({u"One.Uno.", u"Dos.", u"Hold 2.", u"Three."});
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(Held());
    ASSERT_EQ(document->Sentence(1).GetTrgText(), u"<Dos.>");
    GetParam().edit(document->database);
    ASSERT_EQ(document->Sources(), GetParam().sourcesAfter);
    for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
        document->Sentence(i).SetEndsUnchecked(false);
    hold.Release();
    ASSERT_TRUE(RunEnds()) << ::testing::PrintToString(document->Translations());
    EXPECT_EQ(document->Translations(), GetParam().translationsAfter);
    for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
        EXPECT_EQ(document->Sentence(i).flags & SentenceInfo::kNeedsTranslation, 0) << "sentence " << i;
    ASSERT_TRUE(client::testing::WaitFor([] { return BackgroundWorker::RunningThreads() == 0; }));
    EXPECT_TRUE(GetErrorLoggingWindow().Lines().empty());
    EXPECT_FALSE(document->engineInErrorState);
}

void WithoutNotices(SentenceDatabase& database, std::size_t length)
{
    database.SetTracking(false);
    database.ApplySentenceEnds({length}, 0);
    database.SetTracking(true);
}

const std::vector<std::u16string> kSplit{u"One.", u"Uno.", u"Dos.", u"Hold 2.", u"Three."};
const std::vector<std::u16string> kJoined{u"One.Uno.Dos.", u"Hold 2.", u"Three."};

const StructureEdit kStructureEdits[] = {
    {"Split",
     [](SentenceDatabase& database) { database.SplitSentenceAtSrcPos(4); },
     kSplit,
     {u"<One.><Uno.>", u"", u"<Dos.>", u"<Hold 2.>", u"<Three.>"}},
    {"Join",
     [](SentenceDatabase& database) { database.JoinWithNextSentence(0); },
     kJoined,
     {u"<One.><Uno.><Dos.>", u"<Hold 2.>", u"<Three.>"}},
    {"SplitWithoutNotices",
     [](SentenceDatabase& database) { WithoutNotices(database, 4); },
     kSplit,
     {u"<One.>", u"<Uno.>", u"<Dos.>", u"<Hold 2.>", u"<Three.>"}},
    {"JoinWithoutNotices",
     [](SentenceDatabase& database) { WithoutNotices(database, 12); },
     kJoined,
     {u"<One.><Uno.><Dos.>", u"<Hold 2.>", u"<Three.>"}},
};

INSTANTIATE_TEST_SUITE_P(Edits, StructureEditAcrossProcesses, ::testing::ValuesIn(kStructureEdits),
                         [](const ::testing::TestParamInfo<StructureEdit>& info) { return info.param.name; });

struct ContextCase {
    const char* name;
    const char16_t* html;
    std::vector<std::u16string> contextStrings;
};

void PrintTo(const ContextCase& c, std::ostream* out)
{
    *out << c.name;
}

// The engine process logs the context strings each of its runs gets.
class ContextAcrossProcesses : public TestEngineProgramTest, public ::testing::WithParamInterface<ContextCase> {
protected:
    void SetEnginePreference(const char16_t* name, const char16_t* value)
    {
        com::ComPtr<ITranslationEngine3> typed;
        ASSERT_EQ(engine.As(&typed), S_OK);
        com::ComPtr<IDispatch> preferences;
        ASSERT_EQ(typed->get_Preferences(preferences.ReleaseAndGetAddressOf()), S_OK);
        com::ComPtr<ITranslationPreferences2> set;
        ASSERT_EQ(preferences.As(&set), S_OK);
        ASSERT_EQ(set->put_Preference(com::Bstr(name).Get(), com::Bstr(value).Get()), S_OK);
    }

    EngineContextLog contexts;
};

// Only sentence 3 is left to translate: in an HTML document its request carries the markup
// open at the end of sentences 0 to 2, which the engine process built from their text; a
// plain document's request carries no context.
TEST_P(ContextAcrossProcesses, TheSentenceIsTranslatedWithTheContextOfTheSentencesBeforeIt)
{
    ASSERT_NO_FATAL_FAILURE(SetEnginePreference(u"HTML", GetParam().html));
    document->AddSentences({u"<p>One.\n", u"<b>Two. ", u"<i>Three. ", u"</i></b>Four."});
    for (std::size_t i = 0; i < 3; ++i)
        document->Sentence(i).SetNeedsTranslation(false);
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(contexts.Runs(), std::vector<std::vector<std::u16string>>{GetParam().contextStrings});
    EXPECT_EQ(document->Translations(), (std::vector<std::u16string>{u"", u"", u"", u"<</i></b>Four.>"}));
    EXPECT_EQ(document->contextSentence, 3u);
    EXPECT_FALSE(document->engineInErrorState);
}

const ContextCase kContextCases[] = {
    {"HTML", u"1", {u"<p>", u"<b>", u"<i>", u""}},
    {"PlainText", u"0", {}},
};

INSTANTIATE_TEST_SUITE_P(Documents, ContextAcrossProcesses, ::testing::ValuesIn(kContextCases),
                         [](const ::testing::TestParamInfo<ContextCase>& info) { return info.param.name; });

struct BookmarkCase {
    const char* name;
    const char16_t* sentence;
    bool bookmarked;
};

void PrintTo(const BookmarkCase& c, std::ostream* out)
{
    *out << c.name;
}

class AutomaticBookmarkAcrossProcesses : public TestEngineProgramTest,
                                         public ::testing::WithParamInterface<BookmarkCase> {};

// The engine process writes "Entry N M." with one entry of source part of speech N and
// target part of speech M: a fuzzy memory match or a pre- or post-edit rule bookmarks it.
TEST_P(AutomaticBookmarkAcrossProcesses, OneEntryFromAMemoryOrARuleBookmarksTheSentence)
{
    const BookmarkCase& c = GetParam();
    // A fuzzy match counts only from an engine with memories, which the document asks the
    // engine process through its features cache.
    document->featuresCache = std::make_unique<client::IFeaturesSupportedHelperCache>(engine.Get());
    document->AddSentences({c.sentence});
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(document->Translations(), std::vector<std::u16string>{u"<" + std::u16string(c.sentence) + u">"});
    ASSERT_EQ(document->Sentence(0).GetDictSourceInfo().size(), 1u);
    EXPECT_EQ((document->Sentence(0).flags & SentenceInfo::kBookMarked) != 0, c.bookmarked);
}

const BookmarkCase kBookmarkCases[] = {
    {"FuzzyMatch", u"Entry 65002 0.", true},   {"NoFuzzyMatch", u"Entry 65001 0.", false},
    {"PreEditRule", u"Entry 0 65003.", true},  {"PostEditRule", u"Entry 0 65002.", true},
    {"NeitherRule", u"Entry 0 65004.", false}, {"OrdinaryWord", u"Entry 10 20.", false},
};

INSTANTIATE_TEST_SUITE_P(Entries, AutomaticBookmarkAcrossProcesses, ::testing::ValuesIn(kBookmarkCases),
                         [](const ::testing::TestParamInfo<BookmarkCase>& info) { return info.param.name; });

} // namespace
} // namespace editor::testing
