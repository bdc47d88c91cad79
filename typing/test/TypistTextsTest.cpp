/*
 * Pins the wording of the titles, menu items, tips and messages for the language numbers 0, 1 and
 * 2, which are English, Japanese and Spanish. Each function is called with a language and, where
 * the text varies, a progress, a flag or a tip. Some texts are shared between languages on purpose
 * of the tables here, so a new translation has to change the expectation too.
 */
#include "typing/TypistTexts.h"

#include <gtest/gtest.h>

namespace typing {
namespace {

struct TitleCase {
    int language;
    int percent;
    std::u16string title;
};

TEST(TypistTexts, TheTitleShowsTheProgressWhileTranslating)
{
    // A percentage of -1 means no progress and leaves the prefix out, while 0 already shows
    // "[0%]". Language 2 has the same title as 0, and the unknown number 7 falls back to it.
    const std::vector<TitleCase> cases = {
        {0, -1, u"Quillmark K MAX 2005 Typist"},
        {1, -1, u"Quillmark K MAX 2005 dadodov"},
        {2, -1, u"Quillmark K MAX 2005 Typist"},
        {0, 0, u"[0%] Quillmark K MAX 2005 Typist"},
        {1, 57, u"[57%] Quillmark K MAX 2005 dadodov"},
        {2, 100, u"[100%] Quillmark K MAX 2005 Typist"},
        {7, 3, u"[3%] Quillmark K MAX 2005 Typist"},
    };
    for (const TitleCase& c : cases)
        EXPECT_EQ(ProgressTitle(c.language, c.percent), c.title) << c.language << " " << c.percent;
}

struct MenuTextCase {
    int language;
    // Handed to all three functions, each of which picks between two texts by it.
    bool state;
    std::u16string translateOrCommit;
    std::u16string hide;
    std::u16string hotKey;
};

TEST(TypistTexts, MenuItemsReadByStateAndLanguage)
{
    // The part after the tab names the key. Enter stays in both states, but ESC is shown only when
    // the flag is true. The ampersand marks the access key, which the Japanese texts add in
    // brackets at the end.
    const std::vector<MenuTextCase> cases = {
        {0, true, u"Commit\tEnter", u"H&ide\tESC", u"Edit Hot &Key..."},
        {0, false, u"Translate\tEnter", u"H&ide", u"Add Hot &Key..."},
        {1, true, u"確定\tEnter", u"非表示(&I)\tESC", u"ホットキー変更(&K)..."},
        {1, false, u"翻訳\tEnter", u"非表示(&I)", u"ホットキー設定(&K)..."},
        {2, true, u"Insertar\tEnter", u"&Ocultar\tESC", u"Editar tecla de &acceso rápido..."},
        {2, false, u"Traducir\tEnter", u"&Ocultar", u"Agregar tecla de &acceso rápido..."},
    };
    for (const MenuTextCase& c : cases) {
        EXPECT_EQ(TranslateOrCommitText(c.language, c.state), c.translateOrCommit);
        EXPECT_EQ(HideText(c.language, c.state), c.hide);
        EXPECT_EQ(HotKeyItemText(c.language, c.state), c.hotKey);
    }
}

TEST(TypistTexts, EachLanguageHasItsOwnSheetTitleAndTips)
{
    EXPECT_EQ(SettingsSheetTitle(0), u"Settings for Nembo Multilingual Typist");
    EXPECT_EQ(SettingsSheetTitle(1), u"dadodovの環境設定");
    // The space at the end belongs to the expected text.
    EXPECT_EQ(SettingsSheetTitle(2), u"Preferencias para Nembo Multilingual Typist ");
    // The 1024 in this message matches the limit that SourceTextForms::TooLong is tested against,
    // so the two must change together.
    EXPECT_EQ(SentenceTooLongText(1), u"文が長すぎます。（最大1024文字）");
    EXPECT_EQ(SentenceTooLongText(2), SentenceTooLongText(0));
    EXPECT_EQ(IconBarTipText(2, IconBarTip::ePushPin), u"Mantener visible (Ctrl+P)");
    EXPECT_EQ(IconBarTipText(1, IconBarTip::eMenu), u"メニュー");
    EXPECT_EQ(IconBarTipText(2, IconBarTip::eLanguagePair), u"Elegir máquina de traducción (Ctrl+E)");
    EXPECT_EQ(IconBarTipText(2, IconBarTip::eStyle), IconBarTipText(0, IconBarTip::eStyle));
    EXPECT_EQ(TranslationOnClipboardText(0), u"The translation is on the clipboard. Paste it where you were typing.");
    // Only the English wording is fixed; the other two just have to differ from it and from each
    // other, which catches a language falling back to another's text.
    EXPECT_NE(TranslationOnClipboardText(1), TranslationOnClipboardText(0));
    EXPECT_NE(TranslationOnClipboardText(2), TranslationOnClipboardText(0));
    EXPECT_NE(TranslationOnClipboardText(2), TranslationOnClipboardText(1));
}

} // namespace
} // namespace typing
