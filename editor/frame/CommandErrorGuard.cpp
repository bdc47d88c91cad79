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
#include <new>

namespace editor {

namespace {

bool Japanese()
{
    return client::UILanguageIndex != 0;
}

void WithApplicationInfo(void (client::ApplicationInfo::*report)())
{
    if (client::ApplicationInfo* info = client::ApplicationInfo::Global())
        (info->*report)();
}

// The editor's own kinds from the shared table: the document's as warnings, the others in
// the error alert; anything the table does not know is an unknown error.
void ReportListedOrUnknown()
{
    const std::optional<FailureMessage> message = ListedFailureMessage(Japanese(), AppletNaming::windowTitle);
    if (!message)
        WithApplicationInfo(&client::ApplicationInfo::ReportUnknownError);
    else if (message->group == FailureGroup::document)
        ShowWarningMessage(message->text);
    else
        client::ShowAlert(304, message->text, u"");
}

void Report()
{
    try {
        throw;
    } catch (const CannotSaveToFileWithThatSuffix&) {
        ShowWarningMessage(Japanese() ? u"このファイルは保存できません。ファイル名に不正な拡張子が指定されています。この文書"
                                        u"を他のアプリケーションで開きたいときはファイルメニューの[テキストの書き出し]を使っ"
                                        u"てください。"
                                      : u"Cannot save a workspace to a file name with that suffix. Try the Export command "
                                        u"if you want to export portions of a workspace in a format readable by other "
                                        u"applications.");
    } catch (const ui::FileException& error) {
        ShowFileExceptionMessage(error);
    } catch (const SilentErrorException&) {
    } catch (const ui::MemoryException&) {
        WithApplicationInfo(&client::ApplicationInfo::ReportOutOfMemory);
    } catch (const ui::Exception&) {
        if (client::ApplicationInfo* info = client::ApplicationInfo::Global())
            info->ReportException(std::current_exception());
    } catch (const std::bad_alloc&) {
        WithApplicationInfo(&client::ApplicationInfo::ReportOutOfMemory);
    } catch (std::uint16_t code) {
        if (client::ApplicationInfo* info = client::ApplicationInfo::Global())
            info->ReportFileError(code);
    } catch (HRESULT hr) {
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
