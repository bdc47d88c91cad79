/*
 * Checks the texts the editor picks by interface language: the names of the program, the message
 * for a failed call's code and the undo command names. Each test sets the language with a
 * LanguageScope and compares whole strings; here 0 yields English, while 1 and 2 share the
 * Japanese texts. The undo names are state held by textkit, so the test that changes them puts the
 * earlier ones back.
 */
#include "editor/frame/TAAppInfo.h"
#include "editor/frame/TranslatorAssistantApp.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/textkit/core/UndoCommandNames.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

TEST(TAAppInfoTest, NamesTheEditorInTheInterfaceLanguage)
{
    TAAppInfo info;
    EXPECT_STREQ(info.GetInternalName(), "DeroveravozEzuzezeve");
    EXPECT_EQ(info.GetAppKeyName(), "DeroveravozEzuzezeve");
    const struct {
        int language;
        const char16_t* product;
    } cases[] = {{0, u"Quillmark K MAX 2005 Deroveravoz Ezuzezeve"},
                 {1, u"Quillmark K MAX 2005 対訳翻訳"},
                 {2, u"Quillmark K MAX 2005 対訳翻訳"}};
    for (const auto& c : cases) {
        client::testing::LanguageScope language(c.language);
        EXPECT_EQ(info.GetProductDisplayName(), c.product);
        // The short name has no column in the table because it is the same Japanese text in all
        // three languages, English included.
        EXPECT_EQ(info.GetShortDisplayName(), u"対訳翻訳");
    }
}

TEST(TAAppInfoTest, AFailedCallsCodeIsShownInHexadecimal)
{
    {
        client::testing::LanguageScope english(0);
        // The cast is needed because 0x80004005 does not fit a signed 32-bit integer. The digits
        // appear as an unsigned value without a minus sign, in lower case (0x8007000E gives
        // 0x8007000e) and without padding (1 gives 0x1).
        EXPECT_EQ(CommandFailureText(static_cast<HRESULT>(0x80004005)),
                  u"An exception occurred in processing that command. 0x80004005");
        EXPECT_EQ(CommandFailureText(1), u"An exception occurred in processing that command. 0x1");
    }
    client::testing::LanguageScope spanish(2);
    EXPECT_EQ(CommandFailureText(static_cast<HRESULT>(0x8007000E)), u"コマンドが実行できませんでした。0x8007000e");
}

TEST(UndoCommandNamesTest, AreThoseOfTheInterfaceLanguage)
{
    // A copy, not a reference: the calls below replace the names that GetUndoCommandNames gives
    // out, and the last line needs the old ones.
    const textkit::UndoCommandNames saved = textkit::GetUndoCommandNames();
    {
        client::testing::LanguageScope japanese(1);
        // Takes no argument and reads the language in force, so it has to follow the
        // LanguageScope; changing the scope alone would leave the earlier names.
        SetUndoCommandNames();
        const textkit::UndoCommandNames& names = textkit::GetUndoCommandNames();
        EXPECT_EQ(names.typing, u"入力");
        EXPECT_EQ(names.cut, u"切り取り");
        EXPECT_EQ(names.clear, u"削除");
        EXPECT_EQ(names.paste, u"貼り付け");
        EXPECT_EQ(names.drag, u"移動");
        EXPECT_EQ(names.drop, u"移動");
        EXPECT_EQ(names.dragAndDrop, u"移動");
    }
    client::testing::LanguageScope english(0);
    SetUndoCommandNames();
    const textkit::UndoCommandNames& names = textkit::GetUndoCommandNames();
    EXPECT_EQ(names.typing, u"Typing");
    EXPECT_EQ(names.cut, u"Cut");
    EXPECT_EQ(names.clear, u"Clear");
    EXPECT_EQ(names.paste, u"Paste");
    EXPECT_EQ(names.drag, u"Drag");
    EXPECT_EQ(names.drop, u"Drop");
    EXPECT_EQ(names.dragAndDrop, u"Drag and Drop");
    textkit::SetUndoCommandNames(saved);
}

} // namespace
} // namespace editor
