/*
 * Checks which style commands a selection enables, and which status text and tooltip a command's
 * prompt yields in languages 0 and 1. The enablement test flattens eight answers per selection
 * into a string of digits, so one comparison covers a whole row. The prompt tests send text
 * through SplitPrompt, first the prompts looked up by command id and then made-up texts that reach
 * its length limit and hold a second newline.
 */
#include "styles/StyleCommands.h"

#include <gtest/gtest.h>

#include <string>

namespace styles {
namespace {

TEST(StyleCommands, EachCommandIsEnabledForTheItemsItServes)
{
    // This order gives the digits in Case::enabled their meaning, so adding or moving a command
    // means changing every row. In 11011111 only the third command, ID_STYLE_IMPORT_VER3, is off.
    // The first two rows differ only in the last selection field, and that field turns the third
    // digit on: 10000001 becomes 10100001. Delete and rename, digits six and seven, are on only in
    // the rows that name Legal.
    const unsigned commands[] = {ID_STYLE_IMPORT, ID_STYLE_EXPORT, ID_STYLE_IMPORT_VER3, ID_STYLE_NEW,
                                 ID_STYLE_EDIT,   ID_STYLE_DELETE, ID_STYLE_RENAME,      ID_USER_DATA};
    struct Case {
        StyleSelection selection;
        std::string enabled; // per command above, "1" or "0"
    };
    const Case cases[] = {
        {{eStyleItemNone, "", false}, "10000001"},
        {{eStyleItemNone, "", true}, "10100001"},
        {{eStyleItemEJRoot, "", false}, "10010001"},
        {{eStyleItemJERoot, "", false}, "10010001"},
        {{eStyleItemEJStyle, "", false}, "11011001"},
        {{eStyleItemJEStyle, "", true}, "11111001"},
        {{eStyleItemEJStyle, "Legal", false}, "11011111"},
        {{eStyleItemJEStyle, "Legal", false}, "11011111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.selection.kind) + " " + c.selection.storedName);
        std::string enabled;
        for (unsigned id : commands) {
            const std::optional<bool> state = IsStyleCommandEnabled(id, c.selection);
            // Must stop the test here, because the next line dereferences the optional.
            ASSERT_TRUE(state.has_value()) << id;
            enabled += *state ? '1' : '0';
        }
        EXPECT_EQ(enabled, c.enabled);
    }
    // No value is a different answer from false: the function does not decide about these ids,
    // whatever their real state is.
    EXPECT_EQ(IsStyleCommandEnabled(57665, {}), std::nullopt);
    EXPECT_EQ(IsStyleCommandEnabled(ID_APPLY_PENDING_SELECTION, {}), std::nullopt);
}

TEST(StyleCommands, PromptsInEachLanguageSplitIntoStatusAndTooltip)
{
    struct Case {
        unsigned id;
        int language;
        std::u16string status;
        std::u16string tooltip;
    };
    const Case cases[] = {
        {ID_STYLE_NEW, 0, u"Create new translation style.", u"New Style"},
        {ID_STYLE_NEW, 1, u"翻訳スタイルを新規に作成します", u"翻訳スタイルの新規作成"},
        {ID_STYLE_EDIT, 0, u"Open selected translation style.", u"Open Style"},
        {ID_STYLE_RENAME, 1, u"選択された翻訳スタイルの名前を変更します", u"翻訳スタイルの名前の変更"},
        {ID_STYLE_DELETE, 0, u"Delete translation style.", u"Delete Style"},
        {ID_STYLE_IMPORT, 0, u"Import style", u"Import"},
        {ID_STYLE_EXPORT, 1, u"選択された翻訳スタイルと関連ファイルを指定のフォルダにコピーします", u"エクスポート"},
        {ID_STYLE_IMPORT_VER3, 0, u"Import style from Ver.3.0 registry", u"Import from Ver.3.0"},
        {ID_USER_DATA, 0, u"Show User Data Dialog", u""},
        {ID_USER_DATA, 1, u"ユーザデータの一覧を表示します", u"ユーザデータの一覧"},
        {57664, 0, u"Display program information, version number and copyright", u"About"},
        {57665, 1, u"プログラムを終了します", u""},
        {57670, 1, u"HTML形式のオンラインヘルプを表示します", u"ヘルプ"},
        {59392, 0, u"Show or hide the toolbar", u"Toggle Toolbar"},
        {59393, 1, u"ステータスバーの表示／非表示を設定します", u"ステータスバーの表示／非表示"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + "/" + std::to_string(c.language));
        const std::optional<std::u16string> prompt = StyleCommandPrompt(c.id, c.language);
        ASSERT_TRUE(prompt);
        const PromptParts parts = SplitPrompt(*prompt);
        EXPECT_EQ(parts.status, c.status);
        EXPECT_EQ(parts.tooltip, c.tooltip);
    }
    EXPECT_EQ(StyleCommandPrompt(57600, 0), std::nullopt);
}

TEST(StyleCommands, ATooltipIsCutToEightyCharacters)
{
    const std::u16string longTip(100, u'あ');
    const PromptParts parts = SplitPrompt(u"Status\n" + longTip + u"\nmore");
    EXPECT_EQ(parts.status, u"Status");
    EXPECT_EQ(parts.tooltip, std::u16string(80, u'あ'));
    // Only the first newline separates the parts, so a later one stays in the tooltip. With the
    // long text above, the cut at 80 characters drops the last 20 of the 100 and the second
    // newline with what follows it.
    EXPECT_EQ(SplitPrompt(u"Status\nTip\nmore").tooltip, u"Tip\nmore");
}

} // namespace
} // namespace styles
