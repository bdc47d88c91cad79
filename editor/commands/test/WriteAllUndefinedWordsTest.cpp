// Write All Undefined Words: the file chosen in the save dialog receives the export whole,
// a cancelled dialog writes nothing, and an export that fails or a file that cannot be
// made is reported as a failed save with any earlier file of that name left as it was.
#include "editor/commands/test/ScriptedEngine.h"
#include "editor/commands/test/UndefinedWordsFixture.h"

#include "platform/base/test/TempFolder.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"

#include <fstream>
#include <sstream>

namespace editor::testing {
namespace {

// Runs the command with both user-facing windows replaced by hooks, so a test decides the dialog's
// outcome beforehand and reads what was asked and shown afterwards.
class WriteAllUndefinedWordsTest : public UndefinedWordsTest {
protected:
    void SetUp() override
    {
        UndefinedWordsTest::SetUp();
        // Returning false plays a cancelled dialog. The request is logged first, so a cancelled
        // run still counts as asked.
        previousDialog_ = ui::FileDialog::SetHook([this](ui::FileDialog& dialog) {
            asked.push_back(dialog.GetPathName().string() + " ." + dialog.DefaultExt().toStdString());
            if (!chosen)
                return false;
            dialog.Choose(*chosen, 1);
            return true;
        });
        previousBox_ = ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& request) {
            boxes.push_back(request.text);
            return ui::IDOK;
        });
    }
    void TearDown() override
    {
        // The hooks capture this fixture, so they must be gone before it is destroyed. The earlier
        // ones are put back in the reverse order of SetUp.
        ui::SetMessageBoxHook(previousBox_);
        ui::FileDialog::SetHook(previousDialog_);
        UndefinedWordsTest::TearDown();
    }
    static std::string Contents(const std::filesystem::path& path)
    {
        // Binary mode compares the line ends exactly as they were written.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TestRegistry registry;
    TempFolder folder;
    // Left empty, it makes the dialog hook cancel.
    std::optional<std::filesystem::path> chosen;
    std::vector<std::string> asked;
    std::vector<QString> boxes;

private:
    ui::FileDialog::Hook previousDialog_;
    ui::MessageBoxHook previousBox_;
};

TEST_F(WriteAllUndefinedWordsTest, TheChosenFileReceivesEachWordOnce)
{
    // "recieve" stands in both sentences but is expected once, ahead of "zqxw", with a newline
    // after the last word too.
    document->AddSentences({u"I recieve it. ", u"You recieve zqxw."});
    chosen = folder / "words.txt";
    document->OnWriteAllUndefinedWords();
    EXPECT_EQ(asked, (std::vector<std::string>{"Undefined Words .txt"}));
    EXPECT_EQ(Contents(*chosen), "recieve\nzqxw\n");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WriteAllUndefinedWordsTest, ACancelledDialogWritesNothing)
{
    document->AddSentences({u"I recieve it."});
    document->OnWriteAllUndefinedWords();
    EXPECT_EQ(asked.size(), 1u);
    // No reads means the dialog comes before the scan, so cancelling costs no engine work.
    EXPECT_TRUE(engine->Reads().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(WriteAllUndefinedWordsTest, AFailedExportIsReportedAndLeavesTheEarlierFileAsItWas)
{
    document->AddSentences({u"I recieve it. ", u"You blorp."});
    chosen = folder / "words.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // command runs.
    std::ofstream(*chosen) << "earlier\n";
    engine->answer = [](const std::u16string&, int call, UINT& offset, UINT& length) {
        offset = 2;
        length = 7;
        return call == 0 ? S_OK : E_FAIL;
    };
    document->OnWriteAllUndefinedWords();
    EXPECT_EQ(Contents(*chosen), "earlier\n");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Failed to save document."))) << boxes[0].toStdString();
    // One entry means that only the earlier file is there and no partial file was left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(WriteAllUndefinedWordsTest, AFileThatCannotBeMadeIsReported)
{
    document->AddSentences({u"I recieve it."});
    // The folder "missing" is not created, so nothing can be opened under it.
    chosen = folder / "missing" / "words.txt";
    document->OnWriteAllUndefinedWords();
    EXPECT_FALSE(std::filesystem::exists(*chosen));
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(WriteAllUndefinedWordsTest, TheCommandNeedsAnEngineWithTheScan)
{
    ui::CmdUI item(30003);
    document->OnUpdateWriteAllUndefinedWords(item);
    EXPECT_TRUE(item.Enabled());
    const com::ComPtr<ScriptedEngine> other = ScriptedEngine::Create();
    // The engine is declared before the document that uses it and so outlives it.
    DocumentWithEngine plain(static_cast<ITranslationEngine3*>(other.Get()));
    ui::CmdUI plainItem(30003);
    plain.OnUpdateWriteAllUndefinedWords(plainItem);
    EXPECT_FALSE(plainItem.Enabled());
}

} // namespace
} // namespace editor::testing
