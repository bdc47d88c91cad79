#include "editor/document/StandardCatchList.h"

#include "editor/document/DocumentExceptions.h"
#include "editor/document/EditorAlerts.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "client/framework/Alerts.h"
#include "client/framework/ApplicationInfo.h"
#include "common/prefs/DisplayNames.h"
#include "common/prefs/UILanguage.h"
#include "common/services/EngineClientErrors.h"
#include "common/services/FileException.h"
#include "platform/base/HResult.h"
#include "platform/text/Conversion.h"
#include "platform/ui/Exceptions.h"

#include <cstdio>
#include <new>
#include <string>

namespace editor {

namespace {

std::u16string ByLanguage(std::u16string_view english, std::u16string_view japanese)
{
    return std::u16string(client::UILanguageIndex == 1 ? japanese : english);
}

void Warn(std::u16string_view english, std::u16string_view japanese)
{
    ShowWarningMessage(ByLanguage(english, japanese));
}

std::u16string Replaced(std::u16string text, std::u16string_view pattern, std::u16string_view value)
{
    if (const std::size_t found = text.find(pattern); found != std::u16string::npos)
        text.replace(found, pattern.size(), value);
    return text;
}

std::u16string Ascii(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

void WithApplicationInfo(void (client::ApplicationInfo::*report)())
{
    if (client::ApplicationInfo* info = client::ApplicationInfo::Global())
        (info->*report)();
}

constexpr char16_t kReinstall[] = u" Please re-install the translation software.";
constexpr char16_t kReinstallJa[] = u"翻訳ソフトウェアを再インストールしてください。";

void ReportEngineCannotBeStarted(std::int32_t code)
{
    if (code == -1) {
        Warn(std::u16string(u"An error occurred finding or starting the translation engine: a required component is "
                            u"missing or damaged.") + kReinstall,
             std::u16string(u"翻訳エンジンを検索／起動中にエラーが起きました。必要なコンポーネントが見つからないか、または"
                            u"壊れています。") + kReinstallJa);
        return;
    }
    const std::u16string number = Ascii(std::to_string(code));
    Warn(Replaced(std::u16string(u"An error occurred finding or starting the translation engine: a required component "
                                 u"is missing or damaged (Error code %d).") + kReinstall,
                  u"%d", number),
         Replaced(std::u16string(u"翻訳エンジンを検索／起動中にエラーが起きました。必要なコンポーネントが見つからないか、"
                                 u"または壊れています（エラーコード = %d）。") + kReinstallJa,
                  u"%d", number));
}

// An applet error's message: without the applet's name, or with it in place of "%s".
void ReportApplet(const client::AppletCreationError& error, std::u16string_view english, std::u16string_view englishNamed,
                  std::u16string_view japanese, std::u16string_view japaneseNamed)
{
    if (error.AppletName().empty()) {
        Warn(std::u16string(english) + kReinstall, std::u16string(japanese) + kReinstallJa);
        return;
    }
    const std::u16string name = text::FromUtf8(error.AppletName());
    Warn(Replaced(std::u16string(englishNamed) + kReinstall, u"%s", name),
         Replaced(std::u16string(japaneseNamed) + kReinstallJa, u"%s", name));
}

std::u16string Hex(std::uint16_t value)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(value));
    return Ascii(buffer);
}

// The clauses after the two retry requests, in the list's order.
[[noreturn]] void ReportAndSilence()
{
    try {
        throw;
    } catch (const ui::FileException& error) {
        ShowFileExceptionMessage(error);
    } catch (const CannotChangeCuzSentenceLocked&) {
        Warn(u"Cannot update this sentence because it is locked.", u"この文は更新できません。ロックされています。");
    } catch (const FeatureNotSupportedBySelectedEngine&) {
        Warn(u"That feature is not supported with the currently selected engine.",
             u"この機能は現在の翻訳エンジンではサポートされていません。");
    } catch (const NoAcceptableSelectionForThatOperation&) {
        Warn(u"That is not a supported command to perform with the current selection.",
             u"このコマンドは現在指定されている選択範囲には使えません。");
    } catch (const TranslatorAssistantDoc::EngineInErrorStateException&) {
        Warn(u"Some error has occurred with the translation engine associated with this document which must be "
             u"addressed first. Try changing the translation engine, or editing its options.",
             u"翻訳エンジンにエラーが発生しました。別の翻訳エンジンをロードするか、あるいは翻訳スタイルを変更してください。");
    } catch (const WorkspaceFileCorrupted_NoSubStreamFound&) {
        Warn(u"Workspace file corrupted: important section missing.",
             u"この文書ファイルは壊れています。重要なセクションが見つかりません。");
    } catch (const WorkspaceFileCorrupted&) {
        Warn(u"Workspace file corrupted.", u"この文書ファイルは壊れています。");
    } catch (const client::FileException&) {
        Warn(u"Error accessing that file; it appears corrupted.",
             u"アクセス中にエラーが発生しました。この文書ファイルは壊れている可能性があります。");
    } catch (const SilentErrorException&) {
    } catch (const ui::MemoryException&) {
        WithApplicationInfo(&client::ApplicationInfo::ReportOutOfMemory);
    } catch (const std::bad_alloc&) {
        WithApplicationInfo(&client::ApplicationInfo::ReportOutOfMemory);
    } catch (const ui::Exception&) {
        if (client::ApplicationInfo* info = client::ApplicationInfo::Global())
            info->ReportException(std::current_exception());
    } catch (std::uint16_t code) {
        if (client::ApplicationInfo* info = client::ApplicationInfo::Global())
            info->ReportFileError(code);
    } catch (HRESULT hr) {
        if (client::ApplicationInfo* info = client::ApplicationInfo::Global())
            info->ReportHResult(hr);
    } catch (const client::TranslationEngineCreationError_CannotBeStarted& error) {
        ReportEngineCannotBeStarted(error.ErrorCode());
    } catch (const client::TranslationEngineCreationError&) {
        ReportEngineCannotBeStarted(-1);
    } catch (const client::TranslationPreferencesCreationError_CannotBeFound&) {
        Warn(std::u16string(u"An error occurred finding the translation options in the translation engine: a required "
                            u"component is missing or damaged.") + kReinstall,
             std::u16string(u"翻訳エンジンに対する環境設定ファイルを検索中にエラーが起きました。必要なコンポーネントが見つ"
                            u"からないか、または壊れています。") + kReinstallJa);
    } catch (const client::TranslationPreferencesCreationError_NotSupported&) {
        client::ShowAlert(302, ByLanguage(u"This translation engine does not support translation options.",
                                          u"この翻訳エンジンでは翻訳スタイルを編集することができません。"));
    } catch (const client::TranslationPreferencesCreationError_CannotBeStarted&) {
        Warn(std::u16string(u"An error occurred opening the translation options in the translation engine: a required "
                            u"component is missing or damaged.") + kReinstall,
             std::u16string(u"翻訳エンジンに対する環境設定ファイルをロード中にエラーが起きました。必要なコンポーネントが見"
                            u"つからないか、または壊れています。") + kReinstallJa);
    } catch (const client::TranslationEngineLocatorCreationError&) {
        Warn(std::u16string(u"An error occurred creating or opening the translation engine locator: a required component "
                            u"is missing or damaged.") + kReinstall,
             std::u16string(u"翻訳エンジンロケーターを作成／起動中にエラーが起きました。必要なコンポーネントが見つからない"
                            u"か、または壊れています。") + kReinstallJa);
    } catch (const client::TranslationPreferencesCreationError&) {
        Warn(std::u16string(u"An error occurred creating the translation options in the translation engine: a required "
                            u"component is missing or damaged.") + kReinstall,
             std::u16string(u"翻訳エンジンに対する環境設定ファイルを作成中にエラーが起きました。必要なコンポーネントが見つ"
                            u"からないか、または壊れています。") + kReinstallJa);
    } catch (const client::AppletCreationError_CannotBeFound& error) {
        ReportApplet(error, u"An error occurred finding an applet: a required component is missing or damaged.",
                     u"An error occurred finding %s: a required component is missing or damaged.",
                     u"アプレットを検索中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。",
                     u"%s を検索中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。");
    } catch (const client::AppletCreationError_CannotBeStarted& error) {
        ReportApplet(error, u"An error occurred starting an applet: a required component is missing or damaged.",
                     u"An error occurred starting %s: a required component is missing or damaged.",
                     u"アプレットを起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。",
                     u"%s を起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。");
    } catch (const client::AppletCreationError& error) {
        ReportApplet(error,
                     u"An error occurred creating or opening an applet: a required component is missing or damaged.",
                     u"An error occurred creating or opening %s: a required component is missing or damaged.",
                     u"アプレットを作成／ロード中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。",
                     u"%s を作成／ロード中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。");
    } catch (const client::CodePageNotInstalledException& error) {
        const std::u16string name = client::CodePageDisplayName(std::to_string(error.CodePage()));
        Warn(Replaced(u"The required codepage, %s, is not installed.", u"%s", name),
             Replaced(u"必要なコードページ %s がインストールされていません。", u"%s", name));
    } catch (const client::InvalidCharacterEnteredException& error) {
        Warn(Replaced(u"Invalid character: '0x%x' cannot be entered here.", u"%x", Hex(error.Character())),
             Replaced(u"不正な文字（0x%x）が含まれています。入力できません。", u"%x", Hex(error.Character())));
    } catch (...) {
        WithApplicationInfo(&client::ApplicationInfo::ReportUnknownError);
    }
    throw SilentErrorException();
}

} // namespace

void StandardCatchList()
{
    try {
        throw;
    } catch (const SentencesChangedException&) {
        throw;
    } catch (const InsertAtEndMovedToStartException&) {
        throw;
    } catch (...) {
        ReportAndSilence();
    }
}

void StandardCatchListWithoutRetries()
{
    ReportAndSilence();
}

} // namespace editor
