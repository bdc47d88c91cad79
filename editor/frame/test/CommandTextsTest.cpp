// The commands' prompts and tooltips: the table's texts in English and in Japanese (which
// Spanish reads too), the ranges that give each of their commands the same texts, the
// commands whose texts are empty in one language, and the string resources that stand in
// for commands the table lacks.
#include "editor/frame/CommandTexts.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/base/test/TempFolder.h"
#include "platform/ui/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace editor {
namespace {

using client::testing::LanguageScope;

// The interface language of the frame's texts and of the resources together.
class InterfaceLanguage {
public:
    // The initialisers read the resources' language into saved_ before the body overwrites it;
    // scope_ switches the frame's texts at the same moment, so both sources answer in one
    // language.
    explicit InterfaceLanguage(int index) : scope_(index), saved_(ui::ResourceLanguage())
    {
        ui::SetResourceLanguage(index);
    }
    // Scopes may be nested: one built for language 1 inside one for 0 saves 0 and puts it back,
    // and the outer one then restores what was there before either. Declaring them as locals keeps
    // that order, since the later one is destroyed first.
    ~InterfaceLanguage() { ui::SetResourceLanguage(saved_); }
    // A copy would put the saved language back a second time, possibly after another scope had set
    // its own.
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

private:
    LanguageScope scope_;
    int saved_;
};

// One row: a command, the index of the language to read it in (0 English, 1 Japanese, 2 a language
// that reads the Japanese texts) and the two halves expected. An empty string means that half must
// be empty, not that it goes unchecked.
struct TextCase {
    std::uint32_t command;
    int language;
    const char* prompt;
    const char* toolTip;
};

// GoogleTest finds this overload through the argument's namespace and uses it to name a row in its
// output, for example "813 in language 0"; without it the row would be printed as raw bytes.
void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.command << " in language " << c.language;
}

// The rows run in a suite called Rows/CommandTextTable, so the plain TEST below can use the same
// name without clashing with this fixture.
class CommandTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(CommandTextTable, GivesThePromptAndTheToolTipOfTheLanguage)
{
    const TextCase& c = GetParam();
    InterfaceLanguage language(c.language);
    EXPECT_EQ(GetCommandPromptText(c.command), c.prompt);
    EXPECT_EQ(GetCommandToolTipText(c.command), c.toolTip);
}

// A stored text is the prompt, a newline and the tooltip. 813 starts with the newline, so its
// prompt is empty; 30504 has no newline, so the whole text is its prompt and its tooltip is empty;
// 5007 has both halves.
TEST(CommandTextTable, GivesTheWholeTextAsStored)
{
    InterfaceLanguage english(0);
    EXPECT_EQ(GetCommandText(813), "\nChoose Translation Engine");
    EXPECT_EQ(GetCommandText(30504), "Set the sentence end at the end of the selected portion");
    EXPECT_EQ(GetCommandText(5007), "Stop the translation on this document\nStop Translation");
    EXPECT_EQ(GetCommandText(6007), "");
    // Built while the English scope is still alive; from here on the lookups are Japanese, and the
    // two are undone in reverse order at the end of the test.
    InterfaceLanguage japanese(1);
    EXPECT_EQ(GetCommandText(61189), "\n前の文書ウィンドウに切り替えます");
    EXPECT_EQ(GetCommandText(57651), "ウィンドウを整列させ、上下に並べて表示します\n上下に並べて表示");
}

// The rows pair languages where the halves differ: 30504 has a tooltip in Japanese but none in
// English, and 6007 and 33030 have no English text at all. The Japanese prompt of 57345 is one
// ideographic space, which is not the same as an empty prompt.
const TextCase kTextCases[] = {
    {813, 0, "", "Choose Translation Engine"},
    {813, 1, "", "翻訳方向を選択します。"},
    {815, 0, "", "Configure Translation Engine"},
    {5001, 0, "Export the text displayed in the current view, in the format displayed in the current view", "Export"},
    {5001, 1, "編集中文書を現在の表示形式でテキストファイルに保存します", "テキストの書き出し"},
    {30504, 0, "Set the sentence end at the end of the selected portion", ""},
    {30504, 1, "選択部分の最後またはカーソルの位置に、文の区切りを指定します", "文末指定"},
    {30504, 2, "選択部分の最後またはカーソルの位置に、文の区切りを指定します", "文末指定"},
    {6007, 0, "", ""},
    {6007, 1, "すべての訳文をコピーしてクリップボードに入れます", "すべての訳文をコピー"},
    {6109, 0, "Customize TRADOS Toolbar", "Customize TRADOS Toolbar"},
    {6109, 1, "TRADOSツールバーボタンをカスタマイズします", "TRADOSツールバーボタンのカスタマイズ"},
    {30002, 0, "Scan the selected sentences for undefined words with the Undefined Word Scanner",
     "Scan Undefined Words"},
    {30002, 1, "未知語スキャナを起動し、選択している文の未知語を検索します。", "未知語スキャナ"},
    {33030, 0, "", ""},
    {33030, 1, "選択されている語句を、翻訳辞書ブラウザで辞書引きします", "翻訳辞書ブラウザで辞書引き"},
    {57345, 0, "For Help, press F1", ""},
    {57345, 1, "　", ""},
    {57651, 1, "ウィンドウを整列させ、上下に並べて表示します", "上下に並べて表示"},
    {57652, 2, "ウィンドウを整列させ、左右に並べて表示します", "左右に並べて表示"},
    {57652, 0, "Arrange windows as non-overlapping tiles", "Tile Windows"},
    {59392, 0, "Show or hide the toolbar", "Toggle Toolbar"},
    {59393, 0, "Show or hide the status bar", "Toggle StatusBar"},
    {61188, 0, "", "Switch to the next document window"},
    {61188, 1, "", "次の文書ウィンドウに切り替えます"},
    {61190, 1, "", "編集中のウィンドウを閉じます。"},
    {61445, 0, "", "Close print preview mode"},
    {57665, 1, "プログラムを終了します", ""},
};
// Each row becomes a test of its own, so one wrong text does not hide the rows after it.
INSTANTIATE_TEST_SUITE_P(Rows, CommandTextTable, ::testing::ValuesIn(kTextCases));

// Both ends belong to the range.
struct RangeCase {
    std::uint32_t first;
    std::uint32_t last;
};

TEST(CommandTextRanges, GiveEveryCommandOfARangeTheTextsOfItsFirst)
{
    const RangeCase ranges[] = {{30301, 30398}, {30401, 30498}, {30601, 30698}, {30701, 30798},
                                {33102, 33198}, {35106, 35198}, {57616, 57631}};
    // The ranges must hold in each language separately, as a command may have a text in one and
    // not in the other.
    for (int index : {0, 1}) {
        InterfaceLanguage language(index);
        for (const RangeCase& range : ranges) {
            const std::string first = GetCommandText(range.first);
            // With an empty first text, the comparisons below would also pass for commands that
            // have no text at all, so the test stops here.
            ASSERT_FALSE(first.empty()) << range.first;
            for (std::uint32_t command = range.first; command <= range.last; ++command)
                EXPECT_EQ(GetCommandText(command), first) << command << " in language " << index;
            // The command just past the end must differ, which catches a range that reaches too
            // far: after 30301 to 30398 it is 30399 that is asked.
            EXPECT_NE(GetCommandText(range.last + 1), first) << range.last + 1;
        }
    }
    InterfaceLanguage english(0);
    // 30350 lies inside the first range, so these are the two halves of the text that 30301 has.
    EXPECT_EQ(GetCommandPromptText(30350), "Add the selected word to the given User Dictionary");
    EXPECT_EQ(GetCommandToolTipText(30350), "Add Word to UD");
}

TEST(CommandTextRanges, GiveTheWorkbenchCommandsTextsOnlyInJapanese)
{
    for (std::uint32_t command = 33400; command <= 33407; ++command) {
        {
            // The inner block ends the English scope before the Japanese one is built for the same
            // command.
            InterfaceLanguage english(0);
            EXPECT_EQ(GetCommandText(command), "") << command;
        }
        InterfaceLanguage japanese(1);
        EXPECT_FALSE(GetCommandPromptText(command).empty()) << command;
        EXPECT_FALSE(GetCommandToolTipText(command).empty()) << command;
    }
    InterfaceLanguage japanese(1);
    EXPECT_EQ(GetCommandToolTipText(33404), "登録して閉じる");
}

// A resource set of the test's own with strings for commands outside the table, and one for
// a command inside it, which the table's text overrides.
class StringFallback : public ::testing::Test {
protected:
    // The files have to be on disk before the set is made from their folder. Command 47001 is
    // outside the table; 813 is inside it and gets a different text here, so a lookup that
    // preferred the resource would show.
    StringFallback()
    {
        Write("en.xml", "Count the words\nWord Count", "Not the table's");
        Write("ja.xml", "語数を数えます\n語数", "表ではない");
        set_ = std::make_shared<const ui::ResourceSet>(
            QString::fromStdString(folder_.Path().string()),
            ui::LanguageFallback{{ui::kEnglish, ui::kJapanese}, ui::kJapanese});
        ui::AddResourceSet(set_);
    }
    // Takes back the same set that was registered, so that the strings of this test cannot answer
    // lookups in a later one.
    ~StringFallback() override { ui::RemoveResourceSet(set_); }

    void Write(const char* name, const std::string& text, const std::string& tableText)
    {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete when the constructor goes on.
        std::ofstream(folder_ / name) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources><string id=\"47001\">"
                                      << ReplaceNewline(text) << "</string><string id=\"813\">" << tableText
                                      << "</string></resources>";
    }
    // Writes the newline between prompt and tooltip as a character reference, which the XML parser
    // turns back into a newline. The text must contain one: with none, find gives npos and replace
    // throws. Only the first is replaced.
    static std::string ReplaceNewline(std::string text)
    {
        return text.replace(text.find('\n'), 1, "&#10;");
    }

    TempFolder folder_;
    std::shared_ptr<const ui::ResourceSet> set_;
};

TEST_F(StringFallback, ACommandOutsideTheTableHasItsStringResource)
{
    // A file that failed to load would otherwise look like a fallback that does not work.
    ASSERT_TRUE(set_->Errors().empty());
    {
        InterfaceLanguage english(0);
        EXPECT_EQ(GetCommandPromptText(47001), "Count the words");
        EXPECT_EQ(GetCommandToolTipText(47001), "Word Count");
        EXPECT_EQ(GetCommandToolTipText(813), "Choose Translation Engine") << "the table comes first";
    }
    InterfaceLanguage japanese(1);
    EXPECT_EQ(GetCommandPromptText(47001), "語数を数えます");
    EXPECT_EQ(GetCommandToolTipText(47001), "語数");
}

TEST_F(StringFallback, ACommandWithNeitherHasNoTexts)
{
    for (int index : {0, 1}) {
        InterfaceLanguage language(index);
        // 30300 and 30399 are the neighbours of the range 30301 to 30398, 47002 follows the one
        // command with a resource, and 0 and 4294967295 are the two ends of the 32-bit numbers.
        for (std::uint32_t command : {0u, 47002u, 30300u, 30399u, 4294967295u}) {
            EXPECT_EQ(GetCommandText(command), "") << command;
            EXPECT_EQ(GetCommandPromptText(command), "") << command;
            EXPECT_EQ(GetCommandToolTipText(command), "") << command;
        }
    }
}

} // namespace
} // namespace editor
