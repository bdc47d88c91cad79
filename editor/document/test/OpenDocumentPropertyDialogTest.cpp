// The document property dialog driven as a window (offscreen): the lists offered or hidden
// by the caller's choices, the code pages by number, the pair and style choosers working on
// the dialog's own copy, the keyboard and the buttons, the Japanese interface, and an engine
// locator that cannot be reached.
#include "editor/document/OpenDocumentPropertyDialog.h"

#include "client/engine/widgets/EngineChooserButton.h"
#include "client/engine/widgets/OptionChooserButton.h"
#include "client/engine/widgets/test/ChooserTestSupport.h"
#include "common/prefs/DisplayNames.h"
#include "common/prefs/UILanguage.h"
#include "platform/com/Activation.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace editor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr const char* kEnJa = "English to Japanese";
constexpr const char* kJaEn = "Japanese to English";

// The dialog with the code pages the test says are installed.
class DialogWithCodePages : public OpenDocumentPropertyDialog {
public:
    // The installed list is stored after the base constructor has finished, and a virtual call
    // made in that constructor would not reach the override below. The list takes effect because
    // the dialog asks for it later than its construction.
    DialogWithCodePages(std::vector<std::string> installed, std::filesystem::path path, std::string pair,
                        std::string style, int fileType, int codePageChoice)
        : OpenDocumentPropertyDialog(std::move(path), std::move(pair), std::move(style), fileType, codePageChoice),
          installed_(std::move(installed))
    {
    }

protected:
    std::vector<std::string> InstalledCodePages() const override { return installed_; }

private:
    std::vector<std::string> installed_;
};

QStringList Items(const QComboBox& list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i);
    return items;
}

// Gives null when the id has no control or its control is not a combo box, so it is meant for the
// ids of the two lists.
QComboBox* List(const ui::Dialog& dialog, int id)
{
    return qobject_cast<QComboBox*>(dialog.GetDlgItem(id));
}

// A key pressed and let go on the widget, as the keyboard delivers it.
void KeyClick(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers at once and returns after the widget has handled the key, so a test can
    // check the effect on its next line without running an event loop.
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Clicks as a user would, so the dialog's own handling runs. The ids 1 and 2 used below are OK and
// Cancel, and the dialog's result is then the same number. A missing button ends this helper but
// not the test that called it.
void Press(const ui::Dialog& dialog, int id)
{
    auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// Two pairs offered by a locator in this process, each engine with two styles stored.
class PropertyDialogTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the surroundings already stand when the styles
    // are written. Each key holds the full name of a pair and has to match the constants above for
    // the engine of that pair to find its styles. The empty first entry is the default style.
    PropertyDialogTest()
    {
        client::testing::WriteStoredStyles("Engine English to Japanese 1", {"", "Formal"});
        client::testing::WriteStoredStyles("Engine Japanese to English 1", {"", "Casual"});
    }
    // The interface language is a global that some tests change. Putting English back here keeps
    // it from leaking into the tests that run after them, also when a test stops early.
    ~PropertyDialogTest() override { client::UILanguageIndex = client::eUILanguageEnglish; }

    client::testing::ChooserSurroundings surroundings{
        client::testing::ChooserSurroundings::EnginesForPairs({kEnJa, kJaEn})};
};

TEST_F(PropertyDialogTest, TheCallersChoicesOfferOrHideTheLists)
{
    struct Case {
        const char* file;
        int fileType;
        int codePage;
        bool listsShown;
        QString shownType;
        int typeAfter;
        int codePageAfter;
    };
    // The third row starts one past the end of both lists: type 2 where the indexes are 0 and 1,
    // and code page 4 where "Auto" and three pages give 0 to 3. Both fall back to 0. The last row
    // asks for neither list, and both choices then read -1.
    const Case cases[] = {
        {"notes.txt", kFileTypeText, kCodePageAuto, true, "Text", 0, 0},
        {"page.htm", kFileTypeHTML, kCodePageAuto, true, "HTML", 1, 0},
        {"beyond.txt", 2, 4, true, "Text", 0, 0},
        {"report.doc", kFileTypeNotOffered, kCodePageNotOffered, false, "", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        DialogWithCodePages dialog({"932", "1252", "437"}, c.file, kEnJa, "", c.fileType, c.codePage);
        ASSERT_TRUE(dialog.Create());
        // Qt counts a widget as visible when its parents are shown too, so this also depends on
        // Create having shown the dialog.
        for (const int id : {kFileTypeLabel, kFileTypeList, kCodePageLabel, kCodePageList})
            EXPECT_EQ(dialog.GetDlgItem(id)->isVisible(), c.listsShown) << id;
        if (c.listsShown) {
            EXPECT_EQ(List(dialog, kFileTypeList)->currentText(), c.shownType);
            EXPECT_EQ(List(dialog, kCodePageList)->currentText(), "Auto");
        }
        EXPECT_EQ(dialog.GetFileType(), c.typeAfter);
        EXPECT_EQ(dialog.GetCodePageChoice(), c.codePageAfter);
        // The number is 0 both for "Auto" and for a hidden list. A caller who must tell these
        // apart needs GetCodePageChoice, which gives 0 for the first and -1 for the second.
        EXPECT_EQ(dialog.GetCodePage(), 0);
        EXPECT_EQ(dialog.GetDlgItemText(kPathLabel), c.file);
    }
}

TEST_F(PropertyDialogTest, CodePagesAreListedByNumberAndTheChoiceGivesItsNumber)
{
    DialogWithCodePages dialog({"932", "1252", "437"}, "notes.txt", kEnJa, "", kFileTypeText, kCodePageAuto);
    ASSERT_TRUE(dialog.Create());
    QComboBox* list = List(dialog, kCodePageList);
    // The pages were handed over as 932, 1252, 437 and have to come out by number after "Auto".
    // Sorted as text, 1252 would come first. The expected texts come from the same display-name
    // function, so this checks the order and not the wording.
    EXPECT_EQ(Items(*list), QStringList({"Auto", QString::fromStdU16String(client::CodePageDisplayName("437")),
                                         QString::fromStdU16String(client::CodePageDisplayName("932")),
                                         QString::fromStdU16String(client::CodePageDisplayName("1252"))}));
    list->setFocus();
    KeyClick(list, Qt::Key_Down);
    KeyClick(list, Qt::Key_Down);
    // Two steps down from "Auto" pass 437 and stop on 932. Choice 0 is "Auto", so choice n stands
    // for entry n - 1 of the sorted pages: choice 2 is entry 1, which is 932.
    EXPECT_EQ(dialog.GetCodePageChoice(), 2);
    EXPECT_EQ(dialog.GetCodePage(), 932);
    Press(dialog, 1);
    EXPECT_EQ(dialog.result(), 1);
    // The choice must still be readable after OK has closed the dialog, because callers ask for it
    // only then.
    EXPECT_EQ(dialog.GetCodePage(), 932);
}

TEST_F(PropertyDialogTest, SortingByNumberNotByText)
{
    // As text the order would be 037, 1252, 437, 50220, 65001, 932. "037" sorts as 37 but keeps
    // its leading zero, so the strings themselves are not rewritten.
    EXPECT_THAT(SortCodePagesByNumber({"1252", "037", "932", "65001", "437", "50220"}),
                ElementsAre("037", "437", "932", "1252", "50220", "65001"));
    EXPECT_THAT(SortCodePagesByNumber({}), IsEmpty());
}

TEST_F(PropertyDialogTest, TheMachinesInstalledCodePagesAreOffered)
{
    // Uses the dialog class itself and not the subclass above, so the pages come from the machine
    // the test runs on. Just the presence of 932 and the order are fixed; the rest may differ
    // between machines.
    OpenDocumentPropertyDialog dialog("notes.txt", kEnJa, "", kFileTypeText, kCodePageAuto);
    ASSERT_TRUE(dialog.Create());
    const std::vector<std::string> offered = dialog.CodePages();
    EXPECT_THAT(offered, ::testing::Contains("932"));
    EXPECT_TRUE(std::is_sorted(offered.begin(), offered.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a) < std::stoi(b);
    }));
    // One more than the pages offered, for the "Auto" entry in front of them.
    EXPECT_EQ(List(dialog, kCodePageList)->count(), static_cast<int>(offered.size()) + 1);
}

TEST_F(PropertyDialogTest, AnotherPairResetsTheStyleToTheChoosersFirstAndOnlyTheDialogChanges)
{
    OpenDocumentPropertyDialog dialog("notes.txt", kEnJa, "Formal", kFileTypeText, kCodePageAuto);
    ASSERT_TRUE(dialog.Create());
    client::EngineChooserButton* pairs = dialog.PairChooser();
    client::OptionChooserButton* styles = dialog.StyleChooser();
    ASSERT_NE(pairs, nullptr);
    ASSERT_NE(styles, nullptr);
    // The order in which the locator offers the pairs is left open, which is why the index of the
    // other pair is searched for below and not written as a number.
    EXPECT_THAT(pairs->Pairs(), UnorderedElementsAre(kEnJa, kJaEn));
    EXPECT_EQ(pairs->Current(), kEnJa);
    EXPECT_THAT(styles->Names(), ElementsAre("", "Formal"));
    EXPECT_EQ(styles->GetCurrentOption(), "Formal");

    // The iterators come from separate calls of Pairs, so this relies on each call returning a
    // reference to the same list and not a copy.
    const auto jaEn = std::find(pairs->Pairs().begin(), pairs->Pairs().end(), kJaEn) - pairs->Pairs().begin();
    pairs->ChooseIndex(static_cast<int>(jaEn));
    EXPECT_EQ(dialog.GetLanguagePair(), kJaEn);
    // "Formal" belongs to the engine of the old pair, so it cannot be carried over. Changing the
    // pair sets the style to the empty default and makes the style chooser load the names of the
    // new engine.
    EXPECT_EQ(dialog.GetStyle(), "");
    EXPECT_THAT(styles->Names(), ElementsAre("", "Casual")) << "the styles of the new pair's engine";
    EXPECT_EQ(styles->GetCurrentOption(), "");

    // Index 1 of the new names, which are the empty default and "Casual".
    styles->ChooseOption(1);
    EXPECT_EQ(dialog.GetStyle(), "Casual");
    // Choosing the pair that is already current must stop before the reset, or the user's "Casual"
    // would be lost here.
    dialog.SetCurrentLanguagePair(kJaEn);
    EXPECT_EQ(dialog.GetStyle(), "Casual") << "the same pair again changes nothing";
    Press(dialog, 2);
    EXPECT_EQ(dialog.result(), 2);
}

TEST_F(PropertyDialogTest, TheDialogOwnsItsStyleOnlyForItsPairAndOffersNoPreferences)
{
    // Create is not called in this test: the style and pair calls work on the values the dialog
    // holds, before a window exists.
    OpenDocumentPropertyDialog dialog("notes.txt", kEnJa, "Formal", kFileTypeText, kCodePageAuto);
    EXPECT_EQ(dialog.GetCurrentOptionName(kEnJa), "Formal");
    // For a pair other than the dialog's own the answer is the empty default, not the style it
    // holds.
    EXPECT_EQ(dialog.GetCurrentOptionName(kJaEn), "");
    dialog.SetCurrentOptionName(kJaEn, "Casual");
    EXPECT_EQ(dialog.GetStyle(), "Formal") << "a style of another pair is not the dialog's";
    dialog.SetCurrentOptionName(kEnJa, "");
    EXPECT_EQ(dialog.GetStyle(), "");
    EXPECT_EQ(dialog.GetLanguagePairState("English", "Japanese"), 2);
    const client::TranslationEngineSpecificationRef spec;
    EXPECT_FALSE(dialog.GetOptionPreferences("Formal", spec));
    EXPECT_FALSE(dialog.EditOptionPreferences("Formal", spec, nullptr, &dialog));
}

TEST_F(PropertyDialogTest, TheKeyboardChoosesHTMLAndReturnAccepts)
{
    OpenDocumentPropertyDialog dialog("notes.txt", kEnJa, "", kFileTypeText, kCodePageAuto);
    ASSERT_TRUE(dialog.Create());
    QComboBox* types = List(dialog, kFileTypeList);
    EXPECT_THAT(Items(*types), ElementsAre("Text", "HTML"));
    types->setFocus();
    KeyClick(types, Qt::Key_Down);
    // The key goes to the list, not to the OK button. It accepts the dialog because the closed
    // list leaves Return to its parent, which presses the default button. The release that follows
    // comes after the dialog has ended but while the object still exists.
    KeyClick(types, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), 1) << "Return presses OK";
    EXPECT_EQ(dialog.GetFileType(), kFileTypeHTML);
    EXPECT_EQ(dialog.GetCodePage(), 0);
}

// The runner the document opens files through: the dialog shown modal, HTML chosen with the
// keyboard and Return pressed gives the type back with the pair and style unchanged; Escape
// cancels and changes nothing.
TEST_F(PropertyDialogTest, TheRunnerShowsTheDialogModalAndGivesBackWhatWasChosen)
{
    struct Case {
        Qt::Key last;
        bool accepted;
        int fileType;
    };
    // The Escape row also moves the list to HTML before it cancels. The file type staying at Text
    // therefore proves that a choice already made is dropped, not merely that none was made.
    for (const Case& c : {Case{Qt::Key_Return, true, kFileTypeHTML}, Case{Qt::Key_Escape, false, kFileTypeText}}) {
        SCOPED_TRACE(c.accepted ? "Return" : "Escape");
        // The runner blocks until the dialog closes, so the keys are queued beforehand and sent
        // from the dialog's own event loop. Capturing by reference is fine because the loop
        // variable outlives that blocking call.
        QTimer::singleShot(0, [&] {
            auto* shown = dynamic_cast<OpenDocumentPropertyDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr) << "no modal dialog";
            QComboBox* types = List(*shown, kFileTypeList);
            types->setFocus();
            KeyClick(types, Qt::Key_Down);
            KeyClick(types, c.last);
        });
        std::string pair = kEnJa;
        std::string style = "Formal";
        int fileType = kFileTypeText;
        // A start value the dialog would not give here: the automatic code page is 0, so 7 after
        // Escape means the variable was left alone, while 0 after Return means it was written.
        std::uint32_t codePage = 7;
        EXPECT_EQ(RunOpenDocumentPropertyDialog("notes.txt", pair, style, fileType, kCodePageAuto, codePage), c.accepted);
        EXPECT_EQ(pair, kEnJa);
        EXPECT_EQ(style, "Formal");
        EXPECT_EQ(fileType, c.fileType);
        EXPECT_EQ(codePage, c.accepted ? 0u : 7u);
    }
}

TEST_F(PropertyDialogTest, ALongPathIsFittedToItsLabel)
{
    // 421 characters in all: 11 in front, 400 in the long folder name and 10 at the end.
    const std::string path = "/home/user/" + std::string(400, 'd') + "/notes.txt";
    OpenDocumentPropertyDialog dialog(path, kEnJa, "", kFileTypeText, kCodePageAuto);
    ASSERT_TRUE(dialog.Create());
    auto* label = qobject_cast<QLabel*>(dialog.GetDlgItem(kPathLabel));
    ASSERT_NE(label, nullptr);
    const QString shown = label->text();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_LT(shown.size(), static_cast<qsizetype>(path.size()));
    // Measured in pixels with the label's own font, since fewer characters alone would not show
    // that the text fits without being clipped.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->width());
}

TEST_F(PropertyDialogTest, TheJapaneseInterfaceHasItsOwnTexts)
{
    // Set before the dialog is made, so the texts are taken in this language from the start. The
    // fixture's destructor puts English back.
    client::UILanguageIndex = client::eUILanguageJapanese;
    OpenDocumentPropertyDialog dialog("notes.txt", kEnJa, "", kFileTypeText, kCodePageAuto);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), "文書プロパティの選択");
    EXPECT_THAT(Items(*List(dialog, kFileTypeList)), ::testing::Contains(QString("テキスト")));
    EXPECT_EQ(List(dialog, kCodePageList)->itemText(0), "自動認識");
    EXPECT_EQ(dialog.GetDlgItemText(2), "キャンセル");
    EXPECT_EQ(dialog.GetDlgItemText(kFileTypeLabel), "ファイルタイプ：");
}

TEST_F(PropertyDialogTest, AnInterfaceLanguageWithoutTemplatesGetsTheEnglishOne)
{
    // An index that is neither English nor Japanese. The dialog must still be created, with the
    // English title and labels.
    client::UILanguageIndex = 2;
    OpenDocumentPropertyDialog dialog("notes.txt", kEnJa, "", kFileTypeText, kCodePageAuto);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), "Document Property");
    EXPECT_EQ(dialog.GetDlgItemText(kCodePageLabel), "File Code Page:");
}

// The object layer and a registry without any locator.
class PropertyDialogWithoutLocator : public ::testing::Test {
protected:
    // S_OK and not merely success: S_FALSE would mean that the thread was initialised already, by
    // something left over from another test. The registry is a member, so it exists before this
    // runs and is destroyed after TearDown.
    void SetUp() override { ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK); }
    void TearDown() override { CoUninitialize(); }

    TestRegistry registry;
};

TEST_F(PropertyDialogWithoutLocator, TheChoosersStayEmptyAndCancelStillWorks)
{
    OpenDocumentPropertyDialog dialog("notes.txt", kEnJa, "Formal", kFileTypeText, kCodePageAuto);
    ASSERT_TRUE(dialog.Create());
    // Both chooser buttons have to exist even with nothing to offer. Only their lists are empty,
    // so callers need not treat the missing locator as a dialog without choosers.
    ASSERT_NE(dialog.PairChooser(), nullptr);
    ASSERT_NE(dialog.StyleChooser(), nullptr);
    EXPECT_THAT(dialog.PairChooser()->Pairs(), IsEmpty());
    EXPECT_THAT(dialog.StyleChooser()->Names(), IsEmpty());
    EXPECT_EQ(dialog.StyleChooser()->GetCurrentOption(), "Formal") << "the button shows the dialog's style";
    EXPECT_EQ(dialog.StyleChooser()->FittedText(), "Formal");
    // The pair is taken although no locator can confirm it, and the style is reset just as with a
    // working locator, so no style of the old pair stays behind.
    dialog.SetCurrentLanguagePair(kJaEn);
    EXPECT_EQ(dialog.GetLanguagePair(), kJaEn);
    EXPECT_EQ(dialog.GetStyle(), "") << "without styles to show the default style stands";
    Press(dialog, 2);
    EXPECT_EQ(dialog.result(), 2);
}

} // namespace
} // namespace editor
