// The editor's options sheet in a registry of its own: the pages in order with their
// templates in each interface language, the defaults a fresh key gets from the pages shown,
// what leaving a page, OK and Cancel write, the English Automatic page's missing boxes, the
// informational-messages box following the warnings box, and the refresh of every open
// document's views after OK.
#include "editor/frame/AppPrefsDlg.h"

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/frame/AlertsOptionsPage.h"

#include "client/framework/PropertyPageBase.h"
#include "client/framework/test/AlertCapture.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace editor {
namespace {

using client::testing::LanguageScope;
using client::testing::TestApplicationInfo;

// Runs the options sheet modally and works it from a zero-delay timer, clicking the buttons a user
// would, then compares the stored preferences with tables of expected pages, boxes and defaults.
// Run makes the sheet itself, while RunCommand looks up the one that RunApplicationOptions shows.
// The page indexes declared here address the sheet's pages as well as the rows of the tables
// below, so their order has to match the sheet's. Stored and Store reach the preference file
// without going through the sheet. The fixture gives each test a registry of its own and starts it
// in English.
constexpr int kEditing = 0;
constexpr int kAutomatic = 1;
constexpr int kPrinting = 2;
constexpr int kAlerts = 3;
constexpr int kErrorHandling = 4;

// A control id is unique only within its page: 1101 stands for a different preference on the
// Editing, Automatic and Alerts pages, so a box is always looked up with its page index. Each
// default is 0 or 1, which lets a test store the opposite value as 1 - defaultValue.
struct Preference {
    const char* name;
    int control;
    std::int32_t defaultValue;
};

// Every preference of each page, by page index, with its box and default.
const std::vector<Preference> kPagePreferences[] = {
    {{"AllowSmartCutAndPaste", 1101, 1},
     {"AllowDragAndDropOfText", 1102, 1},
     {"ShowCoorespondingWords", 1103, 1},
     {"ShowCoorespondingSentences", 1104, 1},
     {"ScrollActiveViewToShowCurXlate", 1105, 0},
     {"EraseTagOfAddinText", 1106, 1}},
    {{"AutomaticlyBookmarkFuzzyTranslations", 1101, 1},
     {"AutomaticlyBookmarkPreEditTranslations", 1102, 1},
     {"AutomaticlyBookmarkPostEditTranslations", 1103, 1}},
    {{"ShowDelimitersWhenPrinting", 1103, 1},
     {"ShowSentenceSeparatorsWhenPrinting", 1104, 0},
     {"PrintHeaderWhenPrinting", 1105, 1},
     {"UseMarginsWhenPrinting", 1106, 1},
     {"PrintSentenceNumber", 1107, 1}},
    {{"AskBeforeAllowTranslateToOverwritePrecious", 1101, 1},
     {"AskBeforeAllowTranslateToOverwritePreciousFuzzyEd", 1102, 1},
     {"AskBeforeAllowTranslateToOverwritePreciousAltTrans", 1103, 1},
     {"FindWordNotFoundAlertNotification", 1104, 1},
     {"AskBeforeChangeSrcWhenTrgPrecious", 1105, 1},
     {"AskBeforeRecheckSentEndsOnLangPairChange", 1106, 1},
     {"FindNextUndefinedWordNotFoundAlertNotification", 1107, 1},
     {"AskBeforeAllowUnlockSentenceToSetEnd", 1108, 1},
     {"AskBeforeRemoveSentenceEndToRescan", 1109, 1}},
    {{"ShowWarningsToo", 1103, 1}, {"ShowInformationMessagesToo", 1104, 1}},
};

// Gives no value when the read fails, so a test can tell a preference that was never written from
// one stored as 0. The preference file object is made anew on each call and not kept, because a
// test may replace the whole registry between two calls.
std::optional<std::int32_t> Stored(const char* name)
{
    std::int32_t value = 0;
    if (!TranslatorAssistantPrefFile().ReadInt(name, value))
        return std::nullopt;
    return value;
}

void Store(const char* name, std::int32_t value)
{
    TranslatorAssistantPrefFile().WriteInt(name, value);
}

// The interface language of messages and of resources, as start-up sets both.
class InterfaceLanguage {
public:
    // The members are initialized in the order they are declared, and the current resource
    // language is saved before the body changes it. Scopes can therefore nest: a test's local
    // scope inside the fixture's English one puts English resources back when it ends.
    explicit InterfaceLanguage(int index) : messages_(index), savedResources_(ui::ResourceLanguage())
    {
        // Messages and resources are two separate settings. Changing only one would pair captions
        // of one language with page templates of another.
        ui::SetResourceLanguage(index);
    }
    ~InterfaceLanguage() { ui::SetResourceLanguage(savedResources_); }
    // A copy would put the saved language back a second time, possibly after another scope had
    // changed it.
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

private:
    LanguageScope messages_;
    int savedResources_;
};

class OptionsSheetTest : public ::testing::Test {
protected:
    // Runs the sheet modally; `work` runs once it shows, and should end it.
    int Run(const std::function<void(AppPrefsDlg&)>& work)
    {
        // The sheet lives only for this call. A test that has to look at its pages after the modal
        // run makes its own sheet and calls RunSheet.
        AppPrefsDlg sheet(AppPrefsCaption(), nullptr);
        return RunSheet(sheet, work);
    }
    // Runs the application's options command the same way.
    int RunCommand(const std::function<void(AppPrefsDlg&)>& work,
                   const std::function<std::vector<TranslatorAssistantDoc*>()>& documents)
    {
        // Stays false when the timer finds no sheet, so the check after the command also fails if
        // the command returned without showing one.
        bool ranToItsEnd = false;
        // The timer has to be set before the command is run, since the command does not return
        // until its sheet has ended. The sheet is made inside the command, so the callback can
        // find it only as the active modal widget; the cast gives null for any other kind of
        // widget.
        QTimer::singleShot(0, [&] {
            auto* sheet = dynamic_cast<AppPrefsDlg*>(QApplication::activeModalWidget());
            if (sheet == nullptr) {
                ADD_FAILURE() << "the command shows the sheet";
                return;
            }
            work(*sheet);
            ranToItsEnd = true;
            // A failed ASSERT in the work returns from the work alone and leaves the sheet open.
            // Cancelling it here ends the modal loop, so the test reports its failure and does not
            // hang.
            if (sheet->isVisible())
                Cancel(*sheet);
        });
        const int result = RunApplicationOptions(&mainWindow, documents);
        EXPECT_TRUE(ranToItsEnd);
        return result;
    }
    static int RunSheet(AppPrefsDlg& sheet, const std::function<void(AppPrefsDlg&)>& work)
    {
        bool ranToItsEnd = false;
        // Naming the sheet as the timer's context drops the callback if the sheet is destroyed
        // before the timer fires, so the captured reference is not used after that.
        QTimer::singleShot(0, &sheet, [&] {
            work(sheet);
            ranToItsEnd = true;
            // Also covers work that neither presses OK nor Cancel: the sheet then ends as
            // cancelled.
            if (sheet.isVisible())
                Cancel(sheet);
        });
        const int result = sheet.DoModal();
        EXPECT_TRUE(ranToItsEnd) << "nothing the test did while the sheet showed failed";
        return result;
    }

    static QAbstractButton* SheetButton(AppPrefsDlg& sheet, QDialogButtonBox::StandardButton which)
    {
        // Buttons are pressed with click(), which sends the same signals as a user's press, so a
        // test goes through the sheet's own handling of OK and Cancel. Qt ignores click() on a
        // disabled button.
        return sheet.findChild<QDialogButtonBox*>()->button(which);
    }
    static void OK(AppPrefsDlg& sheet) { SheetButton(sheet, QDialogButtonBox::Ok)->click(); }
    static void Cancel(AppPrefsDlg& sheet) { SheetButton(sheet, QDialogButtonBox::Cancel)->click(); }
    static QAbstractButton* Box(AppPrefsDlg& sheet, int page, int id)
    {
        // Null when the page has no such control or when the control is not a button. The English
        // Automatic page, for instance, gives null for 1102 and 1103. The static_cast is unchecked
        // and relies on each page being a ui::Dialog.
        return qobject_cast<QAbstractButton*>(static_cast<ui::Dialog*>(sheet.GetPage(page))->GetDlgItem(id));
    }
    static void Click(AppPrefsDlg& sheet, int page, int id)
    {
        // ASSERT_NE leaves only this helper when the box is missing: the failure is recorded, but
        // the caller goes on with its next step.
        QAbstractButton* box = Box(sheet, page, id);
        ASSERT_NE(box, nullptr) << "page " << page << " box " << id;
        box->click();
    }
    static void ShowEveryPage(AppPrefsDlg& sheet)
    {
        // Goes through the pages in index order, so the last page is the active one afterwards. A
        // test that depends on a certain page being active must select it again.
        for (int page = 0; page < sheet.GetPageCount(); ++page)
            ASSERT_TRUE(sheet.SetActivePage(page));
    }

    // Parent handed to the options command; one test checks that the sheet really gets it.
    QWidget mainWindow;
    // Emplaced afresh where a test needs a fresh key.
    std::optional<TestRegistry> registry{std::in_place};
    client::testing::AlertCapture alerts;
    TestApplicationInfo info;
    // Declared last and so destroyed first, which puts the language back while the registry and
    // the other fixture members still exist. Tests that need another language put a local scope on
    // top of this one.
    InterfaceLanguage english{client::eUILanguageEnglish};
};

// What one page should look like in one language: its caption and the exact set of button ids. A
// surplus box fails the comparison just as a missing one does.
struct PageLook {
    const char* caption;
    std::set<int> boxes;
};

struct LanguageCase {
    int language;
    const char* sheetCaption;
    // The language whose templates the pages show.
    int templates;
    PageLook pages[5];
};

// The Spanish case mixes two sources: the sheet caption is the English text, while the pages carry
// the Japanese captions and boxes. Its Automatic page therefore has three boxes, where the English
// one has only 1101.
const LanguageCase kLanguageCases[] = {
    {client::eUILanguageEnglish,
     "Settings for Quillmark Deroveravoz Ezuzezeve",
     0,
     {{"Editing", {1101, 1102, 1103, 1104, 1105, 1106}},
      {"Automatic", {1101}},
      {"Printing", {1103, 1104, 1105, 1106, 1107}},
      {"Alerts", {1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109}},
      {"Error Handling", {1103, 1104}}}},
    {client::eUILanguageJapanese,
     "対訳翻訳の環境設定",
     1,
     {{"編集処理", {1101, 1102, 1103, 1104, 1105, 1106}},
      {"自動ブックマーク", {1101, 1102, 1103}},
      {"印刷", {1103, 1104, 1105, 1106, 1107}},
      {"警告表示", {1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109}},
      {"エラー表示", {1103, 1104}}}},
    {client::eUILanguageSpanish,
     "Settings for Quillmark Deroveravoz Ezuzezeve",
     1,
     {{"編集処理", {1101, 1102, 1103, 1104, 1105, 1106}},
      {"自動ブックマーク", {1101, 1102, 1103}},
      {"印刷", {1103, 1104, 1105, 1106, 1107}},
      {"警告表示", {1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109}},
      {"エラー表示", {1103, 1104}}}},
};

// In page order, so kTemplateIds[kPrinting] is 212. The Alerts entry, 206, is not read through
// this table; that page's expected name is spelled out in the test.
const unsigned kTemplateIds[] = {210, 207, 212, 206, 211};

std::set<int> BoxesOf(const ui::Dialog& page)
{
    std::set<int> boxes;
    // The range reaches one id past each end of the expected 1101 to 1109, so a stray button at
    // 1100 or 1110 shows up as a difference. Controls that are not buttons are passed over.
    for (int id = 1100; id <= 1110; ++id) {
        if (qobject_cast<QAbstractButton*>(page.GetDlgItem(id)) != nullptr)
            boxes.insert(id);
    }
    return boxes;
}

TEST_F(OptionsSheetTest, ThePagesComeInOrderFromTheTemplatesOfTheInterfaceLanguage)
{
    for (const LanguageCase& c : kLanguageCases) {
        SCOPED_TRACE(c.language);
        InterfaceLanguage language{c.language};
        EXPECT_EQ(AppPrefsCaption().toStdString(), c.sheetCaption);
        // Made outside the modal run because the template names are read from its pages after the
        // run has ended. It is declared after the language scope, so it is also destroyed before
        // the language changes back.
        AppPrefsDlg sheet(AppPrefsCaption(), nullptr);
        RunSheet(sheet, [&](AppPrefsDlg& shown) {
            EXPECT_EQ(shown.windowTitle().toStdString(), c.sheetCaption);
            ShowEveryPage(shown);
            // Must stop the work if it fails, because the loop below indexes both the sheet's
            // pages and the five expected looks.
            ASSERT_EQ(shown.GetPageCount(), 5);
            for (int index = 0; index < 5; ++index) {
                SCOPED_TRACE(index);
                const auto* page = static_cast<const ui::Dialog*>(shown.GetPage(index));
                EXPECT_EQ(page->windowTitle().toStdString(), c.pages[index].caption);
                EXPECT_EQ(BoxesOf(*page), c.pages[index].boxes);
            }
            Cancel(shown);
        });
        // The name holds the language that was asked for, even where the page shows another
        // language's template. With a language index of 2, for example, the Alerts page would be
        // named "206+2*10000".
        const QString alertsName = QStringLiteral("206+%1*10000").arg(c.language);
        EXPECT_EQ(static_cast<const AlertsOptionsPage*>(sheet.GetPage(kAlerts))->GetTemplateName(), alertsName);
        // The Alerts page is left out because it is checked just above through its own class.
        // These casts are unchecked, so each index has to lead to a page of the class named.
        for (int index : {kEditing, kAutomatic, kPrinting, kErrorHandling}) {
            const auto* page = static_cast<const client::PropertyPageBase*>(sheet.GetPage(index));
            EXPECT_EQ(page->GetTemplateName(), QStringLiteral("%1+%2*10000").arg(kTemplateIds[index]).arg(c.language));
        }
    }
}

// A fresh key gets the defaults of every page that was shown, and only of those, whether
// the sheet then ends with OK or Cancel.
TEST_F(OptionsSheetTest, AFreshKeyGetsTheDefaultsOfThePagesShown)
{
    struct Case {
        int language;
        std::vector<int> shown;
        bool ok;
    };
    const Case cases[] = {
        {client::eUILanguageEnglish, {kEditing}, false},
        {client::eUILanguageEnglish, {kEditing, kAutomatic, kPrinting, kAlerts, kErrorHandling}, true},
        {client::eUILanguageJapanese, {kAlerts, kErrorHandling}, true},
        {client::eUILanguageJapanese, {kAutomatic, kPrinting}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "language " << c.language << " ok " << c.ok);
        // Each case needs a key without any values, or defaults written by the case before would
        // be taken for this one's.
        registry.reset();
        registry.emplace();
        InterfaceLanguage language{c.language};
        const int result = Run([&](AppPrefsDlg& sheet) {
            for (int page : c.shown)
                ASSERT_TRUE(sheet.SetActivePage(page));
            c.ok ? OK(sheet) : Cancel(sheet);
        });
        EXPECT_EQ(result, c.ok ? ui::IDOK : ui::IDCANCEL);
        const std::set<int> shown(c.shown.begin(), c.shown.end());
        for (int page = 0; page < 5; ++page) {
            // A fresh key opens the sheet on its first page.
            const bool written = shown.count(page) != 0 || page == kEditing;
            for (const Preference& preference : kPagePreferences[page]) {
                EXPECT_EQ(Stored(preference.name),
                          written ? std::optional<std::int32_t>(preference.defaultValue) : std::nullopt)
                    << preference.name;
            }
        }
    }
}

// Each page shows the stored values, writes back what the user changed when it is left or on
// OK, and Cancel keeps what leaving a page wrote; the Alerts page writes on OK only.
TEST_F(OptionsSheetTest, PagesShowTheStoredValuesAndWriteTheChangesWhenLeftOrOnOK)
{
    // Japanese, because its Automatic page has all three boxes, so every preference in the table
    // can be checked through a box.
    InterfaceLanguage japanese{client::eUILanguageJapanese};
    for (int page = 0; page < 5; ++page) {
        // Every value is set to the opposite of its default, so a page that showed defaults in
        // place of stored values would fail. A default of 1 is stored as 0 and its box must be
        // unchecked, and the other way round.
        for (const Preference& preference : kPagePreferences[page])
            Store(preference.name, 1 - preference.defaultValue);
    }
    Run([](AppPrefsDlg& sheet) {
        ShowEveryPage(sheet);
        for (int page = 0; page < 5; ++page) {
            for (const Preference& preference : kPagePreferences[page]) {
                SCOPED_TRACE(preference.name);
                ASSERT_NE(Box(sheet, page, preference.control), nullptr);
                EXPECT_EQ(Box(sheet, page, preference.control)->isChecked(), preference.defaultValue == 0);
            }
        }
        ASSERT_TRUE(sheet.SetActivePage(kPrinting));
        // The header value is stored as 0, so this click checks the box. Moving on to the Alerts
        // page below then writes 1, which the later Cancel does not take back.
        Click(sheet, kPrinting, 1105);
        // Clicked while Printing is the active page; the box can be reached because every page has
        // been shown already. Alerts is then shown and left again before Cancel, and the stored
        // value must still be 0 after that.
        Click(sheet, kAlerts, 1108);
        ASSERT_TRUE(sheet.SetActivePage(kAlerts));
        ASSERT_TRUE(sheet.SetActivePage(kEditing));
        Cancel(sheet);
    });
    EXPECT_EQ(Stored("PrintHeaderWhenPrinting"), 1) << "written when the page was left";
    EXPECT_EQ(Stored("AskBeforeAllowUnlockSentenceToSetEnd"), 0) << "the Alerts page writes on OK only";

    Run([](AppPrefsDlg& sheet) {
        // A new sheet opens on Editing, so this box can be clicked at once. Its stored value goes
        // from 1 to 0, while the two Alerts boxes below go from 0 to 1.
        Click(sheet, kEditing, 1105);
        ASSERT_TRUE(sheet.SetActivePage(kAlerts));
        Click(sheet, kAlerts, 1108);
        Click(sheet, kAlerts, 1101);
        OK(sheet);
    });
    EXPECT_EQ(Stored("ScrollActiveViewToShowCurXlate"), 0);
    EXPECT_EQ(Stored("AskBeforeAllowUnlockSentenceToSetEnd"), 1);
    EXPECT_EQ(Stored("AskBeforeAllowTranslateToOverwritePrecious"), 1);
    EXPECT_EQ(Stored("AllowSmartCutAndPaste"), 0) << "an unchanged box keeps its value";
    // Still the value from the first run, as this run never shows the Printing page.
    EXPECT_EQ(Stored("PrintHeaderWhenPrinting"), 1);
}

TEST_F(OptionsSheetTest, APageShownAgainShowsWhatWasStoredMeanwhile)
{
    Run([](AppPrefsDlg& sheet) {
        EXPECT_TRUE(Box(sheet, kEditing, 1103)->isChecked());
        ASSERT_TRUE(sheet.SetActivePage(kPrinting));
        // Stored only after Editing has been left, so the box can pick up the 0 only by the page
        // reading its values again when it is shown. On the fresh key the box started out checked,
        // from the default of 1.
        Store("ShowCoorespondingWords", 0);
        ASSERT_TRUE(sheet.SetActivePage(kEditing));
        EXPECT_FALSE(Box(sheet, kEditing, 1103)->isChecked());
        Cancel(sheet);
    });
    EXPECT_EQ(Stored("ShowCoorespondingWords"), 0);
}

// The English template holds only the fuzzy box, so the pre-edit and post-edit values keep
// what was stored; the Japanese template holds all three.
TEST_F(OptionsSheetTest, TheEnglishAutomaticPageLeavesThePreEditAndPostEditValuesAlone)
{
    struct Case {
        int language;
        std::int32_t preEdit;
        std::int32_t postEdit;
    };
    // The two English cases catch different mistakes. Writing a missing box as unchecked would
    // turn the post-edit value of 1 into 0, and writing the default would turn the stored pre-edit
    // 0 into 1. In the Japanese case both values start at 0 and are clicked to 1.
    const Case cases[] = {
        {client::eUILanguageEnglish, 0, 0},
        {client::eUILanguageEnglish, 0, 1},
        {client::eUILanguageJapanese, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // All three values are stored anew for each case, because the cases share one registry and
        // each run changes the fuzzy value to 0.
        Store("AutomaticlyBookmarkFuzzyTranslations", 1);
        Store("AutomaticlyBookmarkPreEditTranslations", 0);
        Store("AutomaticlyBookmarkPostEditTranslations", c.language == client::eUILanguageEnglish ? c.postEdit : 0);
        InterfaceLanguage language{c.language};
        EXPECT_EQ(Run([&](AppPrefsDlg& sheet) {
                      ASSERT_TRUE(sheet.SetActivePage(kAutomatic));
                      Click(sheet, kAutomatic, 1101);
                      if (c.language == client::eUILanguageJapanese) {
                          Click(sheet, kAutomatic, 1102);
                          Click(sheet, kAutomatic, 1103);
                      }
                      OK(sheet);
                  }),
                  ui::IDOK);
        EXPECT_EQ(Stored("AutomaticlyBookmarkFuzzyTranslations"), 0);
        EXPECT_EQ(Stored("AutomaticlyBookmarkPreEditTranslations"), c.preEdit);
        EXPECT_EQ(Stored("AutomaticlyBookmarkPostEditTranslations"), c.postEdit);
    }
}

// The informational-messages box is enabled only while the warnings box is checked, and
// keeps its state (and stored value) while disabled.
TEST_F(OptionsSheetTest, TheInformationBoxFollowsTheWarningsBox)
{
    struct Case {
        std::int32_t warnings;
        std::int32_t information;
        bool enabledAtFirst;
        std::int32_t warningsAfterClick;
    };
    // The stored information value must come through unchanged in every case. In {0, 1} the box
    // starts disabled but checked, and in {1, 1} it ends disabled and still has to be stored as 1.
    const Case cases[] = {
        {1, 1, true, 0},
        {1, 0, true, 0},
        {0, 1, false, 1},
        {0, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.warnings << " " << c.information);
        Store("ShowWarningsToo", c.warnings);
        Store("ShowInformationMessagesToo", c.information);
        Run([&](AppPrefsDlg& sheet) {
            ASSERT_TRUE(sheet.SetActivePage(kErrorHandling));
            QAbstractButton* information = Box(sheet, kErrorHandling, 1104);
            EXPECT_EQ(information->isEnabled(), c.enabledAtFirst);
            EXPECT_EQ(information->isChecked(), c.information == 1);
            // Three clicks in all. The first two show that enabling works in both directions, and
            // the third leaves the warnings box opposite to where it began, so OK has a change to
            // write: stored 1 goes to 0, 1 and 0 again.
            Click(sheet, kErrorHandling, 1103);
            EXPECT_EQ(information->isEnabled(), !c.enabledAtFirst);
            EXPECT_EQ(information->isChecked(), c.information == 1);
            Click(sheet, kErrorHandling, 1103);
            EXPECT_EQ(information->isEnabled(), c.enabledAtFirst);
            Click(sheet, kErrorHandling, 1103);
            OK(sheet);
        });
        EXPECT_EQ(Stored("ShowWarningsToo"), c.warningsAfterClick);
        EXPECT_EQ(Stored("ShowInformationMessagesToo"), c.information);
    }
}

// The options command refreshes the views of every document open when the sheet ends with
// OK, a document opened while it showed included, and none after Cancel.
TEST_F(OptionsSheetTest, OKRefreshesTheViewsOfEveryOpenDocument)
{
    std::map<TranslatorAssistantDoc*, int> refreshed;
    // The hook refers to the local map, and the hooks outlive this test, so they are cleared at
    // its end.
    GetDocumentHooks().refreshAllViews = [&](TranslatorAssistantDoc& document) { ++refreshed[&document]; };
    std::vector<std::unique_ptr<TranslatorAssistantDoc>> documents;
    documents.push_back(std::make_unique<TranslatorAssistantDoc>());
    documents.push_back(std::make_unique<TranslatorAssistantDoc>());
    // Builds the list from the vector on every call. The command is given this function and not a
    // finished list, so it can see a document added while the sheet is open.
    const auto openDocuments = [&] {
        std::vector<TranslatorAssistantDoc*> open;
        for (const auto& document : documents)
            open.push_back(document.get());
        return open;
    };
    // Run first, while the map is empty, so that any refresh caused by Cancel is seen on its own.
    EXPECT_EQ(RunCommand([](AppPrefsDlg& sheet) { Cancel(sheet); }, openDocuments), ui::IDCANCEL);
    EXPECT_TRUE(refreshed.empty());

    EXPECT_EQ(RunCommand(
                  [&](AppPrefsDlg& sheet) {
                      EXPECT_EQ(sheet.windowTitle(), AppPrefsCaption());
                      EXPECT_EQ(sheet.parentWidget(), &mainWindow);
                      EXPECT_EQ(sheet.GetIconId(), 128u);
                      // Opened before OK is pressed. Adding it may move the vector's elements, but
                      // the documents stay at their addresses, so the pointers used as map keys
                      // remain valid.
                      documents.push_back(std::make_unique<TranslatorAssistantDoc>());
                      OK(sheet);
                  },
                  openDocuments),
              ui::IDOK);
    // A count of exactly 1 for each document also rules out refreshing one twice, and the
    // comparison fails if any other document was refreshed.
    EXPECT_EQ(refreshed, (std::map<TranslatorAssistantDoc*, int>{
                             {documents[0].get(), 1}, {documents[1].get(), 1}, {documents[2].get(), 1}}));
    EXPECT_TRUE(alerts.shown.empty());
    documents.clear();
    GetDocumentHooks() = {};
}

} // namespace
} // namespace editor
