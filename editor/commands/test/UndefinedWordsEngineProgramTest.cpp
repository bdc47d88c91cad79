// The undefined-word search and background scan with the test engine program in a process
// of its own, registered in the test's registry: its fixture dictionary knows "The boy reads
// a book." and no misspelling.
#include "editor/commands/BackgroundWorker.h"
#include "editor/commands/UndefinedWordsWindowHooks.h"
#include "editor/commands/test/DocumentWithEngine.h"
#include "editor/commands/test/RunToEnd.h"
#include "editor/commands/test/ScriptedEngine.h"
#include "editor/document/ErrorLoggingWindow.h"

#include "client/engine/test/StagedSuite.h"
#include "platform/com/Activation.h"
#include "platform/com/Marshal.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/GuiApartment.h"

#include <gtest/gtest.h>

#include <sstream>

namespace editor::testing {
namespace {

class UndefinedWordsEngineProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        RegisterTranslationInterfaces();
        com::RegisterInterfaceDescription(IScanForUndefinedWords::Description);
        apartment = std::make_unique<ui::GuiApartment>();
        GetErrorLoggingWindow().Clear();
        ASSERT_EQ(RunToEnd(TEST_ENGINE_PATH, "-RegServer"), 0);
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(u"EngineEnJa.TranslationEngine", &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, engine.ReleaseAndGetVoidAddress()),
                  S_OK);
        document = std::make_unique<DocumentWithEngine>(engine.Get());
        GetUndefinedWordsWindowHooks().scannerShownFor = [this](const TranslatorAssistantDoc& shown) {
            return &shown == document.get();
        };
    }
    void TearDown() override
    {
        GetUndefinedWordsWindowHooks() = UndefinedWordsWindowHooks{};
        document.reset();
        engine.Reset();
        EXPECT_TRUE(client::testing::WaitFor([] { return BackgroundWorker::RunningThreads() == 0; }));
        GetErrorLoggingWindow().Clear();
        apartment.reset();
        CoUninitialize();
    }

    std::size_t Start(std::size_t index) const { return document->database.GetSentence(index).GetSrcStart(); }

    TestRegistry registry;
    std::unique_ptr<ui::GuiApartment> apartment;
    com::ComPtr<IDispatch> engine;
    std::unique_ptr<DocumentWithEngine> document;
};

TEST_F(UndefinedWordsEngineProgramTest, FindsTheMisspellingInALaterSentence)
{
    document->AddSentences({u"The boy reads a book. ", u"The boy reads a zqxvw book."});
    EXPECT_TRUE(document->EngineScansUndefinedWords());
    EXPECT_EQ(document->FindNextUndefinedWord(0), std::make_pair(Start(1) + 16, Start(1) + 21));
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
    EXPECT_EQ(document->Sentence(0).GetUndefWordInfo(), (std::vector<UndefWordInfo>{{4, 5}, {18, 5}}));
    EXPECT_TRUE(document->Sentence(1).GetUndefWordInfo().empty());
    EXPECT_FALSE(document->engineInErrorState);
}

TEST_F(UndefinedWordsEngineProgramTest, TheExportWritesTheMisspellingsOnce)
{
    document->AddSentences({u"The qzxvj reads a book. ", u"The boy reads a zqxvw book. ", u"The qzxvj reads."});
    std::ostringstream output;
    document->WriteAllUndefinedWords(output);
    EXPECT_EQ(output.str(), "qzxvj\nzqxvw\n");
}

} // namespace
} // namespace editor::testing
