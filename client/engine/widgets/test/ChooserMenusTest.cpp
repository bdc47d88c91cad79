// The pair and style menus as the buttons build them: flat and grouped pair menus with their
// labels in the three interface languages, greyed and left-out pairs, pictures and the check
// mark; style menus with escaped names, the style commands and the templates of a folder; and
// the 101 entries a menu can hold.
#include "client/engine/widgets/EngineChooserButton.h"
#include "client/engine/widgets/EngineChooserMenu.h"
#include "client/engine/widgets/OptionChooserButton.h"

#include "ChooserTestSupport.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/base/test/TempFolder.h"
#include "platform/ui/CommandActions.h"

#include <QAction>
#include <QMenu>

#include <gmock/gmock.h>

#include <fstream>

namespace client {
namespace {

using testing::ChooserSurroundings;
using testing::FakeOwner;
using testing::MenuTexts;

// Returns the command ids in menu order. Actions without a command, such as separators, are
// skipped, so positions in the result can differ from positions in menu.actions().
std::vector<unsigned> MenuCommands(const QMenu& menu)
{
    std::vector<unsigned> ids;
    for (const QAction* action : menu.actions()) {
        if (const auto id = ui::CommandOf(*action)) {
            ids.push_back(*id);
        }
    }
    return ids;
}

// Each pair gets a source language of its own ("Lang0 to English", "Lang1 to English"), so a
// grouped menu built from them has one pair in each group.
std::vector<std::string> NumberedPairs(int count)
{
    std::vector<std::string> pairs;
    for (int index = 0; index < count; ++index) {
        pairs.push_back("Lang" + std::to_string(index) + " to English");
    }
    return pairs;
}

TEST(PairMenus, FewerThanFivePairsGiveTheFlatMenuAndFiveTheGroupedOne)
{
    // The order matters, because each round offers the first count pairs. All five together have
    // three source languages, English, Japanese and French, which is why the grouped menu is
    // expected to have 3 top-level items rather than 5.
    const std::vector<std::string> five = {"English to Japanese", "English to French", "Japanese to English",
                                           "French to English", "English to Korean"};
    for (const std::size_t count : {0, 1, 4, 5}) {
        SCOPED_TRACE(count);
        ChooserSurroundings surroundings(
            ChooserSurroundings::EnginesForPairs(std::vector<std::string>(five.begin(), five.begin() + count)));
        FakeOwner owner;
        EngineChooserButton button;
        button.SetOwner(&owner, false);
        const std::unique_ptr<QMenu> menu = button.CreateMenu();
        // Both casts are checked for each count, so the test also fails if one menu class were
        // derived from the other. With 4 pairs the first cast must give null and the second must
        // not; with 5 it is the reverse.
        EXPECT_EQ(dynamic_cast<EngineChooserMenuClass*>(menu.get()) != nullptr, count == 5);
        EXPECT_EQ(dynamic_cast<EngineChooserMenu*>(menu.get()) != nullptr, count < 5);
        EXPECT_EQ(menu->actions().size(), count == 5 ? 3 : static_cast<qsizetype>(count));
    }
}

TEST(PairMenus, FlatMenuItemsShowPicturesNamesAndStates)
{
    ChooserSurroundings surroundings(ChooserSurroundings::EnginesForPairs(
        {"English to Japanese", "Japanese to English", "Chinese to English", "Klingon&Co to English"}));
    FakeOwner owner;
    // The keys are "source target" with one space, as FakeOwner looks them up. State 1 greys a
    // pair and 0 leaves it out; the two pairs not named here get 2 and stay enabled. Of the four
    // pairs offered, three therefore reach the menu.
    owner.pairStates = {{"Japanese English", 1}, {"Chinese English", 0}};
    // The labels are made in the interface language in force while the menu is built, so the scope
    // has to be open before CreateMenu.
    testing::LanguageScope japanese(1);
    EngineChooserButton button;
    button.SetOwner(&owner, false);
    const std::unique_ptr<QMenu> menu = button.CreateMenu();
    ASSERT_EQ(menu->actions().size(), 3) << "the hidden pair is left out";
    // Qt reads a single "&" in an action's text as the mark of an access key, so a literal one has
    // to be doubled. The Klingon&Co pair also shows that a name without a translation keeps its
    // English wording.
    EXPECT_EQ(MenuTexts(*menu), (QStringList{QStringLiteral("英語から日本語へ"), QStringLiteral("日本語から英語へ"),
                                             QStringLiteral("Klingon&&Co to English")}));
    const QList<QAction*> items = menu->actions();
    // The first item is checked because "English to Japanese" is the pair FakeOwner starts with.
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_FALSE(items[1]->isChecked());
    EXPECT_FALSE(items[1]->isEnabled()) << "a disabled pair is greyed";
    EXPECT_FALSE(items[0]->icon().isNull());
    EXPECT_FALSE(items[1]->icon().isNull());
    EXPECT_TRUE(items[2]->icon().isNull()) << "a pair without a picture is a plain item";
    // The hidden third pair uses up no id: the fourth pair offered becomes the third item and gets
    // 1236, not 1237.
    EXPECT_EQ(MenuCommands(*menu), (std::vector<unsigned>{1234, 1235, 1236}));
    const auto* flat = dynamic_cast<const EngineChooserMenu*>(menu.get());
    ASSERT_NE(flat, nullptr);
    // Two texts for three items: the count matches the items that have a picture, the plain one
    // being left out. The data of the second item is its zero-based index, 1.
    EXPECT_EQ(flat->ItemTexts().size(), 2u);
    EXPECT_EQ(items[1]->data().toInt(), 1);
}

TEST(PairMenus, GroupedMenuLabelsInEachInterfaceLanguage)
{
    // Five pairs with four source languages. English is the only source with two targets, so its
    // sub-menu is the one examined below.
    ChooserSurroundings surroundings(ChooserSurroundings::EnginesForPairs(
        {"English to Japanese", "Japanese to English", "English to Klingon", "Klingon to English", "PigLatin to English"}));
    struct Case {
        int language;
        QStringList groups;
        QStringList englishTargets;
    };
    // The languages differ in how access keys are written: inside the word for 0, in brackets
    // after the text for 1, and none for 2. Klingon, a name without a translation, stays bare in
    // all three, without even the "From" or "To" wording.
    const Case cases[] = {
        {0,
         {QStringLiteral("From &English"), QStringLiteral("From &Japanese"), QStringLiteral("Klingon"),
          QStringLiteral("From Pig&Latin")},
         {QStringLiteral("To &Japanese"), QStringLiteral("Klingon")}},
        {1,
         {QStringLiteral("英語から(&E)"), QStringLiteral("日本語から(&J)"), QStringLiteral("Klingon"),
          QStringLiteral("ピグラテンから(&L)")},
         {QStringLiteral("日本語へ(&J)"), QStringLiteral("Klingon")}},
        {2,
         {QStringLiteral("Inglés"), QStringLiteral("Japonés"), QStringLiteral("Klingon"), QStringLiteral("PigLatin")},
         {QStringLiteral("Japonés"), QStringLiteral("Klingon")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        testing::LanguageScope language(c.language);
        FakeOwner owner;
        // State 1 would grey this pair in the flat menu. Here it is set to prove that the grouped
        // menu leaves the item enabled.
        owner.pairStates = {{"English Klingon", 1}};
        // The menu is constructed directly instead of through a button, so the number of pairs
        // plays no part in which class is tested.
        EngineChooserMenuClass menu(nullptr);
        menu.SetOwner(&owner, false);
        EXPECT_EQ(MenuTexts(menu), c.groups);
        const QMenu* english = menu.actions()[0]->menu();
        ASSERT_NE(english, nullptr);
        EXPECT_EQ(MenuTexts(*english), c.englishTargets);
        EXPECT_TRUE(english->actions()[1]->isEnabled()) << "grouped items are never greyed";
        // The check mark appears at both levels: on the group of the current source language and
        // on the current pair inside it. The neighbours at both levels must stay unchecked.
        EXPECT_TRUE(menu.actions()[0]->isChecked());
        EXPECT_FALSE(menu.actions()[1]->isChecked());
        EXPECT_TRUE(english->actions()[0]->isChecked());
        EXPECT_FALSE(english->actions()[1]->isChecked());
        // Ids follow the order of the engines, not the place within a group. "English to Japanese"
        // is pair 0 and gets 1234, "Japanese to English" takes 1235 in another group, and "English
        // to Klingon" is pair 2 and gets 1236.
        EXPECT_EQ(MenuCommands(*english), (std::vector<unsigned>{1234, 1236}));
    }
}

TEST(PairMenus, AMenuHoldsAtMost101Pairs)
{
    // 102 pairs are one more than the limit, so exactly one must be dropped.
    ChooserSurroundings surroundings(ChooserSurroundings::EnginesForPairs(NumberedPairs(102)));
    FakeOwner owner;
    EngineChooserMenuClass grouped(nullptr);
    grouped.SetOwner(&owner, false);
    std::vector<unsigned> ids;
    for (const QAction* group : grouped.actions()) {
        // The ids sit in the sub-menus, so they are gathered group by group. This relies on every
        // top-level action having a sub-menu, since menu() is dereferenced unchecked.
        for (const unsigned id : MenuCommands(*group->menu())) {
            ids.push_back(id);
        }
    }
    ASSERT_EQ(ids.size(), 101u);
    // The first id is 1234, so the 101st pair gets 1234 + 100 = 1334.
    EXPECT_EQ(ids.back(), 1334u);
    // A button would choose the grouped menu for this many pairs; building the flat one directly
    // shows that it keeps the same limit.
    EngineChooserMenu flat(nullptr);
    flat.SetOwner(&owner, false);
    EXPECT_EQ(MenuCommands(flat).size(), 101u);
}

class StyleMenus : public testing::StyledEngineTest {
protected:
    // The base class holds the surroundings as a member, so the registry exists by the time its
    // constructor body stores these styles. The empty name is the default style, and "!!!!!!!!" is
    // the name the menu shows as "in Document". They are stored in a different order from the one
    // the menu lists them in.
    StyleMenus() : StyledEngineTest({"", "A&B", "!!!!!!!!", "Formal"}) {}
};

TEST_F(StyleMenus, StylesAreListedEscapedWithTheCurrentOneChecked)
{
    // The lower-case name must still check the stored "Formal", so styles are matched without
    // regard to case.
    owner.optionNames["English to Japanese"] = "formal";
    OptionChooserMenu menu(nullptr);
    menu.SetOwner(&owner, false);
    EXPECT_EQ(MenuTexts(menu), (QStringList{QStringLiteral("標準設定"), QStringLiteral("in Document"),
                                            QStringLiteral("A&&B"), QStringLiteral("Formal")}));
    EXPECT_EQ(MenuCommands(menu), (std::vector<unsigned>{1234, 1235, 1236, 1237}));
    std::vector<bool> checked;
    for (const QAction* action : menu.actions()) {
        checked.push_back(action->isChecked());
    }
    EXPECT_THAT(checked, ::testing::ElementsAre(false, false, false, true));
    EXPECT_FALSE(menu.actions()[3]->icon().isNull()) << "the check mark";
    // ItemTexts holds the escaped form, with the ampersand doubled, and not the stored name "A&B".
    EXPECT_EQ(menu.ItemTexts()[2], "A&&B");
}

TEST_F(StyleMenus, TheEngineOptionsButtonAddsItsTwoCommandsInTheInterfaceLanguage)
{
    const std::pair<int, QStringList> cases[] = {
        {0, {QStringLiteral("&Translation Options..."), QStringLiteral("&Load Translation Style Manager")}},
        {1, {QStringLiteral("翻訳オプション(&T)..."), QStringLiteral("翻訳スタイル マネージャの起動(&L)")}},
        {2, {QStringLiteral("&Opciones de traducción..."), QStringLiteral("&Load Translation Style Manager.")}},
    };
    for (const auto& [language, extras] : cases) {
        testing::LanguageScope scope(language);
        OptionChooserButton_SupportEngineOptions button;
        button.SetOwner(&owner, false);
        const std::unique_ptr<OptionChooserMenu> menu = button.CreateMenu();
        menu->SetOwner(&owner, false);
        // The first four entries are the fixture's styles; mid(4) leaves the separator and the two
        // commands.
        EXPECT_EQ(MenuTexts(*menu).mid(4), QStringList{QStringLiteral("-")} + extras);
        // The commands keep the ids 1335 and 1336 however few styles there are, because 1234 to
        // 1334 is the range for the 101 styles. The separator gives no id.
        EXPECT_EQ(MenuCommands(*menu), (std::vector<unsigned>{1234, 1235, 1236, 1237, 1335, 1336}));
    }
}

TEST(StyleMenusWithoutStyles, AnEngineWithoutStylesStillOffersTheStyleCommands)
{
    // No styles are stored for this engine, yet the default style is still offered as 1234.
    ChooserSurroundings surroundings(ChooserSurroundings::EnginesForPairs({"English to Japanese"}));
    FakeOwner owner;
    OptionChooserButton_SupportEngineOptions::MyOptionChooserMenu menu(nullptr);
    menu.SetOwner(&owner, false);
    EXPECT_EQ(MenuCommands(menu), (std::vector<unsigned>{1234, 1335, 1336})) << "only the default style";
}

TEST_F(StyleMenus, AMenuHoldsAtMost101StylesBeforeTheStyleCommands)
{
    std::vector<std::string> names;
    for (int index = 0; index < 102; ++index) {
        // Counting from 1000 gives every number four digits, so the names sort the same way as
        // text and as numbers.
        names.push_back("Style" + std::to_string(1000 + index));
    }
    // These are added to the fixture's four styles under the same engine key, which makes 106
    // names. The menu shows 101 of them and then the two commands, hence 103 ids, with 1334 the
    // last style and 1335 the first command.
    testing::WriteStoredStyles("Engine English to Japanese 1", names);
    OptionChooserButton_SupportEngineOptions::MyOptionChooserMenu menu(nullptr);
    menu.SetOwner(&owner, false);
    const std::vector<unsigned> ids = MenuCommands(menu);
    ASSERT_EQ(ids.size(), 103u);
    EXPECT_EQ(ids[100], 1334u);
    EXPECT_EQ(ids[101], 1335u);
    EXPECT_EQ(menu.Names().size(), 106u) << "the list itself keeps every style";
}

TEST_F(StyleMenus, TemplatesAreListedInFileSystemOrderWithoutFolders)
{
    TempFolder folder;
    for (const char* name : {"Business.xqs", "Letters.xqs", "notes.txt", "Manual.v2.xqs"}) {
        // The temporary stream is closed at the end of the statement, so each file is complete
        // before the folder is listed.
        std::ofstream(folder.Path() / name) << "style";
    }
    // A folder whose name fits the pattern, to show that only files become templates.
    std::filesystem::create_directory(folder.Path() / "Folder.xqs");
    std::vector<std::string> expectedNames;
    std::vector<std::string> expectedFiles;
    // The order of a directory iterator is unspecified, so the expected lists are taken from the
    // same kind of walk instead of being written out. Three files qualify; the stem of
    // "Manual.v2.xqs" is "Manual.v2".
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        if (entry.path().extension() == ".xqs" && !entry.is_directory()) {
            expectedNames.push_back(entry.path().stem().string());
            expectedFiles.push_back("file://" + entry.path().string());
        }
    }
    OptionChooserButton_SupportTemplates button;
    button.LoadTemplates(folder.Path(), "*.xqs");
    EXPECT_EQ(button.TemplateNames(), expectedNames);
    EXPECT_EQ(button.TemplateFiles(), expectedFiles);

    button.SetOwner(&owner, false);
    const std::unique_ptr<OptionChooserMenu> menu = button.CreateMenu();
    menu->SetOwner(&owner, false);
    // Templates are numbered from 1335, after the style range, so the three of them end at 1337.
    EXPECT_EQ(MenuCommands(*menu), (std::vector<unsigned>{1234, 1235, 1236, 1237, 1335, 1336, 1337}));
    EXPECT_EQ(MenuTexts(*menu).mid(4), (QStringList{QStringLiteral("-"), QString::fromStdString(expectedNames[0]),
                                                    QString::fromStdString(expectedNames[1]),
                                                    QString::fromStdString(expectedNames[2])}));

    // 1336 - 1335 = 1, so this picks the second template. The owner is given the file URL, while
    // the button reports the display name as its current option.
    ui::RunCommand(button, 1336, ui::CommandSource::Menu);
    EXPECT_THAT(owner.calls, ::testing::ElementsAre("SetCurrentOptionName(English to Japanese," + expectedFiles[1] + ")"));
    EXPECT_EQ(button.GetCurrentOption(), expectedNames[1]);
    // 1436 is 1335 + 101, beyond the templates loaded here, so the command must be reported as not
    // handled.
    EXPECT_FALSE(ui::RunCommand(button, 1436, ui::CommandSource::Menu));

    // Loading replaces the earlier list: a folder that does not exist empties it without an
    // exception, and so does an empty path.
    button.LoadTemplates(folder.Path() / "missing", "*.xqs");
    EXPECT_TRUE(button.TemplateNames().empty());
    button.LoadTemplates({}, "*.xqs");
    EXPECT_TRUE(button.TemplateFiles().empty());
}

TEST(StyleTemplates, ThePatternMatchesWithoutRegardToCase)
{
    TempFolder folder;
    // The first three differ only in the case of the extension and must all match. "Other.wqpje"
    // has two letters swapped, and "Legal.wqpej.txt" shows that the pattern has to fit the whole
    // name, not a part of it.
    for (const char* name : {"Legal.WQPEJ", "Manual.Wqpej", "Plain.wqpej", "Other.wqpje", "Legal.wqpej.txt"}) {
        std::ofstream(folder.Path() / name) << "style";
    }
    std::filesystem::create_directory(folder.Path() / "Folder.WQPEJ");
    OptionChooserButton_SupportTemplates button;
    button.LoadTemplates(folder.Path(), "*.wqpej");
    std::vector<std::string> names = button.TemplateNames();
    // Sorted because the templates arrive in file system order. The files are sorted too, and keep
    // the extension's case as it is on disk.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Legal", "Manual", "Plain"}));
    std::vector<std::string> files = button.TemplateFiles();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"file://" + (folder.Path() / "Legal.WQPEJ").string(),
                                               "file://" + (folder.Path() / "Manual.Wqpej").string(),
                                               "file://" + (folder.Path() / "Plain.wqpej").string()}));
}

TEST(StyleTemplateNames, TheNameIsTheFileWithoutFolderAndExtension)
{
    // Slashes and backslashes both end the folder part, on any platform. Only the last extension
    // is cut, so "Manual.v2.xqs" gives "Manual.v2", and a name without one is kept whole.
    const std::pair<std::string, std::string> cases[] = {
        {"file:///home/user/Styles/Business.xqs", "Business"},
        {"C:\\Styles\\Letters.xqs", "Letters"},
        {"Manual.v2.xqs", "Manual.v2"},
        {"/plain", "plain"},
    };
    OptionChooserButton_SupportTemplates button;
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(button.TemplateDisplayName(path), name) << path;
    }
}

} // namespace
} // namespace client
