#include "client/framework/ApplicationInfo.h"

#include "client/framework/Alerts.h"
#include "common/prefs/UILanguage.h"

#include "platform/com/Apartment.h"
#include "platform/text/Conversion.h"

#include <stdexcept>

namespace client {

namespace {

ApplicationInfo* globalInfo = nullptr;

constexpr std::string_view kBrandPrefix = "Quillmark ";

struct FileErrorText {
    FileErrorCode code;
    std::u16string_view texts[3];
};

constexpr FileErrorText kFileErrors[] = {
    {5,
     {u"This file was created by an incompatible Quillmark product, such as a much older version.",
      u"ファイルを作成したプログラムのバージョンが違います。",
      u"Este archivo fue creado por un producto incompatible de Quillmark, como una versión mucho más antigua."}},
    {19,
     {u"There is no space left on the disk where the file is being written.  Delete other files to create more "
      u"space, and try again.",
      u"ディスクにファイルを保存する空きスペースがありません。他のファイルを削除して空きスペースを作り、"
      u"もう一度試みてください。",
      u"No queda espacio libre en el disco donde el archivo está siendo escrito.  Elimine otros archivos para "
      u"crear más espacio y vuelva a intentar."}},
    {81, {u"", u"", u""}},
    {202,
     {u"The file has been damaged. Please restore the file from a backup.",
      u"ユーザ辞書のファイルが壊れています。バックアップファイルを使って、復旧してください。",
      u"El archivo ha sido dañado. Restaure el archivo desde una copia de seguridad."}},
    {203,
     {u"An English word contains more than 80 characters. Shorten the word to less than 80 characters or delete it.",
      u"ユーザ辞書に長すぎる見出し語があります。各単語は 80 文字以内にしてください。単語を短くするか削除"
      u"するかしてください。",
      u"Una palabra en inglés contiene más de 80 caracteres. Acorte la palabra a menos de 80 caracteres o "
      u"elimínela."}},
    {204,
     {u"The entry duplicates an existing. Change the entry and try again.",
      u"すでに同じユーザ辞書エントリがあります。エントリを変更してもう一度試してください。",
      u"La entrada duplica una entrada existente. Cambie la entrada y vuelva a intentar."}},
    {206,
     {u"The information entered in this field is not valid. Change it and try again.",
      u"設定した値が不正です。 値を変更してもう一度試してください。",
      u"La información ingresada en esta área no es válida. Cámbiela y vuelva a intentar."}},
    {301,
     {u"The Japanese translation has an invalid ending. Change the Japanese text and try again.",
      u"日本語の語尾が不正です。日本語を変更してからもう一度試してください。",
      u"La traducción al japonés tiene una terminación inválida. Cambie el texto en japonés y vuelva a "
      u"intentar."}},
    {311,
     {u"Invalid ASCII in english words.", u"英語単語には不正なコードが含まれています。",
      u"ASCII inválido en palabras en inglés."}},
};

struct CallFailureText {
    HRESULT code;
    std::u16string_view texts[3];
};

// The failures of a call to another program that say what became of that program: the
// engines are the programs a client calls.
constexpr CallFailureText kCallFailures[] = {
    {RPC_E_DISCONNECTED,
     {u"The translation engine has stopped. Translate again to start it anew.",
      u"翻訳エンジンが停止しました。もう一度翻訳すると、翻訳エンジンが新しく起動します。",
      u"La máquina de traducción se ha detenido. Traduzca de nuevo para iniciarla otra vez."}},
    {RPC_E_TIMEOUT,
     {u"The translation engine did not answer in time, and the translation was stopped. If the engine does not "
      u"answer again, end the engine program and translate again.",
      u"翻訳エンジンが時間内に応答しなかったため、翻訳を中止しました。翻訳エンジンが応答しない場合は、"
      u"翻訳エンジンのプログラムを終了してから、もう一度翻訳してください。",
      u"La máquina de traducción no respondió a tiempo y se detuvo la traducción. Si la máquina no vuelve a "
      u"responder, cierre el programa de la máquina y vuelva a traducir."}},
};

int MessageLanguage()
{
    return UILanguageIndex >= 0 && UILanguageIndex < 3 ? UILanguageIndex : eUILanguageEnglish;
}

} // namespace

ApplicationInfo::ApplicationInfo()
{
    if (globalInfo != nullptr)
        throw std::logic_error("a program has one ApplicationInfo object");
    globalInfo = this;
}

ApplicationInfo::~ApplicationInfo()
{
    if (globalInfo == this)
        globalInfo = nullptr;
}

ApplicationInfo* ApplicationInfo::Global()
{
    return globalInfo;
}

std::string ApplicationInfo::GetAppKeyName()
{
    const std::string_view name = GetInternalName();
    return std::string(name.starts_with(kBrandPrefix) ? name.substr(kBrandPrefix.size()) : name);
}

void ApplicationInfo::ReportException(std::exception_ptr)
{
    ReportUnknownError();
}

void ApplicationInfo::ReportOutOfMemory()
{
    ShowAlert(300);
}

void ApplicationInfo::ReportUnknownError()
{
    ShowAlert(301);
}

void ApplicationInfo::ReportFileError(FileErrorCode code)
{
    const std::optional<std::u16string> message = FileErrorMessage(code);
    if (!message) {
        ReportUnknownError();
        return;
    }
    if (message->empty())
        return;
    try {
        ShowAlert(304, *message);
    } catch (...) {
        WarningBeep();
    }
}

void ApplicationInfo::ReportHResult(HRESULT hr)
{
    const std::optional<std::u16string> message = CallFailureMessage(hr);
    if (!message) {
        ReportUnknownError();
        return;
    }
    ShowAlert(304, *message);
}

std::optional<std::u16string> ApplicationInfo::GetProductDisplayName()
{
    return std::nullopt;
}

std::optional<std::u16string> ApplicationInfo::GetShortDisplayName()
{
    return std::nullopt;
}

void ApplicationInfo::Report(const std::function<void()>& report)
{
    if (reporting_)
        return;
    reporting_ = true;
    try {
        report();
    } catch (...) {
        reporting_ = false;
        throw;
    }
    reporting_ = false;
}

std::u16string ApplicationInfo::InternalNameText(ApplicationInfo& info)
{
    return text::ToUtf16(info.GetInternalName(), CP_SHIFT_JIS);
}

std::optional<std::u16string> FileErrorMessage(FileErrorCode code)
{
    for (const FileErrorText& row : kFileErrors) {
        if (row.code == code)
            return std::u16string(row.texts[MessageLanguage()]);
    }
    return std::nullopt;
}

std::optional<std::u16string> CallFailureMessage(HRESULT hr)
{
    for (const CallFailureText& row : kCallFailures) {
        if (row.code == hr)
            return std::u16string(row.texts[MessageLanguage()]);
    }
    return std::nullopt;
}

} // namespace client
