// The status panes follow the active document's background state and selection in the
// interface language, and a pane is written only when its text changes.
#include "editor/frame/MainFrame.h"

#include "editor/frame/StatusBar.h"
#include "editor/frame/test/FrameFixture.h"

#include "client/framework/test/AlertCapture.h"

#include <QMenu>

#include <gmock/gmock.h>

#include <string>

namespace editor {
namespace {

using testing::ScriptedView;

// The panes are brought up to date by an idle pass, and no event loop supplies one here. Panes
// therefore runs a pass itself before reading, and a test that changes the selection or the
// language has to call it to see the effect.
class StatusPaneTest : public testing::DocumentWindowFixture {
protected:
    // The texts of the background, side and line panes after an idle pass.
    std::vector<std::string> Panes()
    {
        Frame().OnIdleUpdateCmdUI();
        std::vector<std::string> texts;
        // Reading starts at index 1, so the texts come back in the order background, side, line;
        // pane 0 is not looked at.
        for (int index = 1; index <= 3; ++index)
            texts.push_back(Frame().GetEditorStatusBar()->GetPaneText(index).toStdString());
        return texts;
    }
};

// Sentences appended until the document holds `count`.
void FillDocument(TranslatorAssistantDoc& document, std::size_t count)
{
    // Sentences are added but never removed. A document that already holds more than `count`
    // therefore fails the check below.
    while (document.database.GetSentenceCount() < count)
        document.database.AppendSentence({u"A sentence.", u"", {}, {}});
    ASSERT_EQ(document.database.GetSentenceCount(), count);
}

// The first two members are set up before the idle pass; the last three are the texts expected
// after it.
struct PaneCase {
    int language;
    SentenceSelection selection;
    std::string side;
    std::string line;
    std::string background;
};

// The line shown is the last one selected, the selection's second value plus its fifth. In the
// first row 2 + 1 gives " 3 / 5 lines", in the second 0 + 4 gives " 4 / 5 lines". When both sides
// or none are selected the line pane is empty.
const PaneCase kPaneCases[] = {
    {client::eUILanguageEnglish, {eSelectionSource, 2, 0, 4, 1}, "Source", " 3 / 5 lines", "Not Started"},
    {client::eUILanguageEnglish, {eSelectionTranslation, 0, -1, -1, 4}, "Translation", " 4 / 5 lines", "Not Started"},
    {client::eUILanguageEnglish, {2, 1, -1, -1, 2}, "Both", "", "Not Started"},
    {client::eUILanguageEnglish, {eSelectionNone, 0, -1, -1, 1}, "None", "", "Not Started"},
    {client::eUILanguageJapanese, {eSelectionSource, 2, 0, 4, 1}, "原文", " 3 / 5 文", "未翻訳"},
    {client::eUILanguageJapanese, {eSelectionTranslation, 4, 1, 2, 1}, "訳文", " 5 / 5 文", "未翻訳"},
    {client::eUILanguageJapanese, {2, 1, -1, -1, 2}, "原文／訳文", "", "未翻訳"},
    {client::eUILanguageSpanish, {eSelectionNone, 0, -1, -1, 1}, "文書なし", "", "Not Started"},
};

TEST_F(StatusPaneTest, TheSideAndLinePanesFollowTheSelectionInTheInterfaceLanguage)
{
    ScriptedView& view = OpenWindow();
    FillDocument(*windows.back().first, 5);
    for (const PaneCase& entry : kPaneCases) {
        SCOPED_TRACE(entry.side);
        testing::InterfaceLanguage::Set(entry.language);
        // The view answers with this selection when the next idle pass asks, so no event has to be
        // sent for the change.
        view.selection = entry.selection;
        EXPECT_THAT(Panes(), ::testing::ElementsAre(entry.background, entry.side, entry.line))
            << "no engine has started for the document";
    }
}

TEST_F(StatusPaneTest, WithoutADocumentThePanesSayNoneAndNothingElse)
{
    // No document window is opened here, so the frame is shown directly.
    Frame().show();
    EXPECT_THAT(Panes(), ::testing::ElementsAre("", "None", ""));
    testing::InterfaceLanguage::Set(client::eUILanguageJapanese);
    EXPECT_THAT(Panes(), ::testing::ElementsAre("", "文書なし", ""));
}

TEST_F(StatusPaneTest, APaneIsWrittenOnlyWhenItsTextChanges)
{
    ScriptedView& view = OpenWindow();
    view.selection = {eSelectionSource, 0, 0, 1, 1};
    // The first pass writes the panes for this selection, so the count taken next starts from
    // panes that are up to date.
    Panes();
    const int written = Frame().PaneWrites();
    for (int pass = 0; pass < 5; ++pass)
        Panes();
    EXPECT_EQ(Frame().PaneWrites(), written) << "unchanged panes over five idle passes";
    view.selection = {eSelectionTranslation, 0, 0, 1, 1};
    Panes();
    EXPECT_EQ(Frame().PaneWrites(), written + 1) << "only the side pane changed";
}

TEST_F(StatusPaneTest, AWrittenPaneIsWidenedToItsText)
{
    ScriptedView& view = OpenWindow();
    FillDocument(*windows.back().first, 2000);
    view.selection = {eSelectionSource, 1500, 0, 1, 1};
    Panes();
    StatusBar& bar = *Frame().GetEditorStatusBar();
    // The width is measured in the bar's own font, so the check holds whatever font is in use. A
    // wider pane is accepted as well.
    EXPECT_GE(bar.GetPaneWidth(3), bar.fontMetrics().horizontalAdvance(QStringLiteral(" 1501 / 2000 lines")));
}

TEST_F(StatusPaneTest, WithoutALocatorTheChoosersOfTheActiveDocumentStayEmpty)
{
    // Created before the window is opened, so that an alert raised while opening or attaching
    // would be counted too.
    client::testing::AlertCapture alerts;
    OpenWindow();
    Frame().AttachStatusBarToActiveDocument();
    Panes();
    StatusBar& bar = *Frame().GetEditorStatusBar();
    // The buttons are used through their pointers below, so a missing one ends the test here.
    ASSERT_NE(bar.EngineButton(), nullptr);
    ASSERT_NE(bar.StyleButton(), nullptr);
    // The document's engines cannot be listed, so the choosers are left without an owner.
    EXPECT_EQ(bar.EngineButton()->GetOwner(), nullptr);
    EXPECT_EQ(bar.StyleButton()->GetOwner(), nullptr);
    EXPECT_TRUE(bar.EngineButton()->Pairs().empty());
    EXPECT_TRUE(bar.EngineButton()->CreateMenu()->actions().isEmpty()) << "no pair to choose";
    EXPECT_TRUE(bar.StyleButton()->Names().empty());
    const std::unique_ptr<client::OptionChooserMenu> styles = bar.StyleButton()->CreateMenu();
    EXPECT_TRUE(styles->ItemTexts().empty()) << "no style listed";
    EXPECT_EQ(alerts.shown.size(), 0u);
}

} // namespace
} // namespace editor
