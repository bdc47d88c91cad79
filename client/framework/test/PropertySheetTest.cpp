/*
 * Drives property sheets through their real modal loop and compares the steps their pages take
 * with expected sequences. A callback queued before the loop starts acts on the shown sheet, then
 * clicks a button that ends it. Pages append to one log owned by the fixture, which also keeps
 * plain pointers to pages that the sheet owns. Preferences go to the fixture's test registry, so a
 * sheet opened later in a test finds what an earlier one stored there. The placement of the sheet
 * is checked twice, as plain rectangle arithmetic and on a shown window.
 */
#include "client/framework/PropertyPageBase.h"
#include "client/framework/PropertySheetBase.h"
#include "common/prefs/PrefFile.h"

#include "AlertCapture.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace client {
namespace {

using testing::LanguageScope;
using testing::ProgramTemplates;
using testing::TestApplicationInfo;

// All three templates below use this id; a page looks it up among its own controls, so the pages
// do not collide.
constexpr int kCheckBox = 1000;

// Three pages of 9 by 9 dialog units with one check box each.
constexpr std::string_view kPages =
    R"(<dialog id="500" caption="First" width="90" height="40"><check id="1000" text="A" x="4" y="4" width="60" height="10"/></dialog>)"
    R"(<dialog id="501" caption="Second" width="90" height="40"><check id="1000" text="B" x="4" y="4" width="60" height="10"/></dialog>)"
    R"(<dialog id="502" caption="Third" width="90" height="40"><check id="1000" text="C" x="4" y="4" width="60" height="10"/></dialog>)";

// A page that writes each step it takes into a shared log.
class LoggingPage : public PropertyPageBase {
public:
    // The template id is 500 plus the number, so 0 to 2 select the templates above. The log is
    // held by reference and has to outlive the page.
    LoggingPage(int number, std::vector<std::string>& log, bool reloadAndSave = false)
        : PropertyPageBase(500 + number), number_(number), log_(log)
    {
        SetReloadAndSave(reloadAndSave);
    }

    // The answer is read from `valid` at the moment of the call, so a test can change it while the
    // sheet is open. A refused validation is logged too.
    bool ValidatePage() override
    {
        Log("validate");
        return valid;
    }
    void LoadFromPreferences() override { Log("load"); }
    void SaveToPreferences() override { Log("save"); }
    void UpdateControls() override { Log("update"); }

    bool valid = true;

private:
    // A step and the page number make one entry, as "load" and 0 give "load0".
    void Log(const char* step) { log_.push_back(step + std::to_string(number_)); }

    int number_;
    std::vector<std::string>& log_;
};

class PropertySheetTest : public ::testing::Test {
protected:
    // Runs the sheet modally; `work` runs once it shows, and ends it.
    int Run(PropertySheetBase& sheet, const std::function<void()>& work)
    {
        // The timer has to be queued before DoModal, which blocks until the sheet ends; it then
        // fires inside the modal loop. Work that clicks no closing button would leave DoModal
        // waiting.
        QTimer::singleShot(0, &sheet, work);
        return sheet.DoModal();
    }

    static QPushButton* Button(PropertySheetBase& sheet, QDialogButtonBox::StandardButton which)
    {
        return sheet.findChild<QDialogButtonBox*>()->button(which);
    }

    // A sheet of the three logging pages, the second reloading and saving.
    std::unique_ptr<PropertySheetBase> MakeSheet(int firstPage = 0, int pages = 3)
    {
        auto sheet = std::make_unique<PropertySheetBase>(QStringLiteral("Options"), nullptr, firstPage, 128);
        for (int number = 0; number < pages; ++number) {
            // Numbers wrap at the three templates, so a fourth page reuses template 500 and logs
            // as page 0. The reload flag follows the unwrapped number, so only the page at index 1
            // has it.
            auto page = std::make_unique<LoggingPage>(number % 3, log, number == 1);
            // The pointer is taken before ownership moves to the sheet and is good only while that
            // sheet lives. Pages of a later sheet are appended, so pages[0] stays the first
            // sheet's page.
            this->pages.push_back(page.get());
            sheet->AddOwnedPage(std::move(page));
        }
        return sheet;
    }

    // Declared first, so it is set up before the other members and goes after them.
    TestRegistry registry;
    TestApplicationInfo info;
    ProgramTemplates templates{kPages};
    std::vector<std::string> log;
    std::vector<LoggingPage*> pages;
};

using Log = std::vector<std::string>;

// Leaving a page validates it, and only the page with the reload flag is also saved then. That
// page also loads twice on its first activation, where the third page loads once. OK validates
// just the active page and then saves all three in page order.
TEST_F(PropertySheetTest, StepsAtShowActivationLeavingAndOK)
{
    auto sheet = MakeSheet();
    Log atShow, toSecond, toThird;
    const int result = Run(*sheet, [&] {
        atShow = log;
        log.clear();
        sheet->SetActivePage(1);
        toSecond = log;
        log.clear();
        sheet->SetActivePage(2);
        toThird = log;
        log.clear();
        EXPECT_FALSE(Button(*sheet, QDialogButtonBox::Apply)->isVisible());
        Button(*sheet, QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(result, ui::IDOK);
    EXPECT_EQ(atShow, (Log{"load0", "update0", "update0"}));
    EXPECT_EQ(toSecond, (Log{"validate0", "load1", "update1", "load1", "update1"}));
    EXPECT_EQ(toThird, (Log{"validate1", "save1", "load2", "update2", "update2"}));
    EXPECT_EQ(log, (Log{"validate2", "save0", "save1", "save2"}));
}

TEST_F(PropertySheetTest, CancelSavesOnlyTheActiveIndex)
{
    auto sheet = MakeSheet();
    const int result = Run(*sheet, [&] {
        sheet->SetActivePage(2);
        log.clear();
        Button(*sheet, QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(result, ui::IDCANCEL);
    // The message part runs only when the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(log.empty()) << log.front();
    PrefFile state;
    state.SetKeyPath(kCompanyKeyName, info.GetAppKeyName(), "PropertyPage");
    std::int32_t total = 0, active = 0;
    // The page count is stored beside the index, as the index means something only for a sheet
    // with the same number of pages.
    EXPECT_TRUE(state.ReadInt("Quillmark Framework Test_TotalPages", total));
    EXPECT_TRUE(state.ReadInt("Quillmark Framework Test_ActivePageIndex", active));
    EXPECT_EQ(total, 3);
    EXPECT_EQ(active, 2);
}

TEST_F(PropertySheetTest, APageThatRefusesCannotBeLeftAndKeepsTheSheetOpenOnOK)
{
    auto sheet = MakeSheet();
    bool visibleAfterRefusedOK = false;
    const int result = Run(*sheet, [&] {
        pages[0]->valid = false;
        EXPECT_FALSE(sheet->SetActivePage(1));
        EXPECT_EQ(sheet->GetActiveIndex(), 0);
        // The refused OK leaves the modal loop running, so the same callback can go on, make the
        // page valid and click again.
        Button(*sheet, QDialogButtonBox::Ok)->click();
        visibleAfterRefusedOK = sheet->isVisible();
        log.clear();
        pages[0]->valid = true;
        Button(*sheet, QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(visibleAfterRefusedOK);
    EXPECT_EQ(result, ui::IDOK);
    // Only page 0 was ever activated here, so OK saves that page alone; pages 1 and 2 add nothing
    // to the log.
    EXPECT_EQ(log, (Log{"validate0", "save0"}));
}

TEST_F(PropertySheetTest, TheSheetReopensOnTheLastPageWhileThePagesStayTheSame)
{
    {
        auto sheet = MakeSheet();
        Run(*sheet, [&] {
            sheet->SetActivePage(2);
            Button(*sheet, QDialogButtonBox::Cancel)->click();
        });
    }
    int reopened = -1;
    {
        auto sheet = MakeSheet();
        Run(*sheet, [&] {
            reopened = sheet->GetActiveIndex();
            Button(*sheet, QDialogButtonBox::Cancel)->click();
        });
    }
    EXPECT_EQ(reopened, 2);
    {
        // The stored count is 3 and this sheet has 4 pages, so the stored index 2 is dropped and
        // the requested first page 1 is used.
        auto sheet = MakeSheet(1, 4); // a page was added
        Run(*sheet, [&] {
            reopened = sheet->GetActiveIndex();
            Button(*sheet, QDialogButtonBox::Cancel)->click();
        });
    }
    EXPECT_EQ(reopened, 1);

    PrefFile state;
    state.SetKeyPath(kCompanyKeyName, info.GetAppKeyName(), "PropertyPage");
    // The count is made to match the next sheet, so that the index alone can be the reason for
    // refusing the stored state. With 5 pages the valid indexes are 0 to 4.
    state.WriteInt("Quillmark Framework Test_TotalPages", 5);
    state.WriteInt("Quillmark Framework Test_ActivePageIndex", 5);
    {
        auto sheet = MakeSheet(3, 5);
        Run(*sheet, [&] {
            reopened = sheet->GetActiveIndex();
            Button(*sheet, QDialogButtonBox::Cancel)->click();
        });
    }
    EXPECT_EQ(reopened, 3) << "an index of 5 among 5 pages is ignored";
}

TEST_F(PropertySheetTest, TemplateNamesInEachLanguage)
{
    for (int language : {0, 1, 2}) {
        LanguageScope scope(language);
        // The constructor adds 500 to its number, so 132 - 500 yields template id 132. The page is
        // only asked for its name and is not put in a sheet.
        LoggingPage page(132 - 500, log);
        EXPECT_EQ(page.GetTemplateName().toStdString(), "132+" + std::to_string(language) + "*10000");
    }
}

TEST(PropertySheetPositionTest, BelowTheParentsTopAndInsideTheWorkArea)
{
    const RECT area{0, 0, 800, 600};
    struct PositionCase {
        RECT sheet;
        LONG parentTop;
        RECT expected;
    };
    // A top less than 25 below the parent's is moved down to that distance with the size kept: 110
    // under a parent at 100 becomes 125, and the bottom goes from 310 to 325. Exactly 125 stays.
    // The work area wins over the distance: 110 to 610 first becomes 125 to 625, then moves up by
    // 25 to end at 600.
    const PositionCase cases[] = {
        {{50, 110, 350, 310}, 100, {50, 125, 350, 325}},
        {{50, 200, 350, 400}, 100, {50, 200, 350, 400}},
        {{50, 125, 350, 325}, 100, {50, 125, 350, 325}},
        {{50, 110, 350, 610}, 100, {50, 100, 350, 600}},  // moved down, then back inside
        {{700, 200, 1000, 400}, 100, {500, 200, 800, 400}},
    };
    for (const PositionCase& c : cases)
        EXPECT_EQ(PositionSheetRect(c.sheet, c.parentTop, area), c.expected) << c.sheet.top;
}

TEST_F(PropertySheetTest, TheShownSheetKeepsBelowItsParentsTop)
{
    QWidget parent;
    parent.setGeometry(100, 100, 500, 400);
    parent.show();
    QApplication::processEvents();
    // Read after the events are processed, so that it is the top of the shown frame and not just
    // the requested position.
    const int parentTop = parent.frameGeometry().top();
    for (const int sheetTop : {parentTop + 10, parentTop + 100}) {
        // Made inside the loop, so each sheet is destroyed before the parent that would otherwise
        // delete it as its child.
        PropertySheetBase sheet(QStringLiteral("Options"), &parent, 0, 0);
        sheet.AddOwnedPage(std::make_unique<LoggingPage>(0, log));
        sheet.move(120, sheetTop);
        int shownTop = 0;
        Run(sheet, [&] {
            shownTop = sheet.frameGeometry().top();
            Button(sheet, QDialogButtonBox::Cancel)->click();
        });
        // An offset of 10 is raised to 25, while an offset of 100 is already far enough down and
        // stays.
        EXPECT_EQ(shownTop, std::max(sheetTop, parentTop + 25)) << sheetTop - parentTop;
    }
}

// Counts how often the preference key is opened: once for each read and each write.
class CountingPrefFile : public PrefFile {
public:
    HKEY OpenKey() override
    {
        ++opened;
        return PrefFile::OpenKey();
    }
    int opened = 0;
};

TEST_F(PropertySheetTest, CheckBoxPreferences)
{
    auto sheet = MakeSheet();
    Run(*sheet, [&] {
        LoggingPage& page = *pages[0];
        CountingPrefFile prefs;
        prefs.SetKeyPath(kCompanyKeyName, "Test", "Section");
        page.LoadCheckBoxPreference(prefs, "Absent", kCheckBox, true);
        // Neither 0 nor 1, so the check below shows that the read really filled it in.
        std::int32_t value = -1;
        EXPECT_TRUE(prefs.ReadInt("Absent", value));
        EXPECT_EQ(value, 1) << "the default is written";
        EXPECT_EQ(page.IsDlgButtonChecked(kCheckBox), 1);
        // The stored 0 has to win over the default of true passed to the next load.
        prefs.WriteInt("Off", 0);
        page.LoadCheckBoxPreference(prefs, "Off", kCheckBox, true);
        EXPECT_EQ(page.IsDlgButtonChecked(kCheckBox), 0);

        // Counting starts afresh here, as the loads and writes above opened the key too. The box
        // and the stored value are both 0 now, so the save needs just its read.
        prefs.opened = 0;
        page.SaveCheckBoxPreference(prefs, "Off", kCheckBox);
        EXPECT_EQ(prefs.opened, 1) << "equal: read, not written";
        // The box now differs from the stored 0, so the next save opens the key for the read and
        // again for the write, which takes the count from 1 to 3.
        page.CheckDlgButton(kCheckBox, 1);
        page.SaveCheckBoxPreference(prefs, "Off", kCheckBox);
        EXPECT_EQ(prefs.opened, 3) << "different: written";
        EXPECT_TRUE(prefs.ReadInt("Off", value));
        EXPECT_EQ(value, 1);
        page.SaveCheckBoxPreference(prefs, "New", kCheckBox);
        EXPECT_TRUE(prefs.ReadInt("New", value));
        EXPECT_EQ(value, 1) << "absent: written";
        Button(*sheet, QDialogButtonBox::Cancel)->click();
    });
}

} // namespace
} // namespace client
