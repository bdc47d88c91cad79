// The undefined-word search and background scan with the test engine program in a process
// of its own, registered in the test's registry: its fixture dictionary knows "The boy reads
// a book." and no misspelling. An engine process killed while a scan waits in it for its
// translation lock (held by an alternatives request) stops the work with "Error" and leaves
// the scanner window with what it showed.
#include "editor/commands/AllUndefinedWordsDialog.h"
#include "editor/commands/BackgroundWorker.h"
#include "editor/commands/UndefinedWordsWindowHooks.h"
#include "editor/commands/UndefinedWordsWindows.h"
#include "editor/commands/test/DocumentWithEngine.h"
#include "editor/commands/test/RunToEnd.h"
#include "editor/commands/test/ScriptedEngine.h"
#include "editor/commands/test/TranslationLockHeld.h"
#include "editor/document/CompanionHooks.h"
#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/UndefinedWordSearch.h"

#include "client/engine/test/EngineHoldChannel.h"
#include "client/engine/test/StagedSuite.h"
#include "platform/com/Activation.h"
#include "platform/com/Marshal.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/GuiApartment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace editor::testing {
namespace {

// Each test registers the engine program, starts it through COM and builds a document on it.
// TearDown lets go of these in the opposite order.
class UndefinedWordsEngineProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // S_OK is required rather than mere success: S_FALSE would mean that COM was already
        // initialised on this thread.
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        RegisterTranslationInterfaces();
        com::RegisterInterfaceDescription(IScanForUndefinedWords::Description);
        com::RegisterInterfaceDescription(IAlternateTranslation2::Description);
        apartment = std::make_unique<ui::GuiApartment>();
        GetErrorLoggingWindow().Clear();
        // The lookup of the ProgID below depends on the entries this run writes, so its exit code
        // is checked first.
        ASSERT_EQ(RunToEnd(TEST_ENGINE_PATH, "-RegServer"), 0);
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(u"EngineEnJa.TranslationEngine", &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, engine.ReleaseAndGetVoidAddress()),
                  S_OK);
        document = std::make_unique<DocumentWithEngine>(engine.Get());
        // The plain tests open no scanner window, so the hook answers in its place that one is
        // shown for this document and no other.
        GetUndefinedWordsWindowHooks().scannerShownFor = [this](const TranslatorAssistantDoc& shown) {
            return &shown == document.get();
        };
    }
    void TearDown() override
    {
        // The hook's lambda holds this and reads document, so it is taken out before the document
        // goes.
        GetUndefinedWordsWindowHooks() = UndefinedWordsWindowHooks{};
        document.reset();
        engine.Reset();
        // Interface pointers and worker threads have to be gone while the apartment still stands;
        // CoUninitialize comes last.
        EXPECT_TRUE(client::testing::WaitFor([] { return BackgroundWorker::RunningThreads() == 0; }));
        GetErrorLoggingWindow().Clear();
        apartment.reset();
        CoUninitialize();
    }

    std::size_t Start(std::size_t index) const { return document->database.GetSentence(index).GetSrcStart(); }

    // The registry folder goes with the program's file name to pick out the engine started for
    // this test. A failed ASSERT_TRUE in here ends only this helper, and the calling test goes on.
    void KillEngine()
    {
        ASSERT_TRUE(client::testing::KillServerStartedFor(std::filesystem::path(TEST_ENGINE_PATH).filename().string(),
                                                          registry.Folder()));
    }
    // Stops on an engine error too, since sentences left in the queue would otherwise keep the
    // wait going. A true result therefore does not mean success, and callers check
    // engineInErrorState as well.
    bool ScanEnds()
    {
        return document->IdleUntil([&] {
            return document->engineInErrorState ||
                   (!document->undefinedWordScanner && document->database.CountUndefinedWordScansQueued() == 0);
        });
    }

    TestRegistry registry;
    // As a member it exists before SetUp starts the engine.
    client::testing::EngineHoldChannel hold{"Hold"};
    std::unique_ptr<ui::GuiApartment> apartment;
    com::ComPtr<IDispatch> engine;
    std::unique_ptr<DocumentWithEngine> document;
};

TEST_F(UndefinedWordsEngineProgramTest, FindsTheMisspellingInALaterSentence)
{
    document->AddSentences({u"The boy reads a book. ", u"The boy reads a zqxvw book."});
    EXPECT_TRUE(document->EngineScansUndefinedWords());
    // "The boy reads a " is 16 characters long and the misspelling 5, so it runs from 16 to 21 in
    // sentence 1.
    EXPECT_EQ(document->FindNextUndefinedWord(0), std::make_pair(Start(1) + 16, Start(1) + 21));
    // Starting one character inside the word finds nothing: the search neither steps back to the
    // word's beginning nor wraps round to the start of the text.
    EXPECT_EQ(document->FindNextUndefinedWord(Start(1) + 17), std::nullopt);
}

TEST_F(UndefinedWordsEngineProgramTest, TheBackgroundScanMarksEveryMisspellingOfTheQueuedSentences)
{
    document->AddSentences({u"The qzxvj reads a zqxvw book. ", u"The boy reads a book."});
    document->database.QueueUndefinedWordScan(0);
    document->database.QueueUndefinedWordScan(1);
    ASSERT_TRUE(document->IdleUntil([&] {
        return !document->undefinedWordScanner && document->database.CountUndefinedWordScansQueued() == 0;
    }));
    // Marks are offset and length: "The " puts the first word at 4, it ends at 9, and the 9
    // characters of " reads a " put the second at 18.
    EXPECT_EQ(document->Sentence(0).GetUndefWordInfo(), (std::vector<UndefWordInfo>{{4, 5}, {18, 5}}));
    EXPECT_TRUE(document->Sentence(1).GetUndefWordInfo().empty());
    EXPECT_FALSE(document->engineInErrorState);
}

TEST_F(UndefinedWordsEngineProgramTest, TheExportWritesTheMisspellingsOnce)
{
    document->AddSentences({u"The qzxvj reads a book. ", u"The boy reads a zqxvw book. ", u"The qzxvj reads."});
    std::ostringstream output;
    document->WriteAllUndefinedWords(output);
    // "qzxvj" stands in sentences 0 and 2 but gets a single line.
    EXPECT_EQ(output.str(), "qzxvj\nzqxvw\n");
}

// The program's own undefined-word windows over the document, the scanner window shown for
// it.
class UndefinedWordsWindowsEngineProgramTest : public UndefinedWordsEngineProgramTest {
protected:
    void SetUp() override
    {
        // The base fixture makes the document that the windows are attached to, so it has to run
        // first.
        UndefinedWordsEngineProgramTest::SetUp();
        UseUndefinedWordsWindows();
        AttachAllUndefinedWordsDialog(document.get());
        ShowAllUndefinedWordsDialog();
    }
    void TearDown() override
    {
        // The windows and the search are taken away before the base fixture destroys the document.
        DestroyUndefinedWordsWindows();
        CurrentUndefinedWordSearch() = nullptr;
        GetCompanionHooks().destroyUndefinedWordsDialogs = nullptr;
        UndefinedWordsEngineProgramTest::TearDown();
    }
};

TEST_F(UndefinedWordsWindowsEngineProgramTest, AnEngineKilledDuringAScanStopsTheWorkAndTheWindowKeepsItsWords)
{
    using Entry = AllUndefinedWordsDialog::Entry;
    document->AddSentences({u"The qzxvj reads a book. ", u"The boy reads a zqxvw book. ", u"A qzxvj."});
    AllUndefinedWordsDialog& window = AllUndefinedWordsDialog::Get();
    const QString caption = window.windowTitle();
    // Only sentence 0 is scanned at first, which gives the window one row whose survival can be
    // checked after the engine is gone.
    document->database.QueueUndefinedWordScan(0);
    ASSERT_TRUE(ScanEnds());
    ASSERT_FALSE(document->engineInErrorState);
    RefillAllUndefinedWordsDialog();
    const std::vector<Entry> shown{{u"qzxvj", 0, 4}};
    ASSERT_EQ(window.Entries(), shown);

    // Made only after the first scan has ended, since that scan would wait for the lock as well.
    TranslationLockHeld lock;
    // The request runs on another thread, so the test waits until the engine reports the hold. A
    // scan queued earlier might get through before the lock is taken.
    ASSERT_TRUE(document->IdleUntil([&] { return hold.Held(); }));
    document->database.QueueUndefinedWordScan(1);
    document->database.QueueUndefinedWordScan(2);
    document->OnIdle();
    ASSERT_TRUE(document->undefinedWordScanner) << "the scan waits in the engine for its lock";
    // Further idle passes must neither finish nor drop the scanner while its call is blocked.
    for (int pass = 0; pass < 3; ++pass)
        document->OnIdle();
    EXPECT_TRUE(document->undefinedWordScanner);
    EXPECT_EQ(document->GetBackgroundStatusText(), "Scanning");

    KillEngine();
    ASSERT_TRUE(document->IdleUntil([&] { return document->engineInErrorState; }));
    EXPECT_FALSE(document->undefinedWordScanner);
    EXPECT_EQ(document->GetBackgroundStatusText(), "Error");
    EXPECT_TRUE(client::testing::WaitFor([] { return BackgroundWorker::RunningThreads() == 0; }));
    // The hold seen above shows that the request did reach the engine, so this failure is not just
    // the E_PENDING that the result starts with. The hold is never let go here; the call ends
    // because the process has gone.
    EXPECT_TRUE(FAILED(lock.Join())) << "the lock's holder has gone too";
    const std::vector<std::u16string>& lines = GetErrorLoggingWindow().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"Unknown Scanning Undefined Words Error"), lines.end())
        << ::testing::PrintToString(lines);

    // The marks found before stand, and the window still shows them for the document.
    EXPECT_EQ(document->Sentence(0).GetUndefWordInfo(), (std::vector<UndefWordInfo>{{4, 5}}));
    // Sentences 1 and 2 each contain a misspelling, so their empty marks show that the interrupted
    // scan stored nothing.
    EXPECT_TRUE(document->Sentence(1).GetUndefWordInfo().empty());
    EXPECT_TRUE(document->Sentence(2).GetUndefWordInfo().empty());
    RefillAllUndefinedWordsDialog();
    EXPECT_TRUE(IsAllUndefinedWordsDialogVisible());
    EXPECT_EQ(window.Document(), document.get());
    EXPECT_EQ(window.Entries(), shown);
    // Equal to the title taken before any scan, so no progress count is left standing in it.
    EXPECT_EQ(window.windowTitle(), caption);
    // No scan starts again on the stopped engine.
    for (int pass = 0; pass < 3; ++pass)
        document->OnIdle();
    EXPECT_FALSE(document->undefinedWordScanner);
    EXPECT_TRUE(document->engineInErrorState);
}

} // namespace
} // namespace editor::testing
