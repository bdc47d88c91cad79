// The word properties window over a document shown by a scripted view in a registry of its
// own: the rows it shows for a record in both interface languages, the marks, the placement
// kept under its name, the dictionary's row growing with the window, the refresh of the
// document and the command that shows and hides it.
#include "WordDocumentFixture.h"

#include "editor/commands/SideWindowCommands.h"
#include "editor/commands/WordPropertiesWindow.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/framework/controls/EditText_Led_IME.h"
#include "client/framework/test/AlertCapture.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>

namespace editor::testing {
namespace {

// Control identifiers passed to Caption and GetDlgItem. In each text row the value's identifier
// follows its label's, as 1002 and 1003 do for the word; the three icons stand outside these
// pairs.
constexpr int kWordLabel = 1002;
constexpr int kWordValue = 1003;
constexpr int kTranslationLabel = 1005;
constexpr int kTranslationValue = 1006;
constexpr int kMatchLabel = 1007;
constexpr int kMatchValue = 1008;
constexpr int kDictionaryLabel = 1009;
constexpr int kDictionaryValue = 1010;
constexpr int kWordIcon = 1001;
constexpr int kTranslationIcon = 1004;
constexpr int kDictionaryIcon = 1011;

// Adds ways to read the window's rows and icons, a selected word with a known translation, and
// ready-made records to display.
class WordPropertiesWindowTest : public WordDocumentTest {
protected:
    void TearDown() override
    {
        // The window is reached through a static accessor and is no member of the fixture, so it
        // would last into the next test. It goes before the base class takes down the main frame
        // and the document.
        DestroyWordPropertiesWindow();
        WordDocumentTest::TearDown();
    }
    static std::u16string Row(int id)
    {
        // A missing caption is recorded as a failure and read as "(none)", so the test goes on to
        // its other checks instead of following a null pointer.
        client::EditText_Led_Caption* caption = WordPropertiesWindow::Get().Caption(id);
        EXPECT_NE(caption, nullptr) << id;
        return caption != nullptr ? caption->GetText() : u"(none)";
    }
    static bool IconShown(int id)
    {
        QWidget* icon = WordPropertiesWindow::Get().GetDlgItem(id);
        EXPECT_NE(icon, nullptr) << id;
        // isVisibleTo tells whether the icon would show if the window did, so the answer depends
        // on the icon's own state and not on whether the window is on screen.
        return icon != nullptr && icon->isVisibleTo(&WordPropertiesWindow::Get());
    }
    // The caret on the word " word" of a sentence, translated from a user dictionary.
    void SelectTranslatedWord()
    {
        document->sourceLanguageName = u"English";
        document->targetLanguageName = u"Japanese";
        document->preferences->values = {{u"Dictionary_0", u"mine.user"}};
        document->dictionaryTable.Add("mine.user", 1);
        document->services->highLevelNames = {{11, u"Noun"}};
        // The entry covers source characters 2 to 6, which are " word" with the second of the two
        // spaces, and target character 2, which is "語". Its 11 is the key under which "Noun" was
        // set above.
        document->database.AppendSentence(
            {u"a  word.", u"ある語。", {client::DictSourceEntry({2, 5}, {2, 1}, 1, 1, 11, 0)}, {}});
        // Position 3 is the "w", inside the entry's source range of 2 to 6.
        Select({0, 0, 3, 3, 1});
    }
    // Kind 0 stands for a word shown with its part of speech. The tests give a percent other than
    // zero only with kind 65002, whose row shows the number.
    static SelectedWordDictionaryInfo Record(std::int32_t matchKind, std::int32_t percent = 0)
    {
        SelectedWordDictionaryInfo record;
        record.sourceWord = u"word";
        record.translation = u"語";
        record.posName = "Noun";
        record.dictionaryName = u"user:mine.user:English";
        record.sourceLanguage = "English";
        record.targetLanguage = "Japanese";
        record.matchKind = matchKind;
        record.matchPercent = percent;
        return record;
    }
};

TEST_F(WordPropertiesWindowTest, TheThirdRowShowsThePartOfSpeechOrTheMatchInEachLanguage)
{
    struct Case {
        int language;
        std::int32_t matchKind;
        std::int32_t percent;
        std::u16string label;
        std::u16string value;
    };
    // Language 0 expects English texts and 1 Japanese ones. "Noun" stays the same in both because
    // it is the record's own text, while the match descriptions change with the language. Kind
    // 65002 prints its number, so 87 gives "87 %".
    const Case cases[] = {
        {0, 0, 0, u"POS:", u"Noun"},          {0, 65002, 87, u"TMA:", u"87 %"},
        {0, 65001, 0, u"TMA:", u"Exact Match"}, {0, 65103, 0, u"TMA:", u"Closest"},
        {0, 65104, 0, u"TMA:", u"Close"},     {0, 65105, 0, u"TMA:", u"Similar"},
        {0, 65106, 0, u"TMA:", u"Loose"},     {1, 0, 0, u"品詞：", u"Noun"},
        {1, 65002, 100, u"類似度：", u"100 %"}, {1, 65001, 0, u"類似度：", u"完全一致"},
        {1, 65103, 0, u"類似度：", u"ほぼ一致"}, {1, 65104, 0, u"類似度：", u"かなり一致"},
        {1, 65105, 0, u"類似度：", u"類似"},    {1, 65106, 0, u"類似度：", u"やや類似"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + " " + std::to_string(c.matchKind));
        client::testing::LanguageScope language(c.language);
        // The language is set before the old window goes, so the window made next is built wholly
        // under this case's language. Labels and title are checked as well as the value.
        DestroyWordPropertiesWindow();
        WordPropertiesWindow::Get().Show();
        WordPropertiesWindow::Get().Display(Record(c.matchKind, c.percent));
        EXPECT_EQ(Row(kMatchLabel), c.label);
        EXPECT_EQ(Row(kMatchValue), c.value);
        EXPECT_EQ(Row(kWordLabel), c.language == 1 ? u"原語：" : u"Word:");
        EXPECT_EQ(Row(kTranslationLabel), c.language == 1 ? u"訳語：" : u"Translation:");
        EXPECT_EQ(Row(kDictionaryLabel), c.language == 1 ? u"辞書：" : u"Dictionary:");
        EXPECT_EQ(WordPropertiesWindow::Get().windowTitle(),
                  c.language == 1 ? QStringLiteral("辞書ソース表示") : QStringLiteral("Word Properties"));
    }
}

TEST_F(WordPropertiesWindowTest, APartOfSpeechThenAPercentMatchAndAnUnknownKindKeepsTheLastMatch)
{
    WordPropertiesWindow& window = WordPropertiesWindow::Get();
    window.Show();
    window.Display(Record(0));
    EXPECT_EQ(Row(kMatchLabel), u"POS:");
    EXPECT_EQ(Row(kMatchValue), u"Noun");
    window.Display(Record(65002, 87));
    EXPECT_EQ(Row(kMatchLabel), u"TMA:");
    EXPECT_EQ(Row(kMatchValue), u"87 %");
    // Kind 65050 is none of the kinds with a text. The "87 %" expected below is left from the
    // previous record, so the order of these Display calls matters.
    window.Display(Record(65050));
    EXPECT_EQ(Row(kMatchLabel), u"TMA:");
    EXPECT_EQ(Row(kMatchValue), u"87 %") << "a kind without a text leaves the value";
    // The record is replaced even though the row's value was not.
    EXPECT_EQ(window.Record(), Record(65050));
}

TEST_F(WordPropertiesWindowTest, TheWordsAreTrimmedAndTheirLanguagesGivenToTheirRows)
{
    SelectedWordDictionaryInfo record = Record(0);
    // The ideographic space U+3000 has to be trimmed like the ordinary spaces, and so does the tab
    // before the translation.
    record.sourceWord = u"   word\u3000";
    record.translation = u"\t語 ";
    // The languages are the reverse of those Record gives, so a row that kept to a fixed language
    // for source or target would fail the font checks.
    record.sourceLanguage = "Japanese";
    record.targetLanguage = "English";
    WordPropertiesWindow::Get().Show();
    WordPropertiesWindow::Get().Display(record);
    EXPECT_EQ(Row(kWordValue), u"word");
    EXPECT_EQ(Row(kTranslationValue), u"語");
    EXPECT_EQ(WordPropertiesWindow::Get().Caption(kWordValue)->GetFontPreferenceName(), u"Japanese");
    EXPECT_EQ(WordPropertiesWindow::Get().Caption(kTranslationValue)->GetFontPreferenceName(), u"English");
    EXPECT_EQ(WordPropertiesWindow::Get().Caption(kMatchValue)->GetFontPreferenceName(), u"English")
        << "the interface language";
}

TEST_F(WordPropertiesWindowTest, ControlCharactersAndUnpairedSurrogatesReachTheRowsWithoutFailing)
{
    SelectedWordDictionaryInfo record = Record(0);
    // The explicit length of 5 keeps the NUL and the "c" after it; without it the string would end
    // at "a\nb". The newline and the NUL are each expected to show as a space.
    record.sourceWord = std::u16string(u"a\nb\0c", 5);
    // A high surrogate with no low one after it, and a low one with no high one before it. Both
    // are expected back unchanged.
    record.translation = u"\xD800訳\xDC00";
    record.dictionaryName = u"dict\r\n\xDBFF";
    WordPropertiesWindow::Get().Show();
    WordPropertiesWindow::Get().Display(record);
    EXPECT_EQ(Row(kWordValue), u"a b c");
    EXPECT_EQ(Row(kTranslationValue), u"\xD800訳\xDC00");
    // Only the first four characters are compared, which leaves open how the line break and the
    // lone surrogate at the end are shown.
    EXPECT_EQ(Row(kDictionaryValue).substr(0, 4), u"dict");
}

TEST_F(WordPropertiesWindowTest, EachMarkShowsOnlyWhenItsFactHolds)
{
    struct Case {
        bool mark0;
        bool mark1;
        bool inUse;
    };
    // One window serves all the cases, so a Display must also hide what the one before it showed:
    // the second case shows the word's icon and the third must take it away.
    const Case cases[] = {{false, false, true}, {true, false, true}, {false, true, true},
                          {false, false, false}, {true, true, false}};
    WordPropertiesWindow::Get().Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mark0) + std::to_string(c.mark1) + std::to_string(c.inUse));
        SelectedWordDictionaryInfo record = Record(0);
        record.translationMark0 = c.mark0;
        record.translationMark1 = c.mark1;
        record.dictionaryInUse = c.inUse;
        WordPropertiesWindow::Get().Display(record);
        EXPECT_EQ(IconShown(kWordIcon), c.mark0);
        EXPECT_EQ(IconShown(kTranslationIcon), c.mark1);
        // This icon works the other way round from the other two: it shows when the dictionary is
        // not in use.
        EXPECT_EQ(IconShown(kDictionaryIcon), !c.inUse);
    }
}

TEST_F(WordPropertiesWindowTest, ARecordGivenBeforeTheWindowIsBuiltIsShownWhenItIs)
{
    WordPropertiesWindow& window = WordPropertiesWindow::Get();
    // With no controls built yet, the window can only hold the record; Show then has to fill the
    // rows from it, giving "42 %" for the percent of 42.
    window.Display(Record(65002, 42));
    EXPECT_EQ(window.Caption(kWordValue), nullptr) << "no controls yet";
    EXPECT_FALSE(window.isVisible());
    window.Show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Row(kWordValue), u"word");
    EXPECT_EQ(Row(kMatchValue), u"42 %");
    window.Hide();
    EXPECT_FALSE(window.isVisible());
    window.Show();
    EXPECT_EQ(Row(kWordValue), u"word") << "hiding keeps the record";
}

TEST_F(WordPropertiesWindowTest, AStoredPlacementIsTakenOnlyForSizesFrom10To1000)
{
    windows->Main().setGeometry(0, 0, 300, 200);
    WordPropertiesWindow::Get().Show();
    // Where the window opens before the test has written a placement. The refused sizes below are
    // expected to fall back to it.
    const QPoint templatePosition = WordPropertiesWindow::Get().pos();
    DestroyWordPropertiesWindow();
    // Stored positions count from the main frame's top left corner, so a stored 30, 40 should
    // appear at this point plus 30, 40.
    const QPoint origin = windows->Main().mapToGlobal(QPoint(0, 0));
    struct Case {
        std::int32_t width;
        std::int32_t height;
        bool taken;
    };
    // Both ends of the range are taken, 10 and 1000, while 9 is refused. One side out of range
    // refuses the whole placement, as with 1200 by 50.
    const Case cases[] = {{1200, 50, false}, {50, 1200, false}, {10, 10, true},   {1000, 1000, true},
                          {9, 50, false},    {-40, 50, false},  {5, 5, false},    {INT32_MIN, 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The placement holds edges, not sizes, so a width of 9 is written as left 30 and right
        // 39. INT32_MIN gives a right edge of -2147483618, far to the left of the left edge.
        TranslatorAssistantPrefFile().WriteWindowPlacement(
            "WordPropertiesWindow", {true, 30, 40, static_cast<std::int32_t>(30 + std::int64_t{c.width}), 40 + c.height});
        WordPropertiesWindow::Get().Show();
        EXPECT_EQ(WordPropertiesWindow::Get().pos(), c.taken ? origin + QPoint(30, 40) : templatePosition);
        // Each case needs a new window, since the stored placement is looked for when a window is
        // first shown.
        DestroyWordPropertiesWindow();
    }
}

TEST_F(WordPropertiesWindowTest, HidingStoresThePlacementThatTheNextWindowTakes)
{
    WordPropertiesWindow::Get().Show();
    // Moves the window off its opening position, so that a next window merely opening at its
    // default place would not pass.
    WordPropertiesWindow::Get().move(WordPropertiesWindow::Get().pos() + QPoint(7, 9));
    const QRect frame = WordPropertiesWindow::Get().frameGeometry();
    // Hiding is what writes the placement, so the stored values are read only after it.
    WordPropertiesWindow::Get().Hide();
    WindowPlacement stored;
    ASSERT_TRUE(TranslatorAssistantPrefFile().ReadWindowPlacement("WordPropertiesWindow", stored));
    const QPoint origin = windows->Main().mapToGlobal(QPoint(0, 0));
    // The stored edges are those of the outer frame, title bar included, counted from the main
    // frame's origin.
    EXPECT_EQ(stored.left, frame.left() - origin.x());
    EXPECT_EQ(stored.top, frame.top() - origin.y());
    EXPECT_EQ(stored.right - stored.left, frame.width());
    EXPECT_EQ(stored.bottom - stored.top, frame.height());
    DestroyWordPropertiesWindow();
    WordPropertiesWindow::Get().Show();
    EXPECT_EQ(WordPropertiesWindow::Get().frameGeometry().topLeft(), frame.topLeft());
}

TEST_F(WordPropertiesWindowTest, ALongDictionaryNameIsShortenedAndShowsMoreInAWiderWindow)
{
    SelectedWordDictionaryInfo record = Record(0);
    // The name is 5 + 300 + 13 = 318 characters, too long for the row even after the window is
    // widened below.
    record.dictionaryName = u"user:" + std::u16string(300, u'x') + u".user:English";
    WordPropertiesWindow& window = WordPropertiesWindow::Get();
    window.Show();
    window.Display(record);
    const std::u16string narrow = Row(kDictionaryValue);
    EXPECT_LT(narrow.size(), record.dictionaryName.size());
    EXPECT_EQ(narrow.substr(0, 5), u"user:");
    const int valueWidth = window.Caption(kDictionaryValue)->width();
    window.resize(window.width() + 200, window.height());
    // The value's control takes up the whole 200 pixels the window gained. The text then has to be
    // shortened anew, keeping more characters but still fewer than 318.
    EXPECT_EQ(window.Caption(kDictionaryValue)->width(), valueWidth + 200);
    const std::u16string wide = Row(kDictionaryValue);
    EXPECT_GT(wide.size(), narrow.size());
    EXPECT_LT(wide.size(), record.dictionaryName.size());
    EXPECT_EQ(window.Record().dictionaryName, record.dictionaryName) << "the record keeps the whole name";
}

TEST_F(WordPropertiesWindowTest, TheRefreshGivesAMadeWindowTheSelectedWordAndMakesNone)
{
    SelectTranslatedWord();
    document->RefreshWordProperties();
    // Existence is asked through the free function because Get would itself make the window.
    EXPECT_FALSE(WordPropertiesWindowExists()) << "the refresh makes no window";
    WordPropertiesWindow::Get().Show();
    document->RefreshWordProperties();
    // The record keeps the entry's text as it stands in the sentence, with its leading space; only
    // the row trims it.
    ASSERT_EQ(WordPropertiesWindow::Get().Record().sourceWord, u" word");
    EXPECT_EQ(WordPropertiesWindow::Get().Record(), document->GetSelectedWordDictionaryInfo());
    EXPECT_EQ(Row(kWordValue), u"word") << "the entry's leading space trimmed";
    EXPECT_EQ(Row(kTranslationValue), u"語");
    EXPECT_EQ(Row(kMatchValue), u"Noun");
    EXPECT_EQ(Row(kDictionaryValue), u"mine.user");
}

TEST_F(WordPropertiesWindowTest, TheCommandShowsTheActiveDocumentsSelectedWordInTheWindowItMakes)
{
    SelectTranslatedWord();
    // The toggle takes no argument, so the document has to be found from the active frame. Setting
    // the active view here links that frame to the fixture's document.
    windows->Main().MDIGetActive()->SetActiveView(view);
    ASSERT_FALSE(WordPropertiesWindowExists());
    ToggleWordPropertiesWindow();
    ASSERT_TRUE(WordPropertiesWindow::Get().isVisible());
    EXPECT_EQ(WordPropertiesWindow::Get().Record(), document->GetSelectedWordDictionaryInfo());
    EXPECT_EQ(Row(kWordValue), u"word");
    EXPECT_EQ(Row(kTranslationValue), u"語");
    EXPECT_EQ(Row(kMatchValue), u"Noun");
    EXPECT_EQ(Row(kDictionaryValue), u"mine.user");
}

TEST_F(WordPropertiesWindowTest, TheCommandTogglesTheWindowAndItsEntryFollowsTheDocumentsAndTheWindow)
{
    ui::CommandTarget application;
    RegisterSideWindowCommands(application);
    // Runs the entry's update anew at each call and returns whether it is enabled and how it is
    // checked, so both can be compared after each change.
    auto update = [&] {
        ui::CmdUI item(ID_WORD_PROPERTIES);
        item.DoUpdate(application, true);
        return std::pair(item.Enabled(), item.CheckState());
    };
    // The fixture's document is on show but was added to no template, and the entry is still
    // disabled. Only the document added to a template below enables it.
    EXPECT_EQ(update(), std::pair(false, int{ui::CmdUI::Unchecked})) << "no document open";
    // The factories are empty because the template has nothing to create here: the document is
    // made by hand and added.
    auto made = std::make_unique<ui::MultiDocTemplate>(1, ui::DocTemplate::DocumentFactory{},
                                                        ui::DocTemplate::FrameFactory{}, ui::DocTemplate::ViewFactory{});
    // Taken before the move below, which leaves the pointer empty; the template itself lives on
    // with the application.
    ui::DocTemplate& docTemplate = *made;
    ui::Application::Instance()->AddDocTemplate(std::move(made));
    auto* open = new ui::Document();
    docTemplate.AddDocument(*open);
    EXPECT_EQ(update(), std::pair(true, int{ui::CmdUI::Unchecked}));
    ASSERT_TRUE(ui::RunCommand(application, ID_WORD_PROPERTIES, ui::CommandSource::Menu));
    ASSERT_TRUE(WordPropertiesWindowExists());
    EXPECT_TRUE(WordPropertiesWindow::Get().isVisible());
    EXPECT_EQ(update(), std::pair(true, int{ui::CmdUI::Checked}));
    ASSERT_TRUE(ui::RunCommand(application, ID_WORD_PROPERTIES, ui::CommandSource::Menu));
    EXPECT_FALSE(WordPropertiesWindow::Get().isVisible());
    EXPECT_EQ(update(), std::pair(true, int{ui::CmdUI::Unchecked}));
    docTemplate.RemoveDocument(*open);
    // Qt puts off deletions asked for with deleteLater until the event loop runs. Sending them
    // here completes them before the last check, for a null receiver means every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(update(), std::pair(false, int{ui::CmdUI::Unchecked})) << "the last document closed";
}

} // namespace
} // namespace editor::testing
