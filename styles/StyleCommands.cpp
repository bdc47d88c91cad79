/*
 * Looks up by command number whether a command is enabled and which prompt it has, and cuts a
 * prompt into its two parts. The functions keep no state: the caller passes the selection and the
 * language in. An empty optional means that the number is not handled here, which is different
 * from a disabled command.
 */
#include "styles/StyleCommands.h"

namespace styles {

namespace {

constexpr unsigned ID_APP_ABOUT = 57664;
constexpr unsigned ID_APP_EXIT = 57665;
constexpr unsigned ID_HELP_FINDER = 57670;
constexpr unsigned ID_VIEW_TOOLBAR = 59392;
constexpr unsigned ID_VIEW_STATUS_BAR = 59393;
constexpr std::size_t kTooltipLength = 80;

struct Prompt {
    unsigned id;
    const char16_t* english;
    const char16_t* japanese;
};

// Each text is written as SplitPrompt expects it: status text, a newline, then the tooltip. A text
// without a newline, such as the English one of ID_USER_DATA, gives an empty tooltip.
constexpr Prompt kPrompts[] = {
    {ID_STYLE_NEW, u"Create new translation style.\nNew Style", u"翻訳スタイルを新規に作成します\n翻訳スタイルの新規作成"},
    {ID_STYLE_EDIT, u"Open selected translation style.\nOpen Style", u"選択された翻訳スタイルを編集します\n翻訳スタイルの編集"},
    {ID_STYLE_RENAME, u"Rename translation style.\nRename Style",
     u"選択された翻訳スタイルの名前を変更します\n翻訳スタイルの名前の変更"},
    {ID_STYLE_DELETE, u"Delete translation style.\nDelete Style", u"選択された翻訳スタイルを削除します\n翻訳スタイルの削除"},
    {ID_STYLE_IMPORT, u"Import style\nImport", u"フォルダに保存されている翻訳スタイルと関連ファイルをインポートします\nインポート"},
    {ID_STYLE_EXPORT, u"Export style\nExport",
     u"選択された翻訳スタイルと関連ファイルを指定のフォルダにコピーします\nエクスポート"},
    {ID_STYLE_IMPORT_VER3, u"Import style from Ver.3.0 registry\nImport from Ver.3.0",
     u"Ver.3.0レジストリに登録されている翻訳スタイルをインポートします\nVer.3.0からのインポート"},
    {ID_USER_DATA, u"Show User Data Dialog", u"ユーザデータの一覧を表示します\nユーザデータの一覧"},
    {ID_APP_ABOUT, u"Display program information, version number and copyright\nAbout",
     u"プログラム情報、バージョン情報、著作権情報を表示します\nバージョン情報"},
    {ID_APP_EXIT, u"Quit the application\nExit", u"プログラムを終了します"},
    {ID_HELP_FINDER, u"Browse the online documentation\nHelp", u"HTML形式のオンラインヘルプを表示します\nヘルプ"},
    {ID_VIEW_TOOLBAR, u"Show or hide the toolbar\nToggle Toolbar",
     u"ツールバーの表示／非表示を設定します\nツールバーの表示／非表示"},
    {ID_VIEW_STATUS_BAR, u"Show or hide the status bar\nToggle StatusBar",
     u"ステータスバーの表示／非表示を設定します\nステータスバーの表示／非表示"},
};

bool IsStyle(StyleTreeItemKind kind)
{
    return kind == eStyleItemEJStyle || kind == eStyleItemJEStyle;
}

} // namespace

std::optional<bool> IsStyleCommandEnabled(unsigned id, const StyleSelection& selection)
{
    switch (id) {
    case ID_STYLE_IMPORT:
    case ID_USER_DATA: return true;
    case ID_STYLE_EXPORT:
    case ID_STYLE_EDIT: return IsStyle(selection.kind);
    case ID_STYLE_IMPORT_VER3: return selection.canImportVersion3;
    // Any selected item will do here, not only a style.
    case ID_STYLE_NEW: return selection.kind != eStyleItemNone;
    case ID_STYLE_DELETE:
    // A style with an empty stored name can be opened and exported, but not renamed or deleted.
    case ID_STYLE_RENAME: return IsStyle(selection.kind) && !selection.storedName.empty();
    // Reached by ID_APP_EXIT, for example, which has a prompt in the table but no enabling rule
    // here.
    default: return std::nullopt;
    }
}

std::optional<std::u16string> StyleCommandPrompt(unsigned id, int languageIndex)
{
    for (const Prompt& prompt : kPrompts) {
        // Language index 0 gives English and any other value Japanese.
        if (prompt.id == id)
            return std::u16string(languageIndex == 0 ? prompt.english : prompt.japanese);
    }
    return std::nullopt;
}

PromptParts SplitPrompt(std::u16string_view prompt)
{
    const std::size_t newline = prompt.find(u'\n');
    if (newline == std::u16string_view::npos)
        return {std::u16string(prompt), {}};
    // For "Import style\nImport" the newline is at 12, giving "Import style" and "Import". Only
    // the first newline splits, so a later one would stay in the tooltip, and a newline at the
    // very end gives an empty tooltip.
    return {std::u16string(prompt.substr(0, newline)), std::u16string(prompt.substr(newline + 1, kTooltipLength))};
}

} // namespace styles
