// The main frame as it is made: its title and main menu in each interface language, its first
// placement and the placement of the last session fitted into the work area, its smallest
// size, the components and the workbench it finds, its tag, coming to the foreground, and
// the document's look-up of it.
#include "editor/frame/MainFrame.h"

#include "editor/frame/test/FrameFixture.h"

#include "editor/document/MainFrameBase.h"

#include "client/framework/AppBase.h"
#include "client/framework/WorkArea.h"
#include "platform/registry/test/TestRegistry.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace editor {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::FrameFixture;

class MainFrameTest : public FrameFixture {};

// Gives the titles in menu bar order with their & marks, so a comparison covers the order and the
// mnemonics too.
std::vector<QString> TopLevelPopups(const MainFrame& frame)
{
    std::vector<QString> titles;
    for (const QAction* action : frame.menuBar()->actions())
        titles.push_back(action->text());
    return titles;
}

QRect WorkArea()
{
    const client::RECT area = client::DesktopWorkArea();
    // The RECT's right and bottom lie just outside the area, while QRect takes the last point
    // inside it. An area of 0, 0, 800, 600 gives the corner 799, 599 and a width of 800.
    return QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1));
}

struct LanguageCase {
    int language;
    const char* title;
    std::vector<const char*> popups;
};

const LanguageCase kLanguageCases[] = {
    {client::eUILanguageEnglish, "Quillmark K MAX 2005 Deroveravoz Ezuzezeve", {"&File", "&View", "&Options", "&Help"}},
    {client::eUILanguageJapanese, "Quillmark K MAX 2005 対訳翻訳", {"ファイル(&F)", "表示(&V)", "オプション(&O)", "ヘルプ(&H)"}},
    {client::eUILanguageSpanish, "Quillmark K MAX 2005 対訳翻訳", {"ファイル(&F)", "表示(&V)", "オプション(&O)", "ヘルプ(&H)"}},
};

TEST_F(MainFrameTest, TheTitleAndTheMainMenuAreThoseOfTheInterfaceLanguageAndJapaneseStandsInForOthers)
{
    for (const LanguageCase& entry : kLanguageCases) {
        SCOPED_TRACE(entry.language);
        // Set before the frame is made, so that its title and menu are built in this language. The
        // fixture's own language object puts the earlier setting back when the test ends.
        testing::InterfaceLanguage::Set(entry.language);
        // A new frame for each language. Frame() would make one the first time and return that
        // same one in later rounds.
        MainFrame made;
        ASSERT_TRUE(made.Create());
        EXPECT_EQ(made.windowTitle(), QString::fromUtf8(entry.title));
        EXPECT_EQ(made.GetTitle(), QString::fromUtf8(entry.title));
        std::vector<QString> expected;
        for (const char* popup : entry.popups)
            expected.push_back(QString::fromUtf8(popup));
        EXPECT_THAT(TopLevelPopups(made), ElementsAreArray(expected));
        EXPECT_EQ(made.HelpId(), 128u);
        EXPECT_FALSE(made.windowIcon().isNull());
    }
}

// 802 × 400, fitted into a work area that may be narrower (the offscreen screen is 800 wide).
QSize FirstSize()
{
    // Each dimension is limited separately: a work area of 800 × 600 gives 800 × 400.
    return QSize(802, 400).boundedTo(WorkArea().size());
}

TEST_F(MainFrameTest, AFirstStartOpensAtTheWorkAreasTopLeftCorner802By400)
{
    // No placement was written before this call makes the frame, so the defaults apply.
    const QRect placed = Frame().frameGeometry();
    EXPECT_EQ(placed.topLeft(), WorkArea().topLeft());
    EXPECT_EQ(Frame().size(), FirstSize());
}

TEST_F(MainFrameTest, TheLastSessionsPlacementIsTakenAndMovedIntoTheWorkArea)
{
    const QRect area = WorkArea();
    struct Case {
        int left;
        int top;
        int width;
        int height;
        QRect expected;
    };
    // A placement inside the area is kept, one beyond the lower right is pulled back until the
    // edges meet, and one beyond the upper left goes to the corner. In an area of 800 × 600 at 0,
    // 0 the second case starts at left 2799 and must end at left 300, top 300. The size stays 500
    // × 300 throughout.
    const Case cases[] = {
        {area.left() + 40, area.top() + 30, 500, 300, QRect(area.left() + 40, area.top() + 30, 500, 300)},
        {area.right() + 2000, area.bottom() + 2000, 500, 300,
         QRect(area.right() + 1 - 500, area.bottom() + 1 - 300, 500, 300)},
        {area.left() - 900, area.top() - 900, 500, 300, QRect(area.left(), area.top(), 500, 300)},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.left);
        // The values have to be stored before the frame is made, since a new frame takes its
        // placement from them.
        TranslatorAssistantPrefFile prefs;
        prefs.WriteInt("MainWindowLeft", entry.left);
        prefs.WriteInt("MainWindowTop", entry.top);
        prefs.WriteInt("MainWindowWidth", entry.width);
        prefs.WriteInt("MainWindowHeight", entry.height);
        MainFrame made;
        ASSERT_TRUE(made.Create());
        // As with Qt's move and resize, the corner includes the window decoration and the size
        // does not.
        EXPECT_EQ(QRect(made.frameGeometry().topLeft(), made.size()), entry.expected);
    }
}

TEST_F(MainFrameTest, PlacementValuesOfAnotherTypeOrSizeGiveTheDefaults)
{
    const std::string key = "Software\\Quillmark_Corp\\KMaxV4\\DeroveravozEzuzezeve\\Application Preferences";
    // Each of the three values is unusable in its own way: text instead of a number, a number of
    // two bytes instead of four, and four bytes of the wrong type. The top is not stored at all.
    client::testing::ComponentRegistry::SetText(HKEY_CURRENT_USER, key, "MainWindowWidth", "1000");
    client::testing::ComponentRegistry::Set(HKEY_CURRENT_USER, key, "MainWindowHeight", REG_DWORD, {1, 2});
    client::testing::ComponentRegistry::Set(HKEY_CURRENT_USER, key, "MainWindowLeft", REG_BINARY, {9, 9, 9, 9});
    EXPECT_EQ(Frame().size(), FirstSize());
    EXPECT_EQ(Frame().frameGeometry().topLeft(), WorkArea().topLeft());
}

TEST_F(MainFrameTest, TheFrameCannotBeDraggedSmallerThan360By135)
{
    EXPECT_EQ(Frame().MinTrackSize(), QSize(360, 135));
    // Both dimensions are below the minimum, so both must be raised. A resize by code is held to
    // the same limit as dragging.
    Frame().resize(100, 50);
    EXPECT_EQ(Frame().size(), QSize(360, 135));
}

TEST_F(MainFrameTest, WithoutRegisteredComponentsNoLookUpsNoBrowserNoViewerAndNoWorkbench)
{
    EXPECT_TRUE(Frame().LookupDictionaryModules().empty());
    EXPECT_FALSE(Frame().HasDictionaryBrowser());
    EXPECT_FALSE(Frame().HasElectronicDictionaryViewer());
    EXPECT_FALSE(Frame().HasTradosToolbar());
    EXPECT_TRUE(Frame().Modules().empty()) << "the reader's own list is not kept";
}

// A look-up component with an entry key of the kind and an order.
void AddLookupComponent(client::testing::ComponentRegistry& components, const std::string& progId, int order,
                        const std::string& kind = "LookupDictionary")
{
    // A component needs both parts, the registered class and an entry under its kind that carries
    // the order. The tests add components before their first call of Frame(), which makes the
    // frame.
    components.RegisterClass(progId);
    const std::string entry = client::testing::ComponentRegistry::Entry(progId, kind, "1");
    client::testing::ComponentRegistry::SetNumber(HKEY_LOCAL_MACHINE, entry, "Order", static_cast<std::uint32_t>(order));
}

TEST_F(MainFrameTest, TheLookUpComponentsAreKeptInOrderAndTheBrowserAndViewerFoundByExactProgID)
{
    // Registered in the order 2, 1, 3, so the expected list shows that the Order value decides and
    // not the sequence of registration.
    AddLookupComponent(components, "MizuXQDictionaryViewerExe.Application", 2);
    AddLookupComponent(components, "LexiconBrowser.Application", 1);
    AddLookupComponent(components, "Thesaurus.Application", 3);
    // Shares order 1 with the browser but is of another kind, so it must not appear in the list.
    AddLookupComponent(components, "Speller.Application", 1, "SpellChecker");
    std::vector<std::string> found;
    for (const client::CModuleInfo& module : Frame().LookupDictionaryModules())
        found.push_back(module.progId);
    EXPECT_THAT(found, ElementsAre("LexiconBrowser.Application", "MizuXQDictionaryViewerExe.Application",
                                   "Thesaurus.Application"));
    EXPECT_TRUE(Frame().HasDictionaryBrowser());
    EXPECT_TRUE(Frame().HasElectronicDictionaryViewer());
}

TEST_F(MainFrameTest, AProgIDInAnotherLetterCaseIsNeitherTheBrowserNorTheViewer)
{
    AddLookupComponent(components, "lexiconbrowser.application", 1);
    AddLookupComponent(components, "MIZUXQDICTIONARYVIEWEREXE.APPLICATION", 2);
    // Both are still listed as look-up components, so the two answers below come from comparing
    // the names and not from missing entries.
    EXPECT_EQ(Frame().LookupDictionaryModules().size(), 2u);
    EXPECT_FALSE(Frame().HasDictionaryBrowser());
    EXPECT_FALSE(Frame().HasElectronicDictionaryViewer());
}

TEST_F(MainFrameTest, ARegisteredWorkbenchGivesTheTradosToolbar)
{
    // The class alone is enough here; no entry key is written for it.
    components.RegisterClass("TW4Win.Application.6");
    EXPECT_TRUE(Frame().HasTradosToolbar());
}

TEST_F(MainFrameTest, BringToForegroundShowsAHiddenOrMinimisedFrameNormallyAndActive)
{
    // The frame has been made but not yet shown, which is the hidden case.
    Frame().BringToForeground();
    EXPECT_TRUE(Frame().isVisible());
    Frame().showMinimized();
    Frame().BringToForeground();
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_FALSE(Frame().isMinimized());
    EXPECT_FALSE(Frame().isMaximized());
    // Activation reaches Qt as an event, so the queue has to run before activeWindow can report
    // the frame.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &Frame());
}

TEST_F(MainFrameTest, TheDocumentFindsTheMainFrameOnlyWhenItIsTheMainWindow)
{
    EXPECT_EQ(GetMainFrame(), nullptr) << "no main window";
    // Tried before the first call of Frame(), because that call also sets the new frame as the
    // main window.
    ui::FrameWindow plain;
    application.SetMainWindow(&plain);
    EXPECT_EQ(GetMainFrame(), nullptr) << "a plain frame";
    // This also takes the application's pointer off the plain frame before that local object is
    // destroyed.
    application.SetMainWindow(&Frame());
    // GetMainFrame answers with the base class, so the frame is converted to the same type before
    // the addresses are compared.
    EXPECT_EQ(GetMainFrame(), static_cast<MainFrameBase*>(&Frame()));
}

// An application base that tells its main window's tag.
class TaggingApp : public client::AppBase {
public:
    bool StartApplication() override { return true; }
    std::int32_t GetMainWindowTag() override { return 4242; }
};

TEST(MainFrameTag, TheFrameCarriesTheApplicationsMainWindowTagForOtherProgramsToFind)
{
    // These tests stand outside the fixture because it owns an application object, while this one
    // needs a frame made before there is any.
    TestRegistry registry;
    {
        MainFrame untagged;
        ASSERT_TRUE(untagged.Create());
        // A property that was never set reads as an invalid QVariant. Checking just the number
        // would not tell that from a tag of 0.
        EXPECT_FALSE(untagged.property(kMainWindowTagProperty).isValid()) << "no application base";
    }
    // Has to exist before the next frame is made, as the frame takes its tag from it.
    TaggingApp application;
    MainFrame made;
    ASSERT_TRUE(made.Create());
    EXPECT_EQ(made.property(kMainWindowTagProperty).toInt(), 4242);
}

TEST(MainFrameLookUp, WithoutAnApplicationThereIsNoMainFrame)
{
    // The precondition of the test: an application left over from elsewhere would make the next
    // check meaningless.
    ASSERT_EQ(ui::Application::Instance(), nullptr);
    EXPECT_EQ(GetMainFrame(), nullptr);
}

} // namespace
} // namespace editor
