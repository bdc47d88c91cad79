/*
 * Checks that opening, making and naming documents goes through the manager to its template with
 * the right path, title and file type, without real windows or files. The fixture gives the
 * manager a template that records what it is asked to open, and the file dialog's hook answers in
 * place of a user, so a test sets an answer, calls the manager and then reads both records. The
 * hooks and the current folder belong to the whole process, so they are put back before a test
 * ends.
 */
#include "editor/frame/XQTADocManager.h"

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/frame/MyDocTemplate.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/base/test/TempFolder.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

#include <memory>

namespace editor {
namespace {

// A template that records what it is asked to open and answers with a document of its own.
class RecordingTemplate : public ui::MultiDocTemplate {
public:
    RecordingTemplate() : MultiDocTemplate(IDR_TRANSLATION_DOCUMENT, {}, {}, {}) {}

    // An empty path means a new document. The pointer returned is not owned by the caller: the
    // document lives in `documents` and dies when that list is cleared or the template is
    // destroyed.
    ui::Document* OpenDocumentFile(const std::optional<std::filesystem::path>& path, bool makeVisible) override
    {
        opened.push_back(path);
        visible = makeVisible;
        documents.push_back(std::make_unique<TranslatorAssistantDoc>());
        return documents.back().get();
    }

    std::vector<std::optional<std::filesystem::path>> opened;
    bool visible = false;
    std::vector<std::unique_ptr<TranslatorAssistantDoc>> documents;
};

// Answers every file dialog with the case's choice, recording how the dialog was made.
class DialogAnswer {
public:
    DialogAnswer(std::optional<std::filesystem::path> choice, int filterIndex)
    {
        // The hook keeps `this`, so the object must stay where it was made until its destructor
        // puts the earlier hook back. What the dialog shows is noted before the choice, so a
        // cancelled dialog is recorded too, and firstType is the type preselected, not the one
        // chosen.
        saved_ = ui::FileDialog::SetHook([this, choice, filterIndex](ui::FileDialog& dialog) {
            ++shown;
            open = dialog.IsOpen();
            flags = dialog.Flags();
            title = dialog.Title();
            filters = dialog.NameFilters();
            proposed = dialog.GetPathName();
            firstType = dialog.FilterIndex();
            if (!choice)
                return false;
            dialog.Choose(*choice, filterIndex);
            return true;
        });
    }
    ~DialogAnswer() { ui::FileDialog::SetHook(saved_); }

    int shown = 0;
    bool open = false;
    unsigned flags = 0;
    QString title;
    QStringList filters;
    std::filesystem::path proposed;
    int firstType = 0;

private:
    ui::FileDialog::Hook saved_;
};

class XQTADocManagerTest : public testing::Test {
protected:
    XQTADocManagerTest()
    {
        auto recording = std::make_unique<RecordingTemplate>();
        // The plain pointer is taken before the move, which leaves `recording` empty; the manager
        // owns the template from then on, and the pointer is good only as long as the manager.
        docTemplate = recording.get();
        manager.AddDocTemplate(std::move(recording));
    }

    TestRegistry registry;
    XQTADocManager manager;
    RecordingTemplate* docTemplate = nullptr;
};

TEST(NormalizedDocumentPathTest, RemovesTheShellsQuotesAndMakesThePathWholeWithoutCuttingIt)
{
    TempFolder folder;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    const std::string longName(400, 'n');
    // Text after the closing quote is dropped, `..` is folded away, and a relative path is put
    // under the current folder, here the temporary one. Two quotes with nothing between give an
    // empty path, not the current folder. The 400-letter names make a path of over 800 characters,
    // for which no file needs to exist.
    const struct {
        std::string given;
        std::filesystem::path expected;
    } cases[] = {
        {"/tmp/plain.tad", "/tmp/plain.tad"},
        {"\"/tmp/with blanks/doc.tad\"", "/tmp/with blanks/doc.tad"},
        {"\"/tmp/quoted.tad\" trailing", "/tmp/quoted.tad"},
        {"/tmp/a/./b/../c.txt", "/tmp/a/c.txt"},
        {"relative/日本語 文書.tad", folder.Path() / "relative" / "日本語 文書.tad"},
        {"\"" + longName + "/" + longName + ".tad\"", folder.Path() / longName / (longName + ".tad")},
        {"\"\"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(NormalizedDocumentPath(c.given), c.expected.lexically_normal());
    }
    // Set back while the temporary folder still exists, since it goes at the end of the test and
    // must not be the current folder then.
    std::filesystem::current_path(before);
}

TEST_F(XQTADocManagerTest, OpensTheNormalizedPathWithTheOnlyTemplateVisibly)
{
    ui::Document* opened = manager.OpenDocumentFile("\"/tmp/x/../Report File.TAD\"");
    ASSERT_EQ(docTemplate->opened.size(), 1u);
    EXPECT_EQ(opened, docTemplate->documents.back().get());
    EXPECT_EQ(docTemplate->opened[0], std::filesystem::path("/tmp/Report File.TAD"));
    EXPECT_TRUE(docTemplate->visible);
}

TEST(XQTADocManagerWithoutTemplateTest, NewSaysItFailedAndOpenOpensNothing)
{
    client::testing::LanguageScope english(0);
    XQTADocManager manager;
    std::vector<QString> boxes;
    const ui::MessageBoxHook saved = ui::SetMessageBoxHook([&](const ui::MessageBoxRequest& request) {
        boxes.push_back(request.text);
        return ui::IDOK;
    });
    manager.OnFileNew();
    ui::SetMessageBoxHook(saved);
    EXPECT_EQ(boxes, std::vector<QString>{QStringLiteral("An empty document could not be made.")});
    EXPECT_EQ(manager.OpenDocumentFile("/tmp/any.tad"), nullptr);
}

TEST_F(XQTADocManagerTest, ANewDocumentBecomesTheClientsOnlyWhileTheApplicationMakesOneForIt)
{
    bool creating = false;
    GetDocumentHooks().creatingForAutomation = [&creating] { return creating; };
    manager.OnFileNew();
    EXPECT_EQ(TranslatorAssistantDoc::AutomationDocument(), nullptr);
    creating = true;
    manager.OnFileNew();
    EXPECT_EQ(TranslatorAssistantDoc::AutomationDocument(), docTemplate->documents.back().get());
    ASSERT_EQ(docTemplate->opened.size(), 2u);
    EXPECT_FALSE(docTemplate->opened[1].has_value()) << "a new document has no path";
    GetDocumentHooks().creatingForAutomation = nullptr;
    // Destroying the document must also end its place as the automation document, or the pointer
    // would dangle.
    docTemplate->documents.clear();
    EXPECT_EQ(TranslatorAssistantDoc::AutomationDocument(), nullptr);
}

TEST_F(XQTADocManagerTest, OpenAsksWithTheImportDialogAndOpensTheChosenFile)
{
    client::testing::LanguageScope japanese(1);
    // Type 4 is chosen although type 1 is preselected; the file is still opened under the chosen
    // path as it is.
    DialogAnswer answer(std::filesystem::path("/tmp/chosen.txt"), 4);
    manager.OnFileOpen();
    EXPECT_TRUE(answer.open);
    EXPECT_EQ(answer.flags, ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT | ui::OFN_FILEMUSTEXIST);
    EXPECT_EQ(answer.title, QStringLiteral("ﾌｧｲﾙを開く"));
    EXPECT_EQ(answer.firstType, 1);
    ASSERT_FALSE(answer.filters.isEmpty());
    EXPECT_TRUE(answer.filters.front().startsWith(QStringLiteral("読み込み可能なファイル")));
    EXPECT_EQ(answer.filters.size(), 8) << "no PDF reader, no Word";
    ASSERT_EQ(docTemplate->opened.size(), 1u);
    EXPECT_EQ(docTemplate->opened[0], std::filesystem::path("/tmp/chosen.txt"));
}

TEST_F(XQTADocManagerTest, ACancelledDialogOpensNothing)
{
    DialogAnswer answer(std::nullopt, 1);
    manager.OnFileOpen();
    EXPECT_EQ(answer.shown, 1);
    EXPECT_TRUE(docTemplate->opened.empty());
}

TEST_F(XQTADocManagerTest, SaveAsProposesTheNameWithoutExtensionAndFollowsTheChosenType)
{
    // An extension follows the type only when none was typed: `report` with type 2 becomes
    // report.tmx and with type 1 report.tad, but report.tmx with type 1 stays as typed. Language 2
    // gets the Japanese title like language 1.
    const struct {
        int language;
        std::filesystem::path typed;
        int type;
        std::filesystem::path expected;
        const char16_t* title;
    } cases[] = {
        {0, "/tmp/out/report", 2, "/tmp/out/report.tmx", u"Save As"},
        {0, "/tmp/out/report", 1, "/tmp/out/report.tad", u"Save As"},
        {1, "/tmp/out/report.tmx", 1, "/tmp/out/report.tmx", u"ﾌｧｲﾙ名を付けて保存"},
        {2, "/tmp/out/報告", 2, "/tmp/out/報告.tmx", u"ﾌｧｲﾙ名を付けて保存"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.string());
        client::testing::LanguageScope language(c.language);
        DialogAnswer answer(c.typed, c.type);
        const auto chosen = manager.DoPromptFileName("/tmp/out/Old Name.tad", 0, false, nullptr);
        EXPECT_FALSE(answer.open);
        EXPECT_EQ(answer.proposed, std::filesystem::path("/tmp/out/Old Name"));
        EXPECT_EQ(answer.flags, ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT);
        EXPECT_EQ(answer.title, QString::fromStdU16String(c.title));
        EXPECT_EQ(answer.filters.size(), 2);
        EXPECT_EQ(chosen, c.expected);
    }
    DialogAnswer cancel(std::nullopt, 1);
    EXPECT_EQ(manager.DoPromptFileName("/tmp/out/a.tad", 0, false, nullptr), std::nullopt);
}

} // namespace
} // namespace editor
