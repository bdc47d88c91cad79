// The dialog for a new style: its caption after the pair, the name field and its OK button,
// the owner's check of the typed name, and the style it starts from.
#include "client/engine/widgets/NewOptionStyleDlg.h"
#include "client/engine/widgets/OptionChooserButton.h"

#include "ChooserTestSupport.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace client {
namespace {

using testing::AlertCapture;
using testing::LanguageScope;

// Refuses "Formal" and takes any other name upper-cased, so that the stored form is seen to
// be the owner's.
class CheckingOwner : public NewOptionStyleDlg::Owner {
public:
    // Each name that gets here is noted first, refused ones included, so `asked` shows exactly
    // when the dialog consults its owner. A refusal fills `message` and leaves `name` alone; an
    // acceptance does the reverse.
    bool ValidateStyleName(std::u16string_view typed, std::string& name, std::u16string& message) override
    {
        asked.emplace_back(typed);
        if (typed == u"Formal") {
            message = u"This style is already exists.";
            return false;
        }
        // The loop appends, so whatever the caller's string held has to go first. "legal" then
        // gives "LEGAL".
        name.clear();
        for (const char16_t c : typed)
            name += static_cast<char>(c >= u'a' && c <= u'z' ? c - 32 : c);
        return true;
    }

    std::vector<std::u16string> asked;
};

class NewStyleDialog : public testing::StyledEngineTest {
protected:
    // The tests rely on these names: "Polite" is the style a dialog starts from, and "Formal" is
    // both a style to choose and the name that the checker refuses.
    NewStyleDialog() : StyledEngineTest({"", "Formal", "Polite"}) {}

    // Dereferences without a check, so the dialog must have been created before this is called.
    static QLineEdit& NameField(NewOptionStyleDlg& dialog) { return *qobject_cast<QLineEdit*>(dialog.GetDlgItem(1110)); }

    // The dialogs hold on to this owner and are locals of the tests, so they are gone before the
    // fixture's members are destroyed.
    CheckingOwner checker;
    AlertCapture alerts;
};

TEST(PairShortFormTest, TheFirstLettersOfThePair)
{
    // The short form ends in a blank so that a caption can follow directly: "E to J " and "New
    // Style" give "E to J New Style".
    EXPECT_EQ(PairShortForm("English to Japanese"), "E to J ");
    EXPECT_EQ(PairShortForm("Japanese to English"), "J to E ");
    // A pair that lacks its second language has no short form at all, not half of one.
    EXPECT_EQ(PairShortForm("English"), "");
    EXPECT_EQ(PairShortForm("English to "), "");
    EXPECT_EQ(PairShortForm(""), "");
}

TEST_F(NewStyleDialog, TheCaptionFollowsThePairInTheInterfaceLanguage)
{
    struct Case {
        int language;
        const char* pair;
        QString caption;
        QString cancel;
    };
    const Case cases[] = {
        {0, "English to Japanese", QStringLiteral("E to J New Style"), QStringLiteral("Cancel")},
        {1, "English to Japanese", QStringLiteral("E to J 新規スタイル"), QStringLiteral("キャンセル")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        // Set before the dialog is built, since the caption and the button texts are expected in
        // this language.
        LanguageScope language(c.language);
        NewOptionStyleDlg dialog(checker, c.pair, "", nullptr);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.windowTitle(), c.caption);
        EXPECT_EQ(dialog.GetDlgItemText(ui::IDCANCEL), c.cancel);
    }
}

TEST_F(NewStyleDialog, OkTakesOnlyANameTheOwnerAccepts)
{
    NewOptionStyleDlg dialog(checker, "English to Japanese", "", nullptr);
    ASSERT_TRUE(dialog.Create());
    QLineEdit& field = NameField(dialog);
    auto* ok = qobject_cast<QPushButton*>(dialog.GetDlgItem(ui::IDOK));
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isEnabled()) << "nothing typed yet";
    // Bypasses the disabled button, to show that OnOK itself stops at an empty name before asking
    // the owner.
    dialog.OnOK();
    EXPECT_TRUE(checker.asked.empty()) << "an empty name is not even checked";

    // Forty characters are typed and the last eight are dropped.
    QTest::keyClicks(&field, QString(40, u'x'));
    EXPECT_EQ(field.text().size(), 32) << "a name takes at most 32 characters";
    field.setText(QStringLiteral("Formal"));
    EXPECT_TRUE(ok->isEnabled());
    // The refusal takes the whole path: the owner's message becomes the text of alert 302, the
    // dialog stays open and NewName stays empty, so another name can be tried in the same dialog.
    ok->click();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 302);
    EXPECT_EQ(alerts.shown[0].text, u"This style is already exists.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.NewName(), "");

    field.setText(QStringLiteral("legal"));
    ok->click();
    EXPECT_EQ(dialog.result(), ui::IDOK);
    EXPECT_EQ(dialog.NewName(), "LEGAL") << "the owner's form of the name";
    // Two entries, one for each click with a name; the empty attempt at the start left none.
    EXPECT_EQ(checker.asked, (std::vector<std::u16string>{u"Formal", u"legal"}));
    // Still the one alert of the refusal: an accepted name raises none.
    EXPECT_EQ(alerts.shown.size(), 1u);
}

TEST_F(NewStyleDialog, TheGivenStyleIsOfferedFirstAndAnotherCanBeChosen)
{
    NewOptionStyleDlg dialog(checker, "English to Japanese", "Polite", nullptr);
    ASSERT_TRUE(dialog.Create());
    ASSERT_NE(dialog.Chooser(), nullptr);
    EXPECT_EQ(dialog.Chooser()->GetCurrentOption(), "Polite");
    EXPECT_EQ(dialog.OriginalStyle(), "Polite");
    const std::vector<std::string>& names = dialog.Chooser()->Names();
    const auto formal = std::find(names.begin(), names.end(), "Formal");
    ASSERT_NE(formal, names.end());
    // The chooser takes a position in Names(), so the distance from the start is passed; a name in
    // second place gives 1.
    dialog.Chooser()->ChooseOption(static_cast<int>(formal - names.begin()));
    EXPECT_EQ(dialog.OriginalStyle(), "Formal");
    EXPECT_EQ(dialog.GetCurrentOptionName("Japanese to English"), "") << "the dialog serves its own pair only";
}

} // namespace
} // namespace client
