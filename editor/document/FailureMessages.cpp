#include "editor/document/FailureMessages.h"

#include "editor/document/DocumentExceptions.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "client/engine/AppletNames.h"
#include "common/prefs/DisplayNames.h"
#include "common/services/EngineClientErrors.h"
#include "common/services/FileException.h"
#include "platform/text/Conversion.h"

#include <cstdio>
#include <string_view>

namespace editor {

namespace {

constexpr char16_t kReinstall[] = u" Please re-install the translation software.";
constexpr char16_t kReinstallJa[] = u"翻訳ソフトウェアを再インストールしてください。";

// The English and the Japanese text of one message.
struct Texts {
    std::u16string_view english;
    std::u16string_view japanese;
};

std::u16string Pick(bool japanese, Texts texts)
{
    return std::u16string(japanese ? texts.japanese : texts.english);
}

std::u16string WithReinstall(bool japanese, Texts texts)
{
    return Pick(japanese, texts) + (japanese ? kReinstallJa : kReinstall);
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

constexpr Texts kEngineNotStarted = {
    u"An error occurred finding or starting the translation engine: a required component is missing or damaged.",
    u"翻訳エンジンを検索／起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"};
constexpr Texts kEngineNotStartedWithCode = {
    u"An error occurred finding or starting the translation engine: a required component is missing or damaged "
    u"(Error code %d).",
    u"翻訳エンジンを検索／起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています（エラー"
    u"コード = %d）。"};

std::u16string EngineNotStarted(bool japanese, std::int32_t code)
{
    if (code == -1)
        return WithReinstall(japanese, kEngineNotStarted);
    return Replaced(WithReinstall(japanese, kEngineNotStartedWithCode), u"%d", Ascii(std::to_string(code)));
}

// An applet message without the applet's name, or with it in place of "%s".
std::u16string AppletMessage(bool japanese, AppletNaming naming, const client::AppletCreationError& error,
                             Texts unnamed, Texts named)
{
    if (error.AppletName().empty())
        return WithReinstall(japanese, unnamed);
    const std::string name =
        naming == AppletNaming::windowTitle ? client::GetAppletWindowTitle(error.AppletName()) : error.AppletName();
    return Replaced(WithReinstall(japanese, named), u"%s", text::FromUtf8(name));
}

std::u16string Hex(std::uint16_t value)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(value));
    return Ascii(buffer);
}

FailureMessage Document(bool japanese, Texts texts)
{
    return {FailureGroup::document, Pick(japanese, texts)};
}

FailureMessage SetUp(std::u16string text)
{
    return {FailureGroup::setUp, std::move(text)};
}

} // namespace

std::optional<FailureMessage> ListedFailureMessage(bool japanese, AppletNaming naming)
{
    try {
        throw;
    } catch (const TranslatorAssistantDoc::EngineInErrorStateException&) {
        return Document(japanese, {u"Some error has occurred with the translation engine associated with this document "
                                   u"which must be addressed first. Try changing the translation engine, or editing its "
                                   u"options.",
                                   u"翻訳エンジンにエラーが発生しました。別の翻訳エンジンをロードするか、あるいは翻訳スタイル"
                                   u"を変更してください。"});
    } catch (const CannotChangeCuzSentenceLocked&) {
        return Document(japanese,
                        {u"Cannot update this sentence because it is locked.", u"この文は更新できません。ロックされています。"});
    } catch (const FeatureNotSupportedBySelectedEngine&) {
        return Document(japanese, {u"That feature is not supported with the currently selected engine.",
                                   u"この機能は現在の翻訳エンジンではサポートされていません。"});
    } catch (const NoAcceptableSelectionForThatOperation&) {
        return Document(japanese, {u"That is not a supported command to perform with the current selection.",
                                   u"このコマンドは現在指定されている選択範囲には使えません。"});
    } catch (const WorkspaceFileCorrupted_NoSubStreamFound&) {
        return Document(japanese, {u"Workspace file corrupted: important section missing.",
                                   u"この文書ファイルは壊れています。重要なセクションが見つかりません。"});
    } catch (const WorkspaceFileCorrupted&) {
        return Document(japanese, {u"Workspace file corrupted.", u"この文書ファイルは壊れています。"});
    } catch (const client::FileException&) {
        return Document(japanese, {u"Error accessing that file; it appears corrupted.",
                                   u"アクセス中にエラーが発生しました。この文書ファイルは壊れている可能性があります。"});
    } catch (const client::TranslationEngineCreationError_CannotBeStarted& error) {
        return SetUp(EngineNotStarted(japanese, error.ErrorCode()));
    } catch (const client::TranslationEngineCreationError&) {
        return SetUp(EngineNotStarted(japanese, -1));
    } catch (const client::TranslationPreferencesCreationError_CannotBeFound&) {
        return SetUp(WithReinstall(japanese, {u"An error occurred finding the translation options in the translation "
                                              u"engine: a required component is missing or damaged.",
                                              u"翻訳エンジンに対する環境設定ファイルを検索中にエラーが起きました。必要なコンポ"
                                              u"ーネントが見つからないか、または壊れています。"}));
    } catch (const client::TranslationPreferencesCreationError_NotSupported&) {
        return FailureMessage{FailureGroup::optionsUnsupported,
                              Pick(japanese, {u"This translation engine does not support translation options.",
                                              u"この翻訳エンジンでは翻訳スタイルを編集することができません。"})};
    } catch (const client::TranslationPreferencesCreationError_CannotBeStarted&) {
        return SetUp(WithReinstall(japanese, {u"An error occurred opening the translation options in the translation "
                                              u"engine: a required component is missing or damaged.",
                                              u"翻訳エンジンに対する環境設定ファイルをロード中にエラーが起きました。必要なコン"
                                              u"ポーネントが見つからないか、または壊れています。"}));
    } catch (const client::TranslationEngineLocatorCreationError&) {
        return SetUp(WithReinstall(japanese, {u"An error occurred creating or opening the translation engine locator: a "
                                              u"required component is missing or damaged.",
                                              u"翻訳エンジンロケーターを作成／起動中にエラーが起きました。必要なコンポーネント"
                                              u"が見つからないか、または壊れています。"}));
    } catch (const client::TranslationPreferencesCreationError&) {
        return SetUp(WithReinstall(japanese, {u"An error occurred creating the translation options in the translation "
                                              u"engine: a required component is missing or damaged.",
                                              u"翻訳エンジンに対する環境設定ファイルを作成中にエラーが起きました。必要なコンポ"
                                              u"ーネントが見つからないか、または壊れています。"}));
    } catch (const client::AppletCreationError_CannotBeFound& error) {
        return SetUp(AppletMessage(
            japanese, naming, error,
            {u"An error occurred finding an applet: a required component is missing or damaged.",
             u"アプレットを検索中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"},
            {u"An error occurred finding %s: a required component is missing or damaged.",
             u"%s を検索中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"}));
    } catch (const client::AppletCreationError_CannotBeStarted& error) {
        return SetUp(AppletMessage(
            japanese, naming, error,
            {u"An error occurred starting an applet: a required component is missing or damaged.",
             u"アプレットを起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"},
            {u"An error occurred starting %s: a required component is missing or damaged.",
             u"%s を起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"}));
    } catch (const client::AppletCreationError& error) {
        return SetUp(AppletMessage(
            japanese, naming, error,
            {u"An error occurred creating or opening an applet: a required component is missing or damaged.",
             u"アプレットを作成／ロード中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"},
            {u"An error occurred creating or opening %s: a required component is missing or damaged.",
             u"%s を作成／ロード中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"}));
    } catch (const client::CodePageNotInstalledException& error) {
        const std::u16string name = client::CodePageDisplayName(std::to_string(error.CodePage()));
        return SetUp(Replaced(Pick(japanese, {u"The required codepage, %s, is not installed.",
                                              u"必要なコードページ %s がインストールされていません。"}),
                              u"%s", name));
    } catch (const client::InvalidCharacterEnteredException& error) {
        return SetUp(Replaced(Pick(japanese, {u"Invalid character: '0x%x' cannot be entered here.",
                                              u"不正な文字（0x%x）が含まれています。入力できません。"}),
                              u"%x", Hex(error.Character())));
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace editor
