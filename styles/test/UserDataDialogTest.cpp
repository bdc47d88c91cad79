// The user-data dialog offscreen: the kinds offered and the files listed with their styles,
// the enabling of its buttons, and New, Rename and Delete with their name dialog, questions
// and alerts.
#include "styles/XQUserDataDialog.h"

#include "client/engine/test/TestEngineObjects.h"
#include "client/framework/test/AlertCapture.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QTreeWidget>

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

namespace styles {
namespace {

using client::testing::AlertCapture;
using client::testing::LanguageScope;
using client::testing::TestDictionaryInformation;
using client::testing::TestTranslationEngine;
using ::testing::ElementsAre;

// The owner the dialog asks for users and tells of changes. Users are looked up by file name
// alone, whatever the kind, and a file not in `users` has none. Being told of a rename does not
// alter `users`, so a test must enter the new name itself.
class StylesOwner : public XQUserDataDialog::Owner {
public:
    std::vector<std::u16string> GetStylesUsingFile(DWORD, const std::u16string& file) override
    {
        const auto found = users.find(file);
        return found == users.end() ? std::vector<std::u16string>{} : found->second;
    }
    // Recorded as "kind:new<-old". A deletion arrives with an empty new name, as in
    // "2:<-Legal.user".
    bool NoteFileRenamed(DWORD kind, const std::u16string& newFile, const std::u16string& oldFile) override
    {
        told.push_back(std::to_string(kind) + ":" + QString::fromStdU16String(newFile).toStdString() + "<-" +
                       QString::fromStdU16String(oldFile).toStdString());
        return true;
    }

    std::map<std::u16string, std::vector<std::u16string>> users;
    std::vector<std::string> told;
};

QStringList Column(const QTreeWidget& list, int column)
{
    QStringList texts;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        texts << list.topLevelItem(row)->text(column);
    return texts;
}

QStringList ComboTexts(const QComboBox& combo)
{
    QStringList texts;
    for (int index = 0; index < combo.count(); ++index)
        texts << combo.itemText(index);
    return texts;
}

// Types the name into the name dialog that the next action opens, or cancels it.
void AnswerNameDialog(const QString& name, QString* caption = nullptr)
{
    // The name dialog is modal and blocks the action that opens it, so the answer is queued
    // beforehand and runs in the dialog's own event loop. Call this just before the action. `name`
    // is copied into the lambda, but `caption` is a pointer and must still be valid when the timer
    // fires.
    QTimer::singleShot(0, [name, caption] {
        auto* dialog = dynamic_cast<client::XQInputFileNameDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (caption != nullptr)
            *caption = dialog->windowTitle();
        // An empty name stands for a cancel, so this helper cannot confirm an empty entry.
        if (name.isEmpty()) {
            dialog->OnCancel();
            return;
        }
        // The text has to be in the edit box before `OnOK` reads it.
        dialog->SetDlgItemText(1150, name);
        dialog->OnOK();
    });
}

class UserDataDialog : public ::testing::Test {
protected:
    UserDataDialog()
    {
        // Kinds are single bits, so a set of them is a sum: 190 is 2+4+8+16+32+128, and 255 adds 1
        // and 64. Only kind 2 has two files, and only "Legal.user" is used by styles.
        information->files = {{1, {u"System.sys"}},  {2, {u"Legal.user", u"Manual.user"}}, {4, {u"Memo.tma"}},
                              {8, {u"Ends.sef"}},    {16, {u"Pre.pre"}},  {32, {u"Post.post"}},
                              {64, {u"Tech.tech"}}, {128, {u"Learn"}}};
        engine->dictionaryInformation = information;
        owner.users[u"Legal.user"] = {u"Default", u"Contracts"};
    }

    // Creates the dialog without running it modally, so a test can call its handlers and look at
    // its controls directly. It works with the fixture's `owner`, which is passed by reference, so
    // entries added to `users` after opening still count.
    std::unique_ptr<XQUserDataDialog> Open(DWORD kinds, std::u16string caption = u"")
    {
        auto dialog = std::make_unique<XQUserDataDialog>(nullptr, owner, static_cast<ITranslationEngine3*>(engine.Get()),
                                                         std::move(caption), kinds, true, -1);
        EXPECT_TRUE(dialog->Create());
        return dialog;
    }

    static QTreeWidget& List(XQUserDataDialog& dialog) { return *qobject_cast<QTreeWidget*>(dialog.GetDlgItem(1144)); }
    static QComboBox& Kinds(XQUserDataDialog& dialog) { return *qobject_cast<QComboBox*>(dialog.GetDlgItem(1140)); }
    static bool Enabled(XQUserDataDialog& dialog, int id) { return dialog.GetDlgItem(id)->isEnabled(); }

    static void SelectRow(XQUserDataDialog& dialog, int row)
    {
        // Clearing first leaves exactly one row selected, even if the dialog had already selected
        // another.
        List(dialog).clearSelection();
        List(dialog).topLevelItem(row)->setSelected(true);
    }

    // Sets English for each test of the fixture; the Japanese ones open a second scope before they
    // create the dialog.
    LanguageScope english{0};
    AlertCapture alerts;
    com::ComPtr<TestTranslationEngine> engine = TestTranslationEngine::Create();
    com::ComPtr<TestDictionaryInformation> information = TestDictionaryInformation::Create();
    StylesOwner owner;
};

// Kinds 1 and 64 are not in 190, so "System.sys" and "Tech.tech" are missing from the list. Six
// kinds and "All Files" fill the combo box, and "All Files" is chosen at first. Button 1141 is off
// there, as a new file needs one definite kind; 1142 and 1143 are off until a row is selected. The
// empty caption gives the standard title.
TEST_F(UserDataDialog, SeveralKindsOfferAllFilesAndListEveryFileWithItsStyles)
{
    const auto dialog = Open(190);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("User Data"));
    EXPECT_EQ(ComboTexts(Kinds(*dialog)),
              (QStringList{"User Dictionaries", "TMA Files", "Sentence End Finder Files", "Pre-Edit Files",
                           "Post-Edit Files", "Learning Files", "All Files"}));
    EXPECT_EQ(Kinds(*dialog).currentText(), QStringLiteral("All Files"));
    EXPECT_FALSE(Enabled(*dialog, 1141));
    EXPECT_EQ(Column(List(*dialog), 0),
              (QStringList{"Legal.user", "Manual.user", "Memo.tma", "Ends.sef", "Pre.pre", "Post.post", "Learn"}));
    EXPECT_EQ(Column(List(*dialog), 1), (QStringList{"Default, Contracts", "", "", "", "", "", ""}));
    EXPECT_EQ(List(*dialog).headerItem()->text(0), QStringLiteral("User Data"));
    EXPECT_EQ(List(*dialog).headerItem()->text(1), QStringLiteral("Translation Style"));
    EXPECT_FALSE(List(*dialog).topLevelItem(0)->icon(0).isNull());
    EXPECT_FALSE(Enabled(*dialog, 1142));
    EXPECT_FALSE(Enabled(*dialog, 1143));
    EXPECT_TRUE(Enabled(*dialog, ui::IDOK));

    // Choosing one kind switches 1141 on and narrows the list at once, with no further call.
    Kinds(*dialog).setCurrentIndex(0);
    EXPECT_TRUE(Enabled(*dialog, 1141));
    EXPECT_EQ(Column(List(*dialog), 0), (QStringList{"Legal.user", "Manual.user"}));
}

// With a single kind there is no "All Files" entry, so that kind is current from the start and
// 1141 is already on. The caption passed in replaces the standard title.
TEST_F(UserDataDialog, OneKindIsOfferedAloneInTheJapaneseInterface)
{
    LanguageScope japanese(1);
    const auto dialog = Open(16, u"ユーザデータの一覧");
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ユーザデータの一覧"));
    EXPECT_EQ(ComboTexts(Kinds(*dialog)), (QStringList{"原文置換条件ファイル"}));
    EXPECT_TRUE(Enabled(*dialog, 1141));
    EXPECT_EQ(List(*dialog).headerItem()->text(1), QStringLiteral("翻訳スタイル"));
    EXPECT_EQ(dialog->GetDlgItemText(ui::IDOK), QStringLiteral("閉じる"));
}

TEST_F(UserDataDialog, SystemAndTechnicalDictionariesCanNeverBeRenamedOrDeleted)
{
    // With all eight kinds the rows follow the kinds' order: "System.sys" is row 0, "Legal.user"
    // row 1 and "Tech.tech" row 7.
    const auto dialog = Open(255);
    ASSERT_EQ(Column(List(*dialog), 0).front(), QStringLiteral("System.sys"));
    SelectRow(*dialog, 0);
    EXPECT_FALSE(Enabled(*dialog, 1142));
    EXPECT_FALSE(Enabled(*dialog, 1143));
    SelectRow(*dialog, 1);
    EXPECT_TRUE(Enabled(*dialog, 1142));
    EXPECT_TRUE(Enabled(*dialog, 1143));
    SelectRow(*dialog, 7);
    EXPECT_EQ(List(*dialog).topLevelItem(7)->text(0), QStringLiteral("Tech.tech"));
    EXPECT_FALSE(Enabled(*dialog, 1143));
    // Called directly, past the disabled button: the handler has to refuse by itself, with neither
    // a question nor a delete request to the engine's dictionary information.
    dialog->OnDelete();
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_THAT(information->requests, ::testing::Not(::testing::Contains(::testing::StartsWith("Delete"))));
}

TEST_F(UserDataDialog, NewAsksForANameAndShowsTheNewFileSelected)
{
    const auto dialog = Open(190);
    // A kind must be chosen first, because "All Files" is current after opening and does not say
    // what to create.
    Kinds(*dialog).setCurrentIndex(0);
    QString caption;
    AnswerNameDialog(QStringLiteral("Law"), &caption);
    dialog->OnNew();
    EXPECT_EQ(caption, QStringLiteral("User Dictionaries"));
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(Column(List(*dialog), 0), (QStringList{"Legal.user", "Manual.user", "Law"}));
    EXPECT_TRUE(List(*dialog).topLevelItem(2)->isSelected());
    EXPECT_TRUE(Enabled(*dialog, 1143));

    // Refused although the existing file is "Legal.user": the comparison ignores case and the
    // typed name lacks the extension.
    AnswerNameDialog(QStringLiteral("LEGAL"));
    dialog->OnNew();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 302);
    EXPECT_EQ(alerts.shown[0].text, u"File already exists");

    // A cancel adds no alert, so the count stays at the 1 from the refused name, and the list
    // keeps its three files.
    AnswerNameDialog(QString());
    dialog->OnNew();
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(List(*dialog).topLevelItemCount(), 3);
}

TEST_F(UserDataDialog, DeletingAFileInUseAsksTheLongerQuestionAndTellsTheOwner)
{
    const auto dialog = Open(190);
    SelectRow(*dialog, 0);
    // Answer 2 declines: the list keeps all seven rows and the owner hears nothing. Answer 1 below
    // confirms the same question for the row that is still selected.
    alerts.answer = [](const client::AlertContent&) { return 2; };
    dialog->OnDelete();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 310);
    EXPECT_EQ(alerts.shown[0].text, u"Delete User Dictionaries[ Legal.user ]?\nTranslation styles use this file.");
    EXPECT_EQ(List(*dialog).topLevelItemCount(), 7);
    EXPECT_TRUE(owner.told.empty());

    alerts.answer = [](const client::AlertContent&) { return 1; };
    dialog->OnDelete();
    EXPECT_THAT(owner.told, ElementsAre("2:<-Legal.user"));
    EXPECT_EQ(Column(List(*dialog), 0),
              (QStringList{"Manual.user", "Memo.tma", "Ends.sef", "Pre.pre", "Post.post", "Learn"}));

    // Row 0 is now "Manual.user", which no style uses, so the short question appears. It is the
    // third alert, after the declined and the confirmed one.
    SelectRow(*dialog, 0);
    dialog->OnDelete();
    ASSERT_EQ(alerts.shown.size(), 3u);
    EXPECT_EQ(alerts.shown[2].text, u"Delete File?");
}

// The first alert is the question, the second the engine's message for code 41. In Japanese the
// question names kind and file even though no style uses "Manual.user". The owner must not be told
// of a deletion that failed, since its styles would then lose a file that still exists.
TEST_F(UserDataDialog, AFailedDeleteKeepsTheEntryAndShowsTheEnginesMessageInJapanese)
{
    LanguageScope japanese(1);
    information->deleteCode = 41;
    information->messages[41] = u"ファイルが使用中です。";
    const auto dialog = Open(190);
    SelectRow(*dialog, 1);
    alerts.answer = [](const client::AlertContent&) { return 1; };
    dialog->OnDelete();
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text, u"ユーザ辞書[ Manual.user ]を削除します。\nよろしいですか？");
    EXPECT_EQ(alerts.shown[1].templateId, 304);
    EXPECT_EQ(alerts.shown[1].text, u"ファイルが使用中です。");
    EXPECT_EQ(List(*dialog).topLevelItemCount(), 7);
    EXPECT_TRUE(owner.told.empty());
}

TEST_F(UserDataDialog, ARenameAsksFirstWhenStylesUseTheFileAndRefreshesTheSecondColumn)
{
    const auto dialog = Open(190);
    SelectRow(*dialog, 0);
    // Answers the question about the styles, which comes before the name dialog; declining would
    // leave the queued name without a dialog.
    alerts.answer = [](const client::AlertContent&) { return 1; };
    QString caption;
    AnswerNameDialog(QStringLiteral("Law"), &caption);
    // Entered before the rename because the dialog asks the owner again for the new name. The
    // typed "Law" has taken over the extension of the old file by then, so the key is "Law.user".
    owner.users[u"Law.user"] = {u"Contracts"};
    dialog->OnRename();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 310);
    EXPECT_EQ(caption, QStringLiteral("Enter the New File Name"));
    EXPECT_THAT(owner.told, ElementsAre("2:Law.user<-Legal.user"));
    EXPECT_EQ(Column(List(*dialog), 0).front(), QStringLiteral("Law.user"));
    EXPECT_EQ(Column(List(*dialog), 1).front(), QStringLiteral("Contracts"));

    // A file no style uses is renamed without a question.
    SelectRow(*dialog, 1);
    // The slash makes the name invalid. The only new alert is the refusal, which also shows that
    // no question was asked, and the row keeps its old name.
    AnswerNameDialog(QStringLiteral("a/b"));
    dialog->OnRename();
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].templateId, 302);
    EXPECT_EQ(alerts.shown[1].text, u"Dictionary name is invalid.");
    EXPECT_EQ(Column(List(*dialog), 0)[1], QStringLiteral("Manual.user"));
}

TEST_F(UserDataDialog, ADoubleClickClosesTheDialogAsCloseDoes)
{
    const auto dialog = Open(190);
    QTreeWidget& list = List(*dialog);
    // Emits the list's signal in place of a real double click, so the test covers the connection
    // to the handler but no mouse handling.
    emit list.itemDoubleClicked(list.topLevelItem(0), 0);
    EXPECT_EQ(dialog->result(), ui::IDOK);
    EXPECT_FALSE(dialog->isVisible());
}

// The constructor itself throws an `HRESULT`, so there is no half-built dialog on which `Create`
// could be called.
TEST_F(UserDataDialog, AnEngineWithoutDefaultPreferencesBuildsNoDialog)
{
    engine->makesDefaults = false;
    EXPECT_THROW(XQUserDataDialog(nullptr, owner, static_cast<ITranslationEngine3*>(engine.Get()), u"", 190, true, -1),
                 HRESULT);
}

} // namespace
} // namespace styles
