// The document's sentence-end scan with the test engine program in a process of its own,
// registered in the test's registry, whose finder is the engine's own: sentences cut where
// it finds ends, CR LF in the text the engine reads, growth over a following sentence and
// its stops, user-set ends that need no engine call, blank sentences, the limit of the
// background scan, the pause after a keystroke, a run changed while it is scanned, the
// re-check, and an engine process that has gone before or during a scan, which stops the
// work with "Error". An automation client's text is cut before it is translated, and stops
// the translation or scan under way first. A scan is held in the engine process by an
// alternatives request that holds the engine's translation lock.
#include "editor/commands/BackgroundWorker.h"
#include "editor/commands/LastKeystrokeTime.h"
#include "editor/commands/test/DocumentWithEngine.h"
#include "editor/commands/test/RunToEnd.h"
#include "editor/commands/test/ScriptedEngine.h"
#include "editor/commands/test/TranslationLockHeld.h"
#include "editor/document/ErrorLoggingWindow.h"

#include "client/engine/test/EngineHoldChannel.h"
#include "client/engine/test/StagedSuite.h"
#include "platform/com/Activation.h"
#include "platform/com/Marshal.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/GuiApartment.h"
#include "platform/ui/TickClock.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace editor::testing {
namespace {

using Texts = std::vector<std::u16string>;

class ScannerEngineProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        RegisterTranslationInterfaces();
        com::RegisterInterfaceDescription(ISentenceEndFinder3::Description);
        com::RegisterInterfaceDescription(IAlternateTranslation2::Description);
        apartment = std::make_unique<ui::GuiApartment>();
        ui::SetTickSource([this] { return now; });
        SetLastKeystrokeTime(0);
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
        TranslatorAssistantDoc::AutomationDocument() = nullptr;
        document.reset();
        engine.Reset();
        EXPECT_TRUE(client::testing::WaitFor([] { return BackgroundWorker::RunningThreads() == 0; }));
        ui::SetTickSource(nullptr);
        GetErrorLoggingWindow().Clear();
        apartment.reset();
        CoUninitialize();
    }
    Texts ScanAll(const Texts& sources)
    {
        document->AddSentences(sources);
        document->MarkAllEndsUnchecked();
        EXPECT_TRUE(document->IdleUntil([&] { return document->EndsSettled() || document->engineInErrorState; }));
        EXPECT_FALSE(document->engineInErrorState) << ::testing::PrintToString(GetErrorLoggingWindow().Lines());
        return document->Sources();
    }
    // Idle passes until no end is left to check or the work has stopped; whether it went on.
    bool Settled()
    {
        return document->IdleUntil([&] { return document->EndsSettled() || document->engineInErrorState; }) &&
               !document->engineInErrorState;
    }
    void KillEngine()
    {
        ASSERT_TRUE(client::testing::KillServerStartedFor(std::filesystem::path(TEST_ENGINE_PATH).filename().string(),
                                                          registry.Folder()));
    }

    // Idle passes until the run has ended with every end settled, or the work has stopped.
    bool RunEnds()
    {
        return document->IdleUntil([&] {
            return document->engineInErrorState ||
                   (!document->translationRunActive && !document->backgroundTranslator && document->EndsSettled());
        });
    }
    // Makes the document the automation document, shown in a main window, and hands it the
    // client's text in the document's own language pair and style.
    bool ClientText(const std::u16string& text)
    {
        TranslatorAssistantDoc::AutomationDocument() = document.get();
        const std::string& pair = document->languagePair;
        const std::string& style = document->optionNames[pair];
        return document->TranslateTextForClient(std::u16string(pair.begin(), pair.end()),
                                                 std::u16string(style.begin(), style.end()), text);
    }

    // After the client's text was handed in while work was held: the work has stopped, and
    // once the hold is let go the client's text alone is cut and translated.
    void ExpectOnlyTheClientTextTranslated()
    {
        EXPECT_FALSE(document->sentenceEndScanner);
        EXPECT_FALSE(document->backgroundTranslator);
        EXPECT_EQ(document->Sources(), (Texts{u"The cat sat. The dog ran."}));
        hold.Release();
        ASSERT_TRUE(document->IdleUntil([&] { return document->translationRunActive; }));
        ASSERT_TRUE(RunEnds());
        EXPECT_FALSE(document->engineInErrorState);
        EXPECT_EQ(document->Sources(), (Texts{u"The cat sat.", u" The dog ran."}));
        EXPECT_EQ(document->Translations(), (Texts{u"<The cat sat.>", u"< The dog ran.>"}));
        EXPECT_TRUE(GetErrorLoggingWindow().Lines().empty()) << ::testing::PrintToString(GetErrorLoggingWindow().Lines());
        EXPECT_TRUE(client::testing::WaitFor([] { return BackgroundWorker::RunningThreads() == 0; }));
    }

    TestRegistry registry;
    client::testing::EngineHoldChannel hold{"Hold"};
    std::uint64_t now = 100000;
    std::unique_ptr<ui::GuiApartment> apartment;
    com::ComPtr<IDispatch> engine;
    std::unique_ptr<DocumentWithEngine> document;
};

TEST_F(ScannerEngineProgramTest, SentencesAreCutWhereTheEngineFindsEnds)
{
    EXPECT_EQ(ScanAll({u"The cat sat. The dog ran. A bird sang."}),
              (Texts{u"The cat sat.", u" The dog ran.", u" A bird sang."}));
    EXPECT_EQ(document->GetBackgroundStatusText(), "Idle");
}

TEST_F(ScannerEngineProgramTest, CrLfAndLfTextsGiveTheSameBoundaries)
{
    const Texts withSpaces = ScanAll({u"The cat sat. The dog ran."});
    document = std::make_unique<DocumentWithEngine>(engine.Get());
    const Texts withLineEnds = ScanAll({u"The cat sat.\nThe dog ran."});
    ASSERT_EQ(withSpaces.size(), withLineEnds.size());
    for (std::size_t i = 0; i < withSpaces.size(); ++i)
        EXPECT_EQ(withSpaces[i].size(), withLineEnds[i].size()) << i;
    EXPECT_EQ(withLineEnds, (Texts{u"The cat sat.", u"\nThe dog ran."}));
}

TEST_F(ScannerEngineProgramTest, ALastSentenceConsumedWholeStaysWhole)
{
    EXPECT_EQ(ScanAll({u"The cat sat."}), (Texts{u"The cat sat."}));
}

TEST_F(ScannerEngineProgramTest, AScanGrowsOverTheFollowingSentence)
{
    EXPECT_EQ(ScanAll({u"The cat ", u"sat. The dog ran."}), (Texts{u"The cat sat.", u" The dog ran."}));
}

TEST_F(ScannerEngineProgramTest, GrowthStopsAtALockedOrUserEndedSentence)
{
    for (const bool locked : {true, false}) {
        document = std::make_unique<DocumentWithEngine>(engine.Get());
        document->AddSentences({u"The cat ", u"sat. The dog ran."});
        document->MarkAllEndsUnchecked();
        if (locked)
            document->Sentence(1).SetLocked(true);
        else
            document->Sentence(1).SetUserSentenceEnd(true);
        ASSERT_TRUE(Settled());
        EXPECT_EQ(document->Sources(), (Texts{u"The cat ", u"sat. The dog ran."})) << locked;
        EXPECT_FALSE(document->engineInErrorState);
    }
}

TEST_F(ScannerEngineProgramTest, UserSetEndsNeedNoEngineCall)
{
    // With the engine gone, any call would fail the scan.
    KillEngine();
    document->AddSentences({u"The cat sat. The dog ran.", u"A bird sang. It flew."});
    document->MarkAllEndsUnchecked();
    document->Sentence(0).SetUserSentenceEnd(true);
    document->Sentence(1).SetUserSentenceEnd(true);
    document->OnIdle();
    EXPECT_TRUE(document->EndsSettled());
    EXPECT_FALSE(document->engineInErrorState);
    EXPECT_EQ(document->Sources(), (Texts{u"The cat sat. The dog ran.", u"A bird sang. It flew."}));
}

TEST_F(ScannerEngineProgramTest, ABlankMiddleSentenceGoesAndABlankLastOneStays)
{
    document->AddSentences({u"The cat sat. ", u"  ", u"The dog ran. ", u" "});
    document->MarkAllEndsUnchecked();
    document->Sentence(0).SetEndsUnchecked(false);
    document->Sentence(2).SetLocked(true);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(document->Sources(), (Texts{u"The cat sat. ", u"  The dog ran. ", u" "}));
    EXPECT_FALSE(document->engineInErrorState);
}

TEST_F(ScannerEngineProgramTest, SixteenThousandCharactersAreScannedInTheBackgroundAndOneMoreInTheForeground)
{
    for (const std::size_t length : {std::size_t{16000}, std::size_t{16001}}) {
        document = std::make_unique<DocumentWithEngine>(engine.Get());
        std::u16string text;
        while (text.size() + 13 <= length)
            text += u"The cat sat. ";
        text += std::u16string(length - text.size() - 1, u'a') + u".";
        ASSERT_EQ(text.size(), length);
        document->AddSentences({text});
        document->MarkAllEndsUnchecked();
        document->StartSentenceEndScan();
        EXPECT_EQ(static_cast<bool>(document->sentenceEndScanner), length == 16000) << length;
        ASSERT_TRUE(Settled()) << length;
        const Texts sources = document->Sources();
        EXPECT_GT(sources.size(), 1000u) << length;
        std::u16string joined;
        for (const std::u16string& source : sources)
            joined += source;
        EXPECT_EQ(joined, text) << length;
        EXPECT_EQ(sources.front(), u"The cat sat.") << length;
        EXPECT_FALSE(document->engineInErrorState) << length;
    }
}

TEST_F(ScannerEngineProgramTest, ScansWaitHalfASecondAfterAKeystroke)
{
    document->AddSentences({u"The cat sat. The dog ran."});
    document->MarkAllEndsUnchecked();
    SetLastKeystrokeTime(now - 499);
    for (int pass = 0; pass < 3; ++pass)
        document->OnIdle();
    EXPECT_FALSE(document->sentenceEndScanner);
    EXPECT_EQ(document->Sources(), (Texts{u"The cat sat. The dog ran."}));
    now += 1;
    ASSERT_TRUE(Settled());
    EXPECT_EQ(document->Sources(), (Texts{u"The cat sat.", u" The dog ran."}));
}

TEST_F(ScannerEngineProgramTest, ASentenceSplitWhileItIsScannedIsScannedAgain)
{
    document->AddSentences({u"A cat sat. A dog ran."});
    document->MarkAllEndsUnchecked();
    document->StartSentenceEndScan();
    ASSERT_TRUE(document->sentenceEndScanner);
    // Changed without notices before the scan's lengths are taken.
    document->database.SetTracking(false);
    document->database.SplitSentenceAtSrcPos(6);
    document->Sentence(0).SetSrcText(u"The big cat sat. ");
    document->Sentence(1).SetSrcText(u"The dog ran.");
    document->database.SetTracking(true);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(document->Sources(), (Texts{u"The big cat sat.", u" The dog ran."}));
}

TEST_F(ScannerEngineProgramTest, TheRecheckCutsARangeWithTheEnginesEnds)
{
    document->AddSentences({u"The cat ", u"sat. The dog ran.", u" A bird sang. It flew."});
    document->Sentence(2).SetLocked(true);
    EXPECT_TRUE(document->RecheckSentenceEnds(0, 1, false));
    EXPECT_EQ(document->Sources(), (Texts{u"The cat sat.", u" The dog ran.", u" A bird sang. It flew."}));
    EXPECT_EQ(document->database.FindFirstSentenceNeedingEndCheck(), document->database.GetSentenceCount());
}

TEST_F(ScannerEngineProgramTest, NoScanStartsWhileATranslationIsHeldAndTheRunWaitsForTheEnds)
{
    document->AddSentences({u"Hold one.", u"The cat sat. The dog ran."});
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(document->IdleUntil([&] { return hold.Held(); }));
    document->Sentence(1).SetEndsUnchecked(true);
    for (int pass = 0; pass < 3; ++pass)
        document->OnIdle();
    EXPECT_FALSE(document->sentenceEndScanner);
    EXPECT_EQ(document->Sources(), (Texts{u"Hold one.", u"The cat sat. The dog ran."}));
    hold.Release();
    ASSERT_TRUE(document->IdleUntil([&] {
        return !document->translationRunActive && !document->backgroundTranslator && document->EndsSettled();
    }));
    EXPECT_EQ(document->Sources(), (Texts{u"Hold one.", u"The cat sat.", u" The dog ran."}));
    EXPECT_EQ(document->Translations(), (Texts{u"<Hold one.>", u"<The cat sat.>", u"< The dog ran.>"}));
    EXPECT_EQ(document->GetBackgroundStatusText(), "Idle");
}

TEST_F(ScannerEngineProgramTest, AnEngineProcessThatHasGoneStopsTheWorkWithError)
{
    KillEngine();
    document->AddSentences({u"The cat sat. The dog ran."});
    document->MarkAllEndsUnchecked();
    ASSERT_TRUE(document->IdleUntil([&] { return document->engineInErrorState; }));
    EXPECT_FALSE(document->sentenceEndScanner);
    EXPECT_EQ(document->GetBackgroundStatusText(), "Error");
    EXPECT_EQ(document->Sources(), (Texts{u"The cat sat. The dog ran."}));
    document = std::make_unique<DocumentWithEngine>(engine.Get());
    document->AddSentences({u"The cat sat. The dog ran."});
    EXPECT_FALSE(document->RecheckSentenceEnds(0, 0, false));
    const std::vector<std::u16string>& lines = GetErrorLoggingWindow().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"Unknown Batch Scanning Error"), lines.end());
}

TEST_F(ScannerEngineProgramTest, AnEngineProcessKilledDuringAScanStopsTheWorkWithError)
{
    TranslationLockHeld lock;
    ASSERT_TRUE(document->IdleUntil([&] { return hold.Held(); }));
    document->AddSentences({u"The cat sat. The dog ran."});
    document->MarkAllEndsUnchecked();
    document->OnIdle();
    ASSERT_TRUE(document->sentenceEndScanner) << "the scan waits in the engine for its lock";
    for (int pass = 0; pass < 3; ++pass)
        document->OnIdle();
    EXPECT_TRUE(document->sentenceEndScanner);
    EXPECT_EQ(document->GetBackgroundStatusText(), "Scanning");
    KillEngine();
    ASSERT_TRUE(document->IdleUntil([&] { return document->engineInErrorState; }));
    EXPECT_FALSE(document->sentenceEndScanner);
    EXPECT_EQ(document->GetBackgroundStatusText(), "Error");
    EXPECT_EQ(document->Sources(), (Texts{u"The cat sat. The dog ran."}));
    EXPECT_TRUE(client::testing::WaitFor([] { return BackgroundWorker::RunningThreads() == 0; }));
    EXPECT_TRUE(FAILED(lock.Join())) << "the lock's holder has gone too";
}

// The automation client's text becomes one sentence, which the scanner cuts before the posted
// Translate All Remaining translates its pieces.
TEST_F(ScannerEngineProgramTest, AClientTextIsCutByTheScannerBeforeItIsTranslated)
{
    ShownDocument shown(*document);
    document->AddSentences({u"The user's own."}, {u"<The user's own.>"});
    ASSERT_TRUE(ClientText(u"<p>The cat sat.</p> The dog ran. A bird sang."));
    EXPECT_EQ(document->Sources(), (Texts{u"The cat sat. The dog ran. A bird sang."}));
    EXPECT_EQ(document->Translations(), (Texts{u""}));
    ASSERT_TRUE(document->IdleUntil([&] { return document->translationRunActive; })) << "the posted command runs";
    ASSERT_TRUE(RunEnds());
    EXPECT_FALSE(document->engineInErrorState);
    EXPECT_EQ(document->Sources(), (Texts{u"The cat sat.", u" The dog ran.", u" A bird sang."}));
    EXPECT_EQ(document->Translations(), (Texts{u"<The cat sat.>", u"< The dog ran.>", u"< A bird sang.>"}));
    EXPECT_EQ(document->GetAllTranslations(), u"<The cat sat.>< The dog ran.>< A bird sang.>");
    EXPECT_EQ(document->GetBackgroundStatusText(), "Idle");
}

// A client's request stops the translation or the scan under way first: the held request is
// terminated without a line in the error log, the orphaned scan's lengths are never applied
// to the new text, and only the client's text is translated.
TEST_F(ScannerEngineProgramTest, AClientTextStopsTheTranslationUnderWayFirst)
{
    ShownDocument shown(*document);
    document->AddSentences({u"Hold one.", u"Two."});
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(document->IdleUntil([&] { return hold.Held(); }));
    ASSERT_TRUE(document->backgroundTranslator);
    ASSERT_TRUE(ClientText(u"The cat sat. The dog ran."));
    EXPECT_TRUE(client::testing::WaitFor([] { return BackgroundWorker::RunningThreads() == 0; }))
        << "the held request is terminated, not left to run";
    ExpectOnlyTheClientTextTranslated();
}

TEST_F(ScannerEngineProgramTest, AClientTextStopsTheScanUnderWayFirst)
{
    ShownDocument shown(*document);
    TranslationLockHeld lock;
    ASSERT_TRUE(document->IdleUntil([&] { return hold.Held(); }));
    document->AddSentences({u"One day. The user's own text."});
    document->MarkAllEndsUnchecked();
    document->OnIdle();
    ASSERT_TRUE(document->sentenceEndScanner);
    ASSERT_TRUE(ClientText(u"The cat sat. The dog ran."));
    ExpectOnlyTheClientTextTranslated();
    EXPECT_EQ(lock.Join(), S_OK);
}

} // namespace
} // namespace editor::testing
