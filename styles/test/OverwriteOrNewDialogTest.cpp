// The overwrite-or-new question offscreen: the file named with its kind in each interface
// language, the radio buttons enabling the new name and OK, the name upper-cased as it is
// typed where the pair and kind keep names so, and the refusal that keeps the dialog open.
#include "styles/OverwriteOrNewDialog.h"

#include "client/engine/test/TestEngineObjects.h"
#include "client/framework/test/AlertCapture.h"
#include "styles/UserDataKinds.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace styles {
namespace {

using client::testing::AlertCapture;

// The importer takes an owner by reference, so the tests need one even though they open the dialog
// themselves. Each answer is the empty one: no folder, no choice, a default copy outcome.
class NoDialogs : public StyleImporter::Owner {
public:
    std::filesystem::path BrowseForFolder(const std::u16string&) override { return {}; }
    void ShowInformation(const std::u16string&) override {}
    std::optional<OverwriteChoice> AskOverwriteOrNew(StyleImporter&, DWORD, const std::u16string&) override
    {
        return std::nullopt;
    }
    CopyOutcome CopyFiles(const std::vector<FileCopy>&) override { return {}; }
};

class OverwriteQuestion : public ::testing::Test {
protected:
    // Gives the engine its dictionary information before a test builds an importer on it: at most
    // 12 characters for a user dictionary's name, and the name BAD refused with code 5, which has
    // a message of its own.
    OverwriteQuestion()
    {
        information->limits = {{kUserDictionaries, 12}};
        information->refusedNames = {{u"BAD", 5}};
        information->messages = {{5, u"使えない名前"}};
        engine->dictionaryInformation = information;
    }

    // The control is looked up by id and dereferenced at once, so Create() must have succeeded
    // before this is called.
    static QLineEdit& NewName(OverwriteOrNewDialog& dialog) { return *qobject_cast<QLineEdit*>(dialog.GetDlgItem(1008)); }
    static bool OkEnabled(OverwriteOrNewDialog& dialog) { return dialog.GetDlgItem(1)->isEnabled(); }
    static void Click(OverwriteOrNewDialog& dialog, int id)
    {
        // click() emits the button's signals as a user's click does, so the dialog's own handling
        // of the choice runs and not just the checked state changes.
        qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id))->click();
    }

    AlertCapture alerts;
    NoDialogs owner;
    com::ComPtr<client::testing::TestDictionaryInformation> information =
        client::testing::TestDictionaryInformation::Create();
    com::ComPtr<client::testing::TestTranslationEngine> engine = client::testing::TestTranslationEngine::Create();
};

TEST_F(OverwriteQuestion, NamesTheFileWithItsKindInEachInterfaceLanguage)
{
    struct Case {
        int language;
        QString text;
    };
    for (const Case& c : {Case{0, QStringLiteral("User Dictionaries[ Legal ]")},
                          Case{1, QStringLiteral("ユーザ辞書［ Legal ］")}}) {
        const StyleImporter importer(owner, engine.Get(), "English to Japanese", c.language);
        OverwriteOrNewDialog dialog(importer, kUserDictionaries, u"Legal", nullptr);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("翻訳スタイルのインポート"));
        EXPECT_EQ(dialog.GetDlgItemText(1007), c.text);
        EXPECT_TRUE(dialog.IsDlgButtonChecked(1009));
        EXPECT_FALSE(dialog.IsDlgButtonChecked(1010));
        EXPECT_FALSE(NewName(dialog).isEnabled());
        // The limit set in the fixture for this kind has reached the edit field.
        EXPECT_EQ(NewName(dialog).maxLength(), 12);
        EXPECT_TRUE(OkEnabled(dialog));
    }
}

TEST_F(OverwriteQuestion, TheNewNameChoiceEnablesOkOnlyWithANameAndOverwriteEnablesItAgain)
{
    const StyleImporter importer(owner, engine.Get(), "English to Japanese", 0);
    OverwriteOrNewDialog dialog(importer, kUserDictionaries, u"Legal", nullptr);
    ASSERT_TRUE(dialog.Create());
    Click(dialog, 1010);
    EXPECT_TRUE(NewName(dialog).isEnabled());
    // The new name is still empty at this point, so choosing it takes OK away.
    EXPECT_FALSE(OkEnabled(dialog));
    NewName(dialog).setText(QStringLiteral("legal"));
    EXPECT_TRUE(OkEnabled(dialog));
    EXPECT_EQ(NewName(dialog).text(), QStringLiteral("legal")) << "English to Japanese keeps the case";
    NewName(dialog).clear();
    EXPECT_FALSE(OkEnabled(dialog));
    Click(dialog, 1009);
    EXPECT_FALSE(NewName(dialog).isEnabled());
    // The name field was cleared above; overwriting needs no name, so OK comes back with the field
    // still empty.
    EXPECT_TRUE(OkEnabled(dialog));
    dialog.OnOK();
    EXPECT_TRUE(dialog.Overwrite());
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(OverwriteQuestion, JapaneseToEnglishNamesAreUpperCasedAsTypedAndARefusalKeepsTheDialogOpen)
{
    const StyleImporter importer(owner, engine.Get(), "Japanese to English", 0);
    OverwriteOrNewDialog dialog(importer, kUserDictionaries, u"Legal", nullptr);
    ASSERT_TRUE(dialog.Create());
    // The dialog must be visible before OnOK, or the check that a refusal keeps it open would fail
    // and the check that GOOD closes it would prove nothing.
    dialog.show();
    Click(dialog, 1010);
    NewName(dialog).setText(QStringLiteral("bad"));
    EXPECT_EQ(NewName(dialog).text(), QStringLiteral("BAD"));
    // After the text is replaced by its upper-case form the cursor stands behind the third letter,
    // so further typing goes on at the end.
    EXPECT_EQ(NewName(dialog).cursorPosition(), 3);
    dialog.OnOK();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 302);
    // BAD leads to code 5 in the fixture, and the alert shows the message kept for that code.
    EXPECT_EQ(alerts.shown[0].text, u"使えない名前");
    EXPECT_TRUE(dialog.isVisible());
    NewName(dialog).setText(QStringLiteral("good"));
    dialog.OnOK();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Overwrite());
    EXPECT_EQ(dialog.GetNewName(), u"GOOD");
}

} // namespace
} // namespace styles
