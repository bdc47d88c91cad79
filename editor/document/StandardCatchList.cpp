#include "editor/document/StandardCatchList.h"

#include "editor/document/DocumentExceptions.h"
#include "editor/document/EditorAlerts.h"
#include "editor/document/FailureMessages.h"

#include "client/framework/Alerts.h"
#include "client/framework/ApplicationInfo.h"
#include "common/prefs/UILanguage.h"
#include "platform/base/HResult.h"
#include "platform/ui/Exceptions.h"

#include <new>

namespace editor {

namespace {

void WithApplicationInfo(void (client::ApplicationInfo::*report)())
{
    if (client::ApplicationInfo* info = client::ApplicationInfo::Global())
        (info->*report)();
}

// The table's message as a warning, the missing options in alert 302; else the general
// error report.
void ShowListedOrUnknown()
{
    const std::optional<FailureMessage> message =
        ListedFailureMessage(client::UILanguageIndex == 1, AppletNaming::asCarried);
    if (!message)
        WithApplicationInfo(&client::ApplicationInfo::ReportUnknownError);
    else if (message->group == FailureGroup::optionsUnsupported)
        client::ShowAlert(302, message->text);
    else
        ShowWarningMessage(message->text);
}

// The clauses after the two retry requests: the layer's and the runtime's own kinds here,
// the editor's kinds through the shared table.
[[noreturn]] void ReportAndSilence()
{
    try {
        throw;
    } catch (const ui::FileException& error) {
        ShowFileExceptionMessage(error);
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
    } catch (...) {
        ShowListedOrUnknown();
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
