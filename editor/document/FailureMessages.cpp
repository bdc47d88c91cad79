/*
 * Turns the exception being handled into a message group and a text in English or Japanese, or
 * into nothing when its type is not listed. ListedFailureMessage rethrows the current exception,
 * and the first matching handler chooses a pair of texts from the constants. Small helpers then
 * pick the language, append the re-install advice and fill in the placeholder. No state is kept
 * between calls, but the caller must be inside a catch block.
 */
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

// The English and the Japanese text of one message.
struct Texts {
    // Both views point at string literals, which live as long as the program, so Texts can be
    // copied freely by value.
    std::u16string_view english;
    std::u16string_view japanese;
};

// The document's refusals and corruptions.
constexpr Texts kEngineInErrorState = {
    u"Some error has occurred with the translation engine associated with this document which must be addressed "
    u"first. Try changing the translation engine, or editing its options.",
    u"翻訳エンジンにエラーが発生しました。別の翻訳エンジンをロードするか、あるいは翻訳スタイルを変更してください。"};
constexpr Texts kLocked = {u"Cannot update this sentence because it is locked.",
                           u"この文は更新できません。ロックされています。"};
constexpr Texts kFeatureNotSupported = {u"That feature is not supported with the currently selected engine.",
                                        u"この機能は現在の翻訳エンジンではサポートされていません。"};
constexpr Texts kNoAcceptableSelection = {u"That is not a supported command to perform with the current selection.",
                                          u"このコマンドは現在指定されている選択範囲には使えません。"};
constexpr Texts kNoSubStream = {u"Workspace file corrupted: important section missing.",
                                u"この文書ファイルは壊れています。重要なセクションが見つかりません。"};
constexpr Texts kCorrupted = {u"Workspace file corrupted.", u"この文書ファイルは壊れています。"};
constexpr Texts kFileCorrupted = {u"Error accessing that file; it appears corrupted.",
                                  u"アクセス中にエラーが発生しました。この文書ファイルは壊れている可能性があります。"};

// The set-up errors; each ends with the advice to re-install.
constexpr char16_t kReinstall[] = u" Please re-install the translation software.";
// Has no leading space, unlike the English advice, since Japanese sentences follow each other
// without one.
constexpr char16_t kReinstallJa[] = u"翻訳ソフトウェアを再インストールしてください。";
constexpr Texts kEngineNotStarted = {
    u"An error occurred finding or starting the translation engine: a required component is missing or damaged.",
    u"翻訳エンジンを検索／起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"};
// The %d is a marker that Replaced searches for, not a printf format, so both languages must
// contain exactly this spelling.
constexpr Texts kEngineNotStartedWithCode = {
    u"An error occurred finding or starting the translation engine: a required component is missing or damaged "
    u"(Error code %d).",
    u"翻訳エンジンを検索／起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています（エラー"
    u"コード = %d）。"};
constexpr Texts kOptionsNotFound = {
    u"An error occurred finding the translation options in the translation engine: a required component is missing "
    u"or damaged.",
    u"翻訳エンジンに対する環境設定ファイルを検索中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れ"
    u"ています。"};
constexpr Texts kOptionsNotStarted = {
    u"An error occurred opening the translation options in the translation engine: a required component is missing "
    u"or damaged.",
    u"翻訳エンジンに対する環境設定ファイルをロード中にエラーが起きました。必要なコンポーネントが見つからないか、または壊"
    u"れています。"};
constexpr Texts kLocator = {
    u"An error occurred creating or opening the translation engine locator: a required component is missing or "
    u"damaged.",
    u"翻訳エンジンロケーターを作成／起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"};
constexpr Texts kOptionsNotCreated = {
    u"An error occurred creating the translation options in the translation engine: a required component is missing "
    u"or damaged.",
    u"翻訳エンジンに対する環境設定ファイルを作成中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れ"
    u"ています。"};
constexpr Texts kOptionsUnsupported = {u"This translation engine does not support translation options.",
                                       u"この翻訳エンジンでは翻訳スタイルを編集することができません。"};

// The applet errors, without the applet's name and with it in place of "%s".
struct AppletTexts {
    // The unnamed pair serves errors that carry no applet name, so that no sentence is shown with
    // a gap or a bare %s.
    Texts unnamed;
    Texts named;
};
constexpr AppletTexts kAppletNotFound = {
    {u"An error occurred finding an applet: a required component is missing or damaged.",
     u"アプレットを検索中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"},
    {u"An error occurred finding %s: a required component is missing or damaged.",
     u"%s を検索中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"}};
constexpr AppletTexts kAppletNotStarted = {
    {u"An error occurred starting an applet: a required component is missing or damaged.",
     u"アプレットを起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"},
    {u"An error occurred starting %s: a required component is missing or damaged.",
     u"%s を起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"}};
constexpr AppletTexts kAppletNotOpened = {
    {u"An error occurred creating or opening an applet: a required component is missing or damaged.",
     u"アプレットを作成／ロード中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"},
    {u"An error occurred creating or opening %s: a required component is missing or damaged.",
     u"%s を作成／ロード中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"}};

// The text errors.
constexpr Texts kCodePage = {u"The required codepage, %s, is not installed.",
                             u"必要なコードページ %s がインストールされていません。"};
constexpr Texts kInvalidCharacter = {u"Invalid character: '0x%x' cannot be entered here.",
                                     u"不正な文字（0x%x）が含まれています。入力できません。"};

std::u16string Pick(bool japanese, Texts texts)
{
    return std::u16string(japanese ? texts.japanese : texts.english);
}

// The advice is appended before any placeholder is filled. This does no harm, because the advice
// contains no marker itself.
std::u16string WithReinstall(bool japanese, Texts texts)
{
    return Pick(japanese, texts) + (japanese ? kReinstallJa : kReinstall);
}

// Replaces the first occurrence only and does not scan the inserted value, so a name that itself
// contains "%s" stays as it is. A text without the pattern comes back unchanged. For example,
// "(Error code %d)" with the value "5" becomes "(Error code 5)".
std::u16string Replaced(std::u16string text, std::u16string_view pattern, std::u16string_view value)
{
    if (const std::size_t found = text.find(pattern); found != std::u16string::npos)
        text.replace(found, pattern.size(), value);
    return text;
}

// Widens byte by byte, which is correct for 7-bit characters only. It is used here for decimal and
// hexadecimal digits; text that may hold other characters, such as applet names, goes through
// text::FromUtf8.
std::u16string Ascii(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// A 16-bit value gives at most four digits, so the buffer of eight has room for them and the
// terminator. The digits are lower case without leading zeros: 0x000A gives "a", shown as '0xa'
// because the message text supplies the prefix.
std::u16string Hex(std::uint16_t value)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(value));
    return Ascii(buffer);
}

FailureMessage DocumentMessage(bool japanese, Texts texts)
{
    return {FailureGroup::document, Pick(japanese, texts)};
}

FailureMessage SetUpMessage(std::u16string text)
{
    return {FailureGroup::setUp, std::move(text)};
}

FailureMessage EngineNotStarted(bool japanese, std::int32_t code)
{
    // Here -1 stands for "no code": the general creation error passes it, and a start error that
    // carries -1 gets the same text without a number. Any other code, 0 included, is written out
    // in decimal.
    if (code == -1)
        return SetUpMessage(WithReinstall(japanese, kEngineNotStarted));
    return SetUpMessage(
        Replaced(WithReinstall(japanese, kEngineNotStartedWithCode), u"%d", Ascii(std::to_string(code))));
}

FailureMessage AppletMessage(bool japanese, AppletNaming naming, const client::AppletCreationError& error,
                             const AppletTexts& texts)
{
    if (error.AppletName().empty())
        return SetUpMessage(WithReinstall(japanese, texts.unnamed));
    // The naming argument decides whether the user reads the applet's window title or the name
    // stored in the error. It has no effect when that name is empty.
    const std::string name =
        naming == AppletNaming::windowTitle ? client::GetAppletWindowTitle(error.AppletName()) : error.AppletName();
    // The name is converted from UTF-8, so a title with Japanese characters survives.
    return SetUpMessage(Replaced(WithReinstall(japanese, texts.named), u"%s", text::FromUtf8(name)));
}

} // namespace

// Must be called while an exception is being handled, usually from a catch (...) block. The
// rethrown exception is caught again inside this function, so the caller's handler stays active
// and can still rethrow it when the result is empty.
std::optional<FailureMessage> ListedFailureMessage(bool japanese, AppletNaming naming)
{
    try {
        // With no exception being handled, a bare throw calls std::terminate, and the catch (...)
        // below would not help.
        throw;
    } catch (const TranslatorAssistantDoc::EngineInErrorStateException&) {
        return DocumentMessage(japanese, kEngineInErrorState);
    } catch (const CannotChangeCuzSentenceLocked&) {
        return DocumentMessage(japanese, kLocked);
    } catch (const FeatureNotSupportedBySelectedEngine&) {
        return DocumentMessage(japanese, kFeatureNotSupported);
    } catch (const NoAcceptableSelectionForThatOperation&) {
        return DocumentMessage(japanese, kNoAcceptableSelection);
    } catch (const WorkspaceFileCorrupted_NoSubStreamFound&) {
        // Handlers are tried from top to bottom, so this derived type must stay ahead of
        // WorkspaceFileCorrupted; in the other order a missing stream would be reported with the
        // general corruption text.
        return DocumentMessage(japanese, kNoSubStream);
    } catch (const WorkspaceFileCorrupted&) {
        return DocumentMessage(japanese, kCorrupted);
    } catch (const client::FileException&) {
        return DocumentMessage(japanese, kFileCorrupted);
    } catch (const client::TranslationEngineCreationError_CannotBeStarted& error) {
        return EngineNotStarted(japanese, error.ErrorCode());
    } catch (const client::TranslationEngineCreationError&) {
        // Placed after the handler for start errors, so that a start error reaches the one that
        // can show its code; what arrives here has no code to show.
        return EngineNotStarted(japanese, -1);
    } catch (const client::TranslationPreferencesCreationError_CannotBeFound&) {
        return SetUpMessage(WithReinstall(japanese, kOptionsNotFound));
    } catch (const client::TranslationPreferencesCreationError_NotSupported&) {
        // Gets a group of its own and no re-install advice: the engine simply offers no options,
        // and installing again would not change that.
        return FailureMessage{FailureGroup::optionsUnsupported, Pick(japanese, kOptionsUnsupported)};
    } catch (const client::TranslationPreferencesCreationError_CannotBeStarted&) {
        return SetUpMessage(WithReinstall(japanese, kOptionsNotStarted));
    } catch (const client::TranslationEngineLocatorCreationError&) {
        return SetUpMessage(WithReinstall(japanese, kLocator));
    } catch (const client::TranslationPreferencesCreationError&) {
        // The general options error comes after its three specific kinds, each of which has a text
        // or group of its own.
        return SetUpMessage(WithReinstall(japanese, kOptionsNotCreated));
    } catch (const client::AppletCreationError_CannotBeFound& error) {
        return AppletMessage(japanese, naming, error, kAppletNotFound);
    } catch (const client::AppletCreationError_CannotBeStarted& error) {
        return AppletMessage(japanese, naming, error, kAppletNotStarted);
    } catch (const client::AppletCreationError& error) {
        // Catches the applet errors that the two handlers above did not take, with the wording for
        // creating or opening.
        return AppletMessage(japanese, naming, error, kAppletNotOpened);
    } catch (const client::CodePageNotInstalledException& error) {
        // The number is turned into decimal text for the name lookup, and the resulting display
        // name fills the %s. No re-install advice is added, although the message belongs to the
        // set-up group.
        const std::u16string name = client::CodePageDisplayName(std::to_string(error.CodePage()));
        return SetUpMessage(Replaced(Pick(japanese, kCodePage), u"%s", name));
    } catch (const client::InvalidCharacterEnteredException& error) {
        return SetUpMessage(Replaced(Pick(japanese, kInvalidCharacter), u"%x", Hex(error.Character())));
    } catch (...) {
        // An empty result tells the caller that the exception is not listed and is still its own
        // to deal with. The E_NOINTERFACE values thrown by DictionaryBrowserConnection end here,
        // as do SentencesChangedException and InsertAtEndMovedToStartException, which ask for a
        // retry and have no text.
        return std::nullopt;
    }
}

} // namespace editor
