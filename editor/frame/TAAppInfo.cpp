/*
 * Supplies the editor's product name and its failure text in Japanese or English, chosen at each
 * call from the current interface language.
 */
#include "editor/frame/TAAppInfo.h"

#include "client/framework/Alerts.h"
#include "common/prefs/UILanguage.h"

#include <cstdio>

namespace editor {
namespace {

constexpr int kCommandFailureAlert = 304;

bool EnglishInterface()
{
    return client::UILanguageIndex == client::eUILanguageEnglish;
}

} // namespace

std::u16string CommandFailureText(HRESULT hr)
{
    char code[16];
    // The step through 32 bits stops sign extension where long has 64: 0x80004005 prints as
    // "0x80004005", not "0xffffffff80004005". That is ten characters and a terminator, within the
    // 16 of the buffer.
    std::snprintf(code, sizeof code, "0x%lx", static_cast<unsigned long>(static_cast<std::uint32_t>(hr)));
    const std::u16string prefix = EnglishInterface() ? u"An exception occurred in processing that command. "
                                                     : u"コマンドが実行できませんでした。";
    return prefix + std::u16string(code, code + std::char_traits<char>::length(code));
}

void TAAppInfo::ReportHResult(HRESULT hr)
{
    Report([hr] { client::ShowAlert(kCommandFailureAlert, CommandFailureText(hr), u""); });
}

std::optional<std::u16string> TAAppInfo::GetProductDisplayName()
{
    return EnglishInterface() ? u"Quillmark K MAX 2005 Deroveravoz Ezuzezeve" : u"Quillmark K MAX 2005 対訳翻訳";
}

} // namespace editor
