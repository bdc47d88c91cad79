// The document's popups on a document shown in a scripted view of a main frame that offers
// dictionary look-up components: pruning of separators and the submenus' states by the
// engine's features, the bookmark list, and the look-up components in the look-up button's
// list and the dictionaries menu.
#include "editor/commands/test/DocumentWithEngine.h"
#include "editor/commands/test/FixedFeatures.h"
#include "editor/commands/test/WordDocumentFixture.h"
#include "editor/document/EditorCommands.h"
#include "editor/document/MainFrameBase.h"

#include "platform/ui/Application.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/MdiFrame.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace editor::testing {
namespace {

// A main frame with the look-up components the test gives it.
class LookupFrame : public ui::MdiFrame, public MainFrameBase {
public:
    // Returns the member itself, so a test can change the list between two openings of a popup and
    // the next one sees the change.
    const std::vector<client::CModuleInfo>& LookupDictionaryModules() const override { return modules; }
    bool HasDictionaryBrowser() const override { return false; }
    bool HasElectronicDictionaryViewer() const override { return false; }
    bool HasTradosToolbar() const override { return false; }
    void RepaintOptionChooser() override {}
    void AttachStatusBarToActiveDocument() override {}
    void DetachStatusBarFromDocument() override {}
    void BringToForeground() override {}

    std::vector<client::CModuleInfo> modules;
};

// Only the menu text is filled in, as the popups are checked for their texts and numbers and no
// component is started.
client::CModuleInfo Module(const char* menuText)
{
    client::CModuleInfo module;
    module.menuText = menuText;
    return module;
}

// A main frame with one active child window holds the scripted view of a document that starts
// without sentences. Tests build a QMenu by hand, pass it to the document and compare the
// resulting layout, texts and states.
class DocMenusTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        // The frame carries the component list, so it becomes the main window before the document
        // exists and is withdrawn only after the document has gone.
        app.SetMainWindow(&frame);
        auto* child = new ui::MdiChildFrame();
        frame.AddChild(*child);
        document = std::make_unique<DocumentWithEngine>(nullptr);
        view = new ScriptedView(child);
        document->AddView(*view);
        frame.MDIActivate(*child);
    }
    void TearDown() override
    {
        // The view stays in the frame's child window and outlives the document, so the two are
        // parted before the document is destroyed.
        document->RemoveView(*view);
        document.reset();
        app.SetMainWindow(nullptr);
        ComTest::TearDown();
    }

    // Commands as numbers, "-" for a separator, ">" and the first command for a submenu.
    static std::vector<std::string> Layout(const QMenu& menu)
    {
        // An action without a command number appears as "0". A submenu must not be empty, since
        // its first action is read. A menu with 57634, a separator and a submenu starting at 30101
        // gives "57634", "-", ">30101".
        std::vector<std::string> items;
        for (const QAction* action : menu.actions()) {
            if (action->isSeparator())
                items.push_back("-");
            else if (action->menu() != nullptr)
                items.push_back(">" + std::to_string(ui::CommandOf(*action->menu()->actions().front()).value_or(0)));
            else
                items.push_back(std::to_string(ui::CommandOf(*action).value_or(0)));
        }
        return items;
    }
    static void Add(QMenu& menu, unsigned id, const QString& text = {})
    {
        menu.addAction(ui::MakeCommandAction(id, text, &menu));
    }
    // The submenus built here share one title, so only the first command can tell them apart.
    static QMenu& AddSubmenu(QMenu& menu, unsigned firstId)
    {
        QMenu* submenu = menu.addMenu(QStringLiteral("sub"));
        Add(*submenu, firstId);
        return *submenu;
    }

    // Members are destroyed in reverse order: the document first, then the frame, then the
    // application.
    ui::Application app;
    LookupFrame frame;
    std::unique_ptr<DocumentWithEngine> document;
    ScriptedView* view = nullptr;
};

using Items = std::vector<std::string>;

// The two leading separators go and the three in the middle shrink to one. A separator at the end
// is kept.
TEST_F(DocMenusTest, PruningLeavesNoSeparatorFirstOrTwice)
{
    QMenu menu;
    menu.addSeparator();
    menu.addSeparator();
    Add(menu, 57634);
    menu.addSeparator();
    menu.addSeparator();
    menu.addSeparator();
    Add(menu, 57635);
    menu.addSeparator();
    document->PruneMenu(menu);
    EXPECT_EQ(Layout(menu), (Items{"57634", "-", "57635", "-"}));
}

struct FeatureCase {
    const char* name;
    std::set<std::u16string> offered;
    // The submenus 30101, 30301, 30401, 30701 and another enabled.
    std::vector<bool> enabled;
};

void PrintTo(const FeatureCase& c, std::ostream* out)
{
    *out << c.name;
}

class FeatureCases : public DocMenusTest, public ::testing::WithParamInterface<FeatureCase> {};

// Fixed answers are put in the document's feature cache, so the states depend on the names the
// case offers.
TEST_P(FeatureCases, SubmenusAreGrayedByWhatTheEngineLacks)
{
    const FeatureCase& c = GetParam();
    document->featuresCache = std::make_unique<FixedFeatures>(c.offered);
    QMenu menu;
    for (const unsigned first : {30101u, 30301u, 30401u, 30701u, 33102u})
        AddSubmenu(menu, first);
    // A previous state goes: the other submenu was grayed and checked.
    menu.actions().back()->setEnabled(false);
    menu.actions().back()->setCheckable(true);
    menu.actions().back()->setChecked(true);
    document->PruneMenu(menu);
    std::vector<bool> enabled;
    for (const QAction* action : menu.actions())
        enabled.push_back(action->isEnabled());
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_FALSE(menu.actions().back()->isChecked());
    EXPECT_EQ(Layout(menu), (Items{">30101", ">30301", ">30401", ">30701", ">33102"})) << "grayed, never removed";
}

// 30101 follows SupportPOSSetting and 30401 follows AddSentencesToTMA. 30301 needs both UDs and
// AddWordToUDCommand: the third and fourth rows each offer one of the two and it stays gray. The
// fifth submenu depends on no feature and is enabled in each row.
const FeatureCase kFeatureCases[] = {
    {"Everything", {u"SupportPOSSetting", u"UDs", u"AddWordToUDCommand", u"AddSentencesToTMA", u"TMAs"},
     {true, true, true, true, true}},
    {"Nothing", {}, {false, false, false, false, true}},
    {"UserDictionariesWithoutTheCommand", {u"UDs", u"TMAs"}, {false, false, false, true, true}},
    {"TheAddCommandWithoutUserDictionaries", {u"AddWordToUDCommand", u"AddSentencesToTMA"},
     {false, false, true, false, true}},
    {"PartsOfSpeechOnly", {u"SupportPOSSetting"}, {true, false, false, false, true}},
};

INSTANTIATE_TEST_SUITE_P(DocMenus, FeatureCases, ::testing::ValuesIn(kFeatureCases),
                         [](const ::testing::TestParamInfo<FeatureCase>& info) { return info.param.name; });

// Builds six items, after which the list is expected to start. The first command identifies the
// popup: the same command in second place does not bring the list.
std::unique_ptr<QMenu> BookmarkPopup()
{
    auto menu = std::make_unique<QMenu>();
    for (const unsigned id : {ID_ADD_BOOKMARK, ID_REMOVE_BOOKMARK, ID_REMOVE_ALL_BOOKMARKS}) {
        menu->addAction(ui::MakeCommandAction(id, {}, menu.get()));
    }
    menu->addSeparator();
    menu->addAction(ui::MakeCommandAction(ID_NEXT_BOOKMARK, {}, menu.get()));
    menu->addAction(ui::MakeCommandAction(ID_PREVIOUS_BOOKMARK, {}, menu.get()));
    return menu;
}

TEST_F(DocMenusTest, TheBookmarkListShowsTwentyBookmarksWithTheSelectedOnesChecked)
{
    std::vector<std::u16string> sources;
    // Sentence i gets the i-th letter, "Sa. " for 0 and "Sw. " for 22, so an entry's text shows
    // which sentence it stands for.
    for (int i = 0; i < 25; ++i)
        sources.push_back(u"S" + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u". ");
    // Leading blanks are dropped, and the ampersand is doubled because Qt would take a single one
    // as the mark of a shortcut letter.
    sources[1] = u"   Tom & Jerry. ";
    // Texts may have 20 UTF-16 units. These 25 digits are cut to 17 plus three dots, while the
    // next text has exactly 20 and stays whole.
    sources[2] = u"0123456789012345678901234";
    sources[3] = u"01234567890123456789";
    // 16 digits, a surrogate pair and three letters make 21 units. A cut at 17 would split the
    // pair, so only the 16 digits remain before the dots.
    sources[4] = u"0123456789012345\U0001F600xyz";
    document->AddSentences(sources);
    // Marks 22 of the 25 sentences, two more than the list shows. Skipping 7 and 9 makes the
    // twentieth bookmark sentence 22, displayed as number 23.
    for (std::size_t i = 1; i < 25; ++i)
        document->Sentence(i).SetBookMarked(i != 7 && i != 9);
    view->selection = {eSelectionSource, 2, -1, -1, 3};
    const std::unique_ptr<QMenu> menu = BookmarkPopup();
    // What an earlier opening listed goes.
    menu->addSeparator();
    menu->addAction(ui::MakeCommandAction(ID_GO_TO_BOOKMARK_FIRST, QStringLiteral("stale"), menu.get()));
    document->FillDocumentMenu(*menu);

    const QList<QAction*> actions = menu->actions();
    // Six items, one separator and twenty bookmarks. The stale entry and its separator would make
    // the count larger.
    ASSERT_EQ(actions.size(), 6 + 1 + 20);
    EXPECT_TRUE(actions[6]->isSeparator());
    const std::vector<QString> expectedFirst{
        QStringLiteral(" 2 of 25 (Tom && Jerry. )"), QStringLiteral(" 3 of 25 (01234567890123456...)"),
        QStringLiteral(" 4 of 25 (01234567890123456789)"),
        QStringLiteral(" 5 of 25 (0123456789012345...)"), QStringLiteral(" 6 of 25 (Sf. )"),
        QStringLiteral(" 7 of 25 (Sg. )"), QStringLiteral(" 9 of 25 (Si. )")};
    for (std::size_t n = 0; n < expectedFirst.size(); ++n)
        EXPECT_EQ(actions[7 + static_cast<int>(n)]->text(), expectedFirst[n]) << n;
    EXPECT_EQ(actions.back()->text(), QStringLiteral(" 23 of 25 (Sw. )")) << "the twentieth bookmark";
    for (int n = 0; n < 20; ++n) {
        // The number follows the place in the list, not the sentence: the seventh entry stands for
        // sentence 8 and carries the first number plus 6. The go-to command counts bookmarks the
        // same way.
        EXPECT_EQ(ui::CommandOf(*actions[7 + n]), ID_GO_TO_BOOKMARK_FIRST + static_cast<unsigned>(n));
        // Sentences 2 and 3 are selected (4 is too, but is not listed before them).
        EXPECT_EQ(actions[7 + n]->isChecked(), n == 1 || n == 2 || n == 3) << n;
    }
}

// The separator comes with the list, so without bookmarks none is left hanging at the end.
TEST_F(DocMenusTest, WithoutBookmarksTheListIsOnlyTheCommands)
{
    document->AddSentences({u"One. ", u"Two."});
    const std::unique_ptr<QMenu> menu = BookmarkPopup();
    document->FillDocumentMenu(*menu);
    EXPECT_EQ(Layout(*menu), (Items{"35001", "35002", "35003", "-", "35005", "35004"}));
}

// The placeholder 35200 is replaced by one command per component, numbered from 35201 in the order
// of the modules. Their ampersands are kept, unlike those in bookmark texts.
TEST_F(DocMenusTest, TheLookUpButtonsListIsTheComponents)
{
    frame.modules = {Module("Dict &A"), Module("Dict B")};
    QMenu menu;
    Add(menu, 35200);
    document->FillDocumentMenu(menu);
    EXPECT_EQ(Layout(menu), (Items{"35201", "35202"}));
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Dict &A"));
    EXPECT_EQ(menu.actions()[1]->text(), QStringLiteral("Dict B"));
}

// The second component is already in the menu as 35202, so only 35201 and 35203 go in below 33001,
// followed by a separator. The choice counts from 0, so 2 means the third component, 35203, which
// stands at position 3.
TEST_F(DocMenusTest, TheDictionariesMenuTakesTheMissingComponentsBelowTheLookUp)
{
    frame.modules = {Module("First"), Module("Second"), Module("Third")};
    document->lookupDictionaryCommand = 2;
    QMenu menu;
    Add(menu, 30001);
    Add(menu, 33001);
    Add(menu, 35202, QStringLiteral("already"));
    Add(menu, 30002);
    document->FillDocumentMenu(menu);
    EXPECT_EQ(Layout(menu), (Items{"30001", "33001", "35201", "35203", "-", "35202", "30002"}));
    EXPECT_FALSE(menu.actions()[2]->isChecked());
    EXPECT_TRUE(menu.actions()[3]->isChecked()) << "the document's look-up choice";
    EXPECT_EQ(menu.actions()[3]->text(), QStringLiteral("Third"));

    document->FillDocumentMenu(menu);
    EXPECT_EQ(Layout(menu), (Items{"30001", "33001", "35201", "35203", "-", "35202", "30002"}))
        << "a second opening adds nothing";
}

// With two components, choice 2 is one past the end. The menu does not fall back to checking the
// first.
TEST_F(DocMenusTest, AStoredLookUpChoicePastTheListChecksNoComponent)
{
    frame.modules = {Module("First"), Module("Second")};
    document->lookupDictionaryCommand = 2;
    QMenu menu;
    Add(menu, 30001);
    Add(menu, 33001);
    document->FillDocumentMenu(menu);
    ASSERT_EQ(Layout(menu), (Items{"30001", "33001", "35201", "35202", "-"}));
    EXPECT_FALSE(menu.actions()[2]->isChecked());
    EXPECT_FALSE(menu.actions()[3]->isChecked());
}

TEST_F(DocMenusTest, ADictionariesMenuWithoutTheLookUpOrComponentsIsLeft)
{
    frame.modules = {Module("First")};
    QMenu menu;
    Add(menu, 30001);
    Add(menu, 30002);
    document->FillDocumentMenu(menu);
    EXPECT_EQ(Layout(menu), (Items{"30001", "30002"}));
    // The look-up command arrives only after the components have gone, so each half of the test
    // lacks just one of the two conditions.
    frame.modules.clear();
    Add(menu, 33001);
    document->FillDocumentMenu(menu);
    EXPECT_EQ(Layout(menu), (Items{"30001", "30002", "33001"})) << "no separator without components";
}

// The bookmark command comes second here, and a bookmark exists that could have been listed, so
// the order of the commands is what keeps the list out.
TEST_F(DocMenusTest, OtherPopupsAreOnlyPruned)
{
    document->AddSentences({u"One."});
    document->Sentence(0).SetBookMarked(true);
    QMenu menu;
    menu.addSeparator();
    Add(menu, 57634);
    Add(menu, 35001);
    document->FillDocumentMenu(menu);
    EXPECT_EQ(Layout(menu), (Items{"57634", "35001"}));
    // A popup without actions has no first command to look at and must come back empty.
    QMenu empty;
    document->FillDocumentMenu(empty);
    EXPECT_TRUE(empty.actions().isEmpty());
}

} // namespace
} // namespace editor::testing
