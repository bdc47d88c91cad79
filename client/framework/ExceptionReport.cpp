/*
 * Turns an exception that reached the application's guard into something the user sees.
 * ReportCaughtException passes Dispatch to the ApplicationInfo's Report; Dispatch rethrows the
 * exception, lets the order of its handlers choose the case, and either calls one of the
 * ApplicationInfo's report methods or shows a guard message. The messages come from one constant
 * table, from which GuardMessageText takes the text for the interface language and fills in the
 * argument. If the reporting itself throws, a beep replaces it and nothing reaches the caller.
 */
#include "client/framework/ExceptionReport.h"

#include "client/framework/Alerts.h"
#include "client/framework/ApplicationInfo.h"
#include "common/prefs/CodePages.h"
#include "common/prefs/DisplayNames.h"
#include "common/prefs/FrameworkExceptions.h"
#include "common/prefs/UILanguage.h"

#include "client/engine/AppletNames.h"
#include "common/services/EngineClientErrors.h"
#include "platform/text/Conversion.h"
#include "platform/ui/Exceptions.h"

#include <charconv>
#include <cstdint>
#include <new>

namespace client {

namespace {

// One message in its three languages, in the order in which UILanguageIndex counts them: English,
// Japanese, Spanish. The placeholder is the exact text to search for, and is empty when the
// message takes no argument.
struct GuardMessageRow {
    GuardMessage message;
    std::u16string_view placeholder;
    std::u16string_view texts[3];
};


// Rows are found by their message, not by position, so their order is free. A row's placeholder
// has to occur literally in all three texts: a text that lacks it is shown without the argument,
// and no error is raised.
constexpr GuardMessageRow kGuardMessages[] = {
    {GuardMessage::A1, u"",
     {u"An error occurred finding or starting the translation engine: a required component is missing or damaged. "
      u"Please re-install the translation software.",
      u"翻訳エンジンを検索／起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"
      u"翻訳ソフトウェアを再インストールしてください。",
      u"Ocurrió un error al encontrar o iniciar la máquina de traducción: un componente requerido falta o está "
      u"dañado. Reinstale el software de traducción."}},
    {GuardMessage::A2, u"%d",
     {u"An error occurred finding or starting the translation engine: a required component is missing or damaged "
      u"(Error code %d). Please re-install the translation software.",
      u"翻訳エンジンを検索／起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています"
      u"（エラーコード = %d）。翻訳ソフトウェアを再インストールしてください。",
      u"Ocurrió un error al encontrar o iniciar la máquina de traducción: un componente requerido falta o está "
      u"dañado. (Código de error %d). Reinstale el software de traducción."}},
    {GuardMessage::B1, u"",
     {u"An error occurred finding the translation options in the translation engine: a required component is "
      u"missing or damaged. Please re-install the translation software.",
      u"翻訳エンジンに対する環境設定ファイルを検索中にエラーが起きました。必要なコンポーネントが見つからないか、"
      u"または壊れています。翻訳ソフトウェアを再インストールしてください。",
      u"Ocurrió un error al encontrar las opciones de traducción en la máquina de traducción: un componente "
      u"requerido falta o está dañado. Reinstale el software de traducción."}},
    {GuardMessage::B2, u"",
     {u"This translation engine does not support translation options.",
      u"この翻訳エンジンでは翻訳スタイルを編集することができません。",
      u"Esta máquina de traducción no acepta opciones de traducción."}},
    {GuardMessage::B3, u"",
     {u"An error occurred opening the translation options in the translation engine: a required component is "
      u"missing or damaged. Please re-install the translation software.",
      u"翻訳エンジンに対する環境設定ファイルをロード中にエラーが起きました。必要なコンポーネントが見つからないか、"
      u"または壊れています。翻訳ソフトウェアを再インストールしてください。",
      u"Ocurrió un error al abrir las opciones de traducción en la máquina de traducción: un componente requerido "
      u"falta o está dañado. Reinstale el software de traducción."}},
    {GuardMessage::B4, u"",
     {u"An error occurred creating the translation options in the translation engine: a required component is "
      u"missing or damaged. Please re-install the translation software.",
      u"翻訳エンジンに対する環境設定ファイルを作成中にエラーが起きました。必要なコンポーネントが見つからないか、"
      u"または壊れています。翻訳ソフトウェアを再インストールしてください。",
      u"Ocurrió un error al crear las opciones de traducción en la máquina de traducción: un componente requerido "
      u"falta o está dañado. Reinstale el software de traducción."}},
    {GuardMessage::C1, u"",
     {u"An error occurred creating or opening the translation engine locator: a required component is missing or "
      u"damaged. Please re-install the translation software.",
      u"翻訳エンジンロケーターを作成／起動中にエラーが起きました。必要なコンポーネントが見つからないか、"
      u"または壊れています。翻訳ソフトウェアを再インストールしてください。",
      u"Ocurrió un error al crear o abrir el localizador de la máquina de traducción: un componente requerido "
      u"falta o está dañado. Reinstale el software de traducción."}},
    {GuardMessage::D1, u"",
     {u"An error occurred finding an applet: a required component is missing or damaged. Please re-install the "
      u"translation software.",
      u"アプレットを検索中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"
      u"翻訳ソフトウェアを再インストールしてください。",
      u"Ocurrió un error al encontrar un applet: un componente requerido falta o está dañado. Reinstale el "
      u"software de traducción."}},
    {GuardMessage::D2, u"%s",
     {u"An error occurred finding %s: a required component is missing or damaged. Please re-install the "
      u"translation software.",
      u"%s を検索中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"
      u"翻訳ソフトウェアを再インストールしてください。",
      u"Ocurrió un error al encontrar %s: un componente requerido falta o está dañado. Reinstale el software de "
      u"traducción."}},
    {GuardMessage::D3, u"",
     {u"An error occurred starting an applet: a required component is missing or damaged. Please re-install the "
      u"translation software.",
      u"アプレットを起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"
      u"翻訳ソフトウェアを再インストールしてください。",
      u"Ocurrió un error al iniciar un applet: un componente requerido falta o está dañado. Reinstale el software "
      u"de traducción."}},
    {GuardMessage::D4, u"%s",
     {u"An error occurred starting %s: a required component is missing or damaged. Please re-install the "
      u"translation software.",
      u"%s を起動中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"
      u"翻訳ソフトウェアを再インストールしてください。",
      u"Ocurrió un error al iniciar %s: un componente requerido falta o está dañado. Reinstale el software de "
      u"traducción."}},
    {GuardMessage::D5, u"",
     {u"An error occurred creating or opening an applet: a required component is missing or damaged. Please "
      u"re-install the translation software.",
      u"アプレットを作成／ロード中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"
      u"翻訳ソフトウェアを再インストールしてください。",
      u"Ocurrió un error al crear o abrir un applet: un componente requerido falta o está dañado. Reinstale el "
      u"software de traducción."}},
    {GuardMessage::D6, u"%s",
     {u"An error occurred creating or opening %s: a required component is missing or damaged. Please re-install "
      u"the translation software.",
      u"%s を作成／ロード中にエラーが起きました。必要なコンポーネントが見つからないか、または壊れています。"
      u"翻訳ソフトウェアを再インストールしてください。",
      u"Ocurrió un error al crear o abrir %s: un componente requerido falta o está dañado. Reinstale el software de "
      u"traducción."}},
    {GuardMessage::E1, u"%s",
     {u"The required codepage, %s, is not installed.", u"必要なコードページ %s がインストールされていません。",
      u"La página de código requerida, %s, no está instalada."}},
    {GuardMessage::E2, u"%x",
     {u"Invalid character: '0x%x' cannot be entered here.", u"不正な文字（0x%x）が含まれています。入力できません。",
      u"Carácter inválido: No se puede ingresar '0x%x' aquí."}},
};

// Gives bare digits: no prefix, no padding, lower-case letters and a minus sign for negative
// values. 10 in base 16 gives "a", -5 in base 10 gives "-5".
template <class Number>
std::u16string NumberText(Number value, int base)
{
    // A 64-bit value needs at most 20 characters in base 10 and 17 in base 16, sign included, so
    // the result's error code is not examined. A small base such as 2 would not fit.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, base);
    // The pointer pair widens each ASCII character to one UTF-16 unit; to_chars writes no
    // terminating zero, so the end has to come from its result.
    return std::u16string(buffer, result.ptr);
}

void ShowMessage(GuardMessage message, std::u16string_view argument = {})
{
    // The guard messages share alert 304 and differ in the text passed to it.
    ShowAlert(304, GuardMessageText(message, argument));
}

// Chooses between the two wordings of an applet failure. An error without an applet name gets the
// one that speaks of "an applet"; otherwise the applet's window title, converted from code page
// 932, takes the place of "%s".
void ShowAppletMessage(GuardMessage anApplet, GuardMessage named, const AppletCreationError& error)
{
    if (error.AppletName().empty())
        ShowMessage(anApplet);
    else
        ShowMessage(named, text::ToUtf16(GetAppletWindowTitle(error.AppletName()), CP_SHIFT_JIS));
}

// Rethrows the exception and reports it by the first type it has, in the guard's order.
void Dispatch(std::exception_ptr error, ApplicationInfo& info)
{
    // Handlers are tried from top to bottom and the first match wins, so a derived type has to
    // stand above its base. AppletCreationError_CannotBeFound, for example, stands above
    // AppletCreationError; moved below it, its own message would never appear.
    try {
        // Rethrowing recovers the type behind the pointer, which must not be null here;
        // ReportCaughtException has checked that. A SilentErrorException then ends in an empty
        // handler and shows nothing.
        std::rethrow_exception(error);
    } catch (const SilentErrorException&) {
    } catch (const ui::MemoryException&) {
        info.ReportOutOfMemory();
    } catch (const ui::Exception&) {
        // Passes on the exception object itself, so its derived type survives; a copy made from
        // the caught reference would be cut down to ui::Exception.
        info.ReportException(std::current_exception());
    } catch (const std::bad_alloc&) {
        info.ReportOutOfMemory();
    } catch (FileErrorCode code) {
        info.ReportFileError(code);
    } catch (HRESULT hr) {
        // A thrown number matches a handler by its exact type, with no integer conversion, so a
        // number of a type not named here goes on to the last handler.
        info.ReportHResult(hr);
    } catch (const TranslationEngineCreationError_CannotBeStarted& failure) {
        // Code -1 selects the text that shows no number. Any other code is shown in decimal: 5
        // gives "(Error code 5)".
        if (failure.ErrorCode() == -1)
            ShowMessage(GuardMessage::A1);
        else
            ShowMessage(GuardMessage::A2, NumberText(failure.ErrorCode(), 10));
    } catch (const TranslationEngineCreationError&) {
        // Takes the engine failures that the handler above did not; no code is read from them, so
        // they share the text without a number.
        ShowMessage(GuardMessage::A1);
    } catch (const TranslationPreferencesCreationError_CannotBeFound&) {
        ShowMessage(GuardMessage::B1);
    } catch (const TranslationPreferencesCreationError_NotSupported&) {
        ShowMessage(GuardMessage::B2);
    } catch (const TranslationPreferencesCreationError_CannotBeStarted&) {
        ShowMessage(GuardMessage::B3);
    } catch (const TranslationEngineLocatorCreationError&) {
        ShowMessage(GuardMessage::C1);
    } catch (const TranslationPreferencesCreationError&) {
        // Takes the preferences failures left over by the handlers above, hence the general
        // wording about creating the options.
        ShowMessage(GuardMessage::B4);
    } catch (const AppletCreationError_CannotBeFound& failure) {
        ShowAppletMessage(GuardMessage::D1, GuardMessage::D2, failure);
    } catch (const AppletCreationError_CannotBeStarted& failure) {
        ShowAppletMessage(GuardMessage::D3, GuardMessage::D4, failure);
    } catch (const AppletCreationError& failure) {
        // Last of the three applet handlers, for failures that are neither "not found" nor "not
        // started".
        ShowAppletMessage(GuardMessage::D5, GuardMessage::D6, failure);
    } catch (const CodePageNotInstalledException& failure) {
        ShowMessage(GuardMessage::E1, CodePageDisplayName(IntToString(failure.CodePage())));
    } catch (const InvalidCharacterEnteredException& failure) {
        // The message text already holds "0x", so the bare digits are passed: the value 129 is
        // shown as 0x81.
        ShowMessage(GuardMessage::E2, NumberText(failure.Character(), 16));
    } catch (...) {
        // Takes whatever no handler above matches, so that an unlisted type is still reported to
        // the user and does not leave Dispatch.
        info.ReportUnknownError();
    }
}

} // namespace

// Finds the row by a linear search and works on a copy of its text. In English, A2 with the
// argument "5" gives "... damaged (Error code 5). Please ...".
std::u16string GuardMessageText(GuardMessage message, std::u16string_view argument)
{
    // An index outside 0 to 2, say -1 or 3, falls back to English, so the texts are never indexed
    // out of bounds. A further language needs another column in the table and a higher limit here.
    const int language = UILanguageIndex >= 0 && UILanguageIndex < 3 ? UILanguageIndex : eUILanguageEnglish;
    for (const GuardMessageRow& row : kGuardMessages) {
        if (row.message != message)
            continue;
        std::u16string text(row.texts[language]);
        if (!row.placeholder.empty()) {
            // A plain replacement of the first occurrence, not printf formatting: a percent sign
            // inside the argument is shown as it is and is never expanded again.
            if (const std::size_t found = text.find(row.placeholder); found != std::u16string::npos)
                text.replace(found, row.placeholder.size(), argument);
        }
        return text;
    }
    // Every enumerator has a row at present, so this is reached when one is added without its
    // texts; the message is then empty.
    return {};
}

void ReportCaughtException(std::exception_ptr error)
{
    ApplicationInfo* info = ApplicationInfo::Global();
    // Both checks come before any reporting: the lambda below dereferences info, and rethrowing a
    // null exception pointer is undefined.
    if (info == nullptr || !error)
        return;
    try {
        // The lambda holds references to this function's parameter and local variable, so it may
        // run only until this function returns.
        info->Report([&] { Dispatch(error, *info); });
    } catch (...) {
        // Reporting can itself throw, for instance std::bad_alloc while a text is built. The
        // exception stops here because callers rely on this function not throwing.
        WarningBeep();
    }
}

} // namespace client
