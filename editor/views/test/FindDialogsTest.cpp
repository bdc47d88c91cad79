/*
 * Drives the find and replace dialogs over a raw source layout whose store holds three sentences
 * joined by NUL characters. Some tests create a dialog directly and inspect its controls; the
 * others run the pane's command, work in the modal dialog it opens and then look at the pane's
 * selection, the text, the saved FindSettings and the captured alerts. The saved settings link the
 * steps: a dialog starts from them and writes them back, and Find Again reads them later. Expected
 * ranges are offsets into the whole joined text, so they depend on the sentences filled in at
 * set-up.
 */
#include "editor/views/FindDialogs.h"
#include "editor/views/TADocView_Raw_Src.h"
#include "editor/views/TAStyledWordWrappedInteractor.h"
#include "editor/views/test/RawLayoutFixture.h"

#include "editor/document/SentenceDatabase.h"

#include "client/framework/test/AlertCapture.h"
#include "common/prefs/UILanguage.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

using namespace std::string_literals;

class FindDialogs : public RawLayoutFixture {
protected:
    void SetUp() override
    {
        // With one NUL between sentences, they start at 0, 13 and 25. The first "cat" is therefore
        // 4 to 7, "dog" is 13 + 3 = 16 to 19, and the second "cat" is 25 + 5 = 30 to 33. Changing
        // a sentence shifts the ranges expected below.
        Fill({{u"The cat sat.", u"t"}, {u" A dog ran.", u"t"}, {u" The cat ran.", u"t"}});
        layout = std::make_unique<TADocView_Raw_Src>();
        layout->SetController(&controller, nullptr);
    }
    void TearDown() override
    {
        // The layout was given a pointer to the fixture's controller, so it is dropped while that
        // controller still exists.
        layout.reset();
        // The language index is a global that the template test changes; later tests compare
        // English alert texts.
        client::UILanguageIndex = 0;
    }

    TAStyledWordWrappedInteractor& pane() { return *layout->GetPane(); }
    textkit::TextRange Selection() { return {pane().GetSelectionStart(), pane().GetSelectionEnd()}; }
    std::u16string Text() { return controller.document.database.GetSrcTextStore().GetText(); }
    std::vector<std::u16string> AlertTexts() const
    {
        std::vector<std::u16string> texts;
        for (const client::AlertContent& alert : alerts.shown)
            texts.push_back(alert.text);
        return texts;
    }
    // Runs the pane's command with `act` working in the modal dialog it opens.
    void RunWithDialog(unsigned command, std::function<void(ui::Dialog&)> act)
    {
        bool acted = false;
        // The timer is queued before the command because the command does not return while its
        // modal dialog is open; the dialog's own event loop fires it. `act` has to close the
        // dialog, or the command would never come back.
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<ui::Dialog*>(QApplication::activeModalWidget());
            // A failed assertion leaves just this lambda, so `acted` stays false and the check
            // after the command fails too.
            ASSERT_NE(dialog, nullptr) << "no modal dialog";
            acted = true;
            act(*dialog);
        });
        ASSERT_TRUE(ui::RunCommand(*layout->GetViewWindow(), command, ui::CommandSource::Menu));
        EXPECT_TRUE(acted);
    }

    client::testing::AlertCapture alerts;
    std::unique_ptr<TADocView_Raw_Src> layout;
};

// Replaces the whole content of an edit field, the find text unless another id is given. With
// everything selected, inserting an empty string deletes the selection, which is how the tests
// clear the field. It returns void because ASSERT_NE needs that, and a failure ends just this
// helper.
void TypeFindText(ui::Dialog& dialog, const QString& text, int id = kFindTextEdit)
{
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    edit->insert(text);
}

// Qt's click() does nothing on a disabled button, so a find text has to be typed before a button
// that depends on it is clicked.
void Click(ui::Dialog& dialog, int id)
{
    auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
    ASSERT_NE(button, nullptr) << "button " << id;
    button->click();
}

// A control that does not exist counts as disabled.
bool Enabled(const ui::Dialog& dialog, int id)
{
    const QWidget* control = dialog.GetDlgItem(id);
    return control != nullptr && control->isEnabled();
}

// The expected captions and control texts for one interface language; a case may list just some of
// the controls.
struct TemplateCase {
    int language;
    QString findCaption;
    QString replaceCaption;
    std::vector<std::pair<int, QString>> findTexts;
    std::vector<std::pair<int, QString>> replaceTexts;
};

TEST_F(FindDialogs, TheTemplatesHaveTheirTextsInBothLanguages)
{
    const std::vector<TemplateCase> cases{
        {0,
         "Find",
         "Replace",
         {{kMatchCaseCheck, "Match &Case Exactly"},
          {kWholeWordsCheck, "Match &Whole Words Only"},
          {kStopAtEndCheck, "Stop at &End of Document"},
          {ui::IDOK, "&Find"},
          {ui::IDCANCEL, "Cancel"}},
         {{kReplaceFindButton, "&Find"}, {kReplaceButton, "&Replace"}, {kReplaceAllButton, "Replace &All"},
          {ui::IDCANCEL, "&Done"}, {kStopAtEndCheck, "Stop at &End of Document"}}},
        {1,
         "検索",
         "置換",
         {{kMatchCaseCheck, "大文字／小文字の区別(&C)"},
          {kWholeWordsCheck, "完全一致(&W)"},
          {kStopAtEndCheck, "文書の最後まで(&E)"},
          {ui::IDOK, "検索(&F)"},
          {ui::IDCANCEL, "キャンセル"}},
         {{kReplaceFindButton, "検索(&F)"}, {kReplaceButton, "置換(&R)"}, {kReplaceAllButton, "全置換(&A)"},
          {ui::IDCANCEL, "終了(&D)"}, {kStopAtEndCheck, "文書の最後まで(&E)"}}},
        // Every interface language but English has the Japanese dialogs.
        {2, "検索", "置換", {{ui::IDOK, "検索(&F)"}}, {{ui::IDCANCEL, "終了(&D)"}}},
    };
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the dialogs are made, since they take their texts from the language current
        // at that time.
        client::UILanguageIndex = c.language;
        FindDialog find(FindSettings{});
        ASSERT_TRUE(find.Create());
        EXPECT_EQ(find.windowTitle(), c.findCaption);
        for (const auto& [id, text] : c.findTexts)
            EXPECT_EQ(find.GetDlgItemText(id), text) << id;
        EXPECT_NE(qobject_cast<QLineEdit*>(find.GetDlgItem(kFindTextEdit)), nullptr);
        // Unlike the find dialog, this one is given the pane: its buttons search and replace while
        // it stays open.
        ReplaceDialog replace(FindSettings{}, pane());
        ASSERT_TRUE(replace.Create());
        EXPECT_EQ(replace.windowTitle(), c.replaceCaption);
        for (const auto& [id, text] : c.replaceTexts)
            EXPECT_EQ(replace.GetDlgItemText(id), text) << id;
        EXPECT_NE(qobject_cast<QLineEdit*>(replace.GetDlgItem(kReplaceTextEdit)), nullptr);
    }
}

TEST_F(FindDialogs, TheFindDialogOpensWithTheSettingsAndEnablesFindByItsText)
{
    // The fields are text, wrapAtEnd, whole words and match case. The check box is the inverse of
    // wrapAtEnd, so false here shows as checked.
    FindDialog dialog(FindSettings{u"", false, true, false});
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.IsDlgButtonChecked(kStopAtEndCheck), 1) << "no wrapping is stopping at the end";
    EXPECT_EQ(dialog.IsDlgButtonChecked(kWholeWordsCheck), 1);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kMatchCaseCheck), 0);
    EXPECT_TRUE(static_cast<QPushButton*>(dialog.GetDlgItem(ui::IDOK))->isDefault());
    // focusWidget() names the child that would get the focus, so this holds without the dialog
    // being shown.
    EXPECT_EQ(dialog.focusWidget(), dialog.GetDlgItem(kFindTextEdit));
    EXPECT_FALSE(Enabled(dialog, ui::IDOK));
    TypeFindText(dialog, "dog");
    EXPECT_TRUE(Enabled(dialog, ui::IDOK));
    TypeFindText(dialog, "");
    EXPECT_FALSE(Enabled(dialog, ui::IDOK));
}

TEST_F(FindDialogs, FindSearchesWithWhatTheDialogWasLeftWith)
{
    FindSettings{u"cat", true, false, false}.Save();
    RunWithDialog(6001, [](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.GetDlgItemText(kFindTextEdit), "cat");
        TypeFindText(dialog, "dog");
        dialog.CheckDlgButton(kMatchCaseCheck, 1);
        Click(dialog, ui::IDOK);
    });
    // The old text "cat" would have given 4 to 7; 16 to 19 proves that the search used the edited
    // text.
    EXPECT_EQ(Selection(), (textkit::TextRange{16, 19}));
    EXPECT_EQ(FindSettings::Load(), (FindSettings{u"dog", true, false, true}));
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(FindDialogs, CancelKeepsTheEditedTextButNotTheFlagsAndSearchesNothing)
{
    FindSettings{u"cat", true, false, false}.Save();
    RunWithDialog(6001, [](ui::Dialog& dialog) {
        TypeFindText(dialog, "dog");
        dialog.CheckDlgButton(kStopAtEndCheck, 1);
        dialog.CheckDlgButton(kWholeWordsCheck, 1);
        Click(dialog, ui::IDCANCEL);
    });
    // The wrap flag is still true and whole words still false although both boxes were changed;
    // just the text went from "cat" to "dog".
    EXPECT_EQ(FindSettings::Load(), (FindSettings{u"dog", true, false, false}));
    EXPECT_EQ(Selection(), (textkit::TextRange{0, 0}));
    ASSERT_TRUE(ui::RunCommand(*layout->GetViewWindow(), 6002, ui::CommandSource::Menu));
    EXPECT_EQ(Selection(), (textkit::TextRange{16, 19})) << "Find Again takes the kept text";
}

TEST_F(FindDialogs, TheReplaceButtonsFollowTheFindText)
{
    ReplaceDialog dialog(FindSettings{}, pane());
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(static_cast<QPushButton*>(dialog.GetDlgItem(kReplaceFindButton))->isDefault());
    EXPECT_EQ(dialog.GetDlgItemText(kReplaceTextEdit), "");
    const std::vector<int> buttons{kReplaceFindButton, kReplaceButton, kReplaceAllButton};
    for (const int id : buttons)
        EXPECT_FALSE(Enabled(dialog, id)) << id;
    // The replacement may be empty, but it never enables the buttons by itself: they depend on the
    // find text alone.
    TypeFindText(dialog, "x", kReplaceTextEdit);
    for (const int id : buttons)
        EXPECT_FALSE(Enabled(dialog, id)) << "a replacement alone, " << id;
    TypeFindText(dialog, "cat");
    for (const int id : buttons)
        EXPECT_TRUE(Enabled(dialog, id)) << id;
    EXPECT_TRUE(Enabled(dialog, ui::IDCANCEL));
}

TEST_F(FindDialogs, TheReplaceDialogFindsReplacesAndStaysOpenUntilDone)
{
    FindSettings{u"", true, false, false}.Save();
    RunWithDialog(6004, [this](ui::Dialog& dialog) {
        TypeFindText(dialog, "cat");
        TypeFindText(dialog, "lion", kReplaceTextEdit);
        Click(dialog, kReplaceFindButton);
        // Checked inside the callback, because the replace dialog acts on the pane while it is
        // still open.
        EXPECT_EQ(Selection(), (textkit::TextRange{4, 7}));
        EXPECT_EQ(FindSettings::Load().text, u"cat") << "the controls are stored before the search";
        Click(dialog, kReplaceButton);
        EXPECT_EQ(Text().substr(0, 13), u"The lion sat.") << "the selected match is replaced";
        // The replacement is left selected: "lion" is one character longer than "cat", so 4 to 7
        // becomes 4 to 8.
        EXPECT_EQ(Selection(), (textkit::TextRange{4, 8}));
        EXPECT_TRUE(dialog.isVisible());
        dialog.CheckDlgButton(kStopAtEndCheck, 1);
        TypeFindText(dialog, "ran");
        Click(dialog, ui::IDCANCEL);
    });
    // IDCANCEL is the Done button here and stores the flags as well as the text, whereas Cancel in
    // the find dialog drops the flags. Checking the stop box gives wrapAtEnd false.
    EXPECT_EQ(FindSettings::Load(), (FindSettings{u"ran", false, false, false})) << "Done stores them once more";
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(FindDialogs, ReplaceAllFromTheDialogNeverWraps)
{
    // The caret stands at the second "cat", yet the first one, at 4, is replaced as well: the
    // caret does not limit what is covered.
    pane().SetSelection(30, 30);
    RunWithDialog(6004, [](ui::Dialog& dialog) {
        TypeFindText(dialog, "cat");
        // The replacement itself holds "cat" twice, so searching inside inserted text would find
        // matches without end.
        TypeFindText(dialog, "cats and cat", kReplaceTextEdit);
        Click(dialog, kReplaceAllButton);
        Click(dialog, ui::IDCANCEL);
    });
    // The s suffix keeps the whole literal; without it the string would end at the first NUL.
    EXPECT_EQ(Text(), u"The cats and cat sat.\0 A dog ran.\0 The cats and cat ran."s);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(FindDialogs, ReplacingWhatIsNotThereAlerts)
{
    const std::u16string before = Text();
    RunWithDialog(6004, [](ui::Dialog& dialog) {
        TypeFindText(dialog, "bird");
        Click(dialog, kReplaceButton);
        Click(dialog, kReplaceAllButton);
        Click(dialog, ui::IDCANCEL);
    });
    EXPECT_EQ(Text(), before);
    // One alert for each of the two buttons. The dialog stays open after the first, or the second
    // click could not happen.
    EXPECT_EQ(AlertTexts(), (std::vector<std::u16string>{u"Cannot find the string", u"Cannot find the string"}));
}

} // namespace
} // namespace editor::testing
