#include "editor/frame/CommandErrorGuard.h"

#include "editor/document/DocumentExceptions.h"
#include "editor/document/EditorAlerts.h"
#include "editor/document/FailureMessages.h"

#include "client/framework/Alerts.h"
#include "client/framework/ApplicationInfo.h"
#include "common/prefs/UILanguage.h"
#include "platform/base/HResult.h"
#include "platform/ui/Exceptions.h"

#include <cstdint>
#include <functional>
#include <new>

namespace editor {

namespace {

bool Japanese()
{
    return client::UILanguageIndex != 0;
}

// One of the program's own reports; one that starts while another is shown returns at once.
void WithApplicationInfo(const std::function<void(client::ApplicationInfo&)>& report)
{
    if (client::ApplicationInfo* info = client::ApplicationInfo::Global())
        info->Report([&] { report(*info); });
}

// The editor's own kinds from the shared table: the document's as warnings, the others in
// the error alert; anything the table does not know is an unknown error.
void ReportListedOrUnknown()
{
    const std::optional<FailureMessage> message = ListedFailureMessage(Japanese(), AppletNaming::windowTitle);
    if (!message)
        WithApplicationInfo([](client::ApplicationInfo& info) { info.ReportUnknownError(); });
    else if (message->group == FailureGroup::document)
        ShowWarningMessage(message->text);
    else
        client::ShowAlert(304, message->text, u"");
}

constexpr char16_t kCannotSaveWithThatSuffix[] =
    u"Cannot save a workspace to a file name with that suffix. Try the Export command if you want to export portions "
    u"of a workspace in a format readable by other applications.";
constexpr char16_t kCannotSaveWithThatSuffixJa[] =
    u"このファイルは保存できません。ファイル名に不正な拡張子が指定されています。この文書を他のアプリケーションで開きたいと"
    u"きはファイルメニューの[テキストの書き出し]を使ってください。";

void Report()
{
    try {
        throw;
    } catch (const CannotSaveToFileWithThatSuffix&) {
        ShowWarningMessage(Japanese() ? kCannotSaveWithThatSuffixJa : kCannotSaveWithThatSuffix);
    } catch (const ui::FileException& error) {
        ShowFileExceptionMessage(error);
    } catch (const SilentErrorException&) {
    } catch (const ui::MemoryException&) {
        WithApplicationInfo([](client::ApplicationInfo& info) { info.ReportOutOfMemory(); });
    } catch (const ui::Exception&) {
        const std::exception_ptr error = std::current_exception();
        WithApplicationInfo([&error](client::ApplicationInfo& info) { info.ReportException(error); });
    } catch (const std::bad_alloc&) {
        WithApplicationInfo([](client::ApplicationInfo& info) { info.ReportOutOfMemory(); });
    } catch (std::uint16_t code) {
        WithApplicationInfo([code](client::ApplicationInfo& info) { info.ReportFileError(code); });
    } catch (HRESULT hr) {
        // The editor's own report keeps out a second report by itself.
        if (client::ApplicationInfo* info = client::ApplicationInfo::Global())
            info->ReportHResult(hr);
    } catch (...) {
        ReportListedOrUnknown();
    }
}

} // namespace

void ReportCaughtFailure() noexcept
{
    try {
        Report();
    } catch (...) {
        // A report that fails in turn has nothing left to tell the user through.
    }
}

} // namespace editor
