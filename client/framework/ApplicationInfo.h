// The one global object of a client program that names it (internal name, registry key
// name, display names) and turns the errors its guard catches into alerts in the interface
// language. Each program derives its own class and makes exactly one global instance.
#pragma once

#include "platform/base/HResult.h"
#include "platform/base/Types.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace client {

class ApplicationInfo {
public:
    // Becomes the program's global object.
    ApplicationInfo();
    virtual ~ApplicationInfo();
    ApplicationInfo(const ApplicationInfo&) = delete;
    ApplicationInfo& operator=(const ApplicationInfo&) = delete;

    // The program's global object, or null before it exists.
    static ApplicationInfo* Global();

    // The program's internal name (help files, main-window tag, saved sheet state).
    virtual const char* GetInternalName() = 0;
    // The registry key name: the internal name without a leading "Quillmark ".
    virtual std::string GetAppKeyName();
    // A class-library exception that the guard caught; the base reports an unknown error.
    virtual void ReportException(std::exception_ptr error);
    // Alert 300.
    virtual void ReportOutOfMemory();
    // Alert 301.
    virtual void ReportUnknownError();
    // A file-error code: its message in alert 304, nothing for 81, an unknown error for a
    // code without a message. A failure while the message is shown only beeps.
    virtual void ReportFileError(FileErrorCode code);
    // A failed call's code: a stopped or silent translation engine (RPC_E_DISCONNECTED,
    // RPC_E_TIMEOUT) in alert 304, any other code as an unknown error; programs may show
    // the code.
    virtual void ReportHResult(HRESULT hr);
    // The product and program name in the interface language, or nothing.
    virtual std::optional<std::u16string> GetProductDisplayName();
    // The program's short display name, or nothing.
    virtual std::optional<std::u16string> GetShortDisplayName();

    // Runs one report unless one is being shown already (then nothing happens); the reporting
    // flag is set meanwhile and restored afterwards, also when the report throws.
    void Report(const std::function<void()>& report);
    bool IsReporting() const { return reporting_; }

    // The internal name as UTF-16 text.
    static std::u16string InternalNameText(ApplicationInfo& info);

private:
    bool reporting_ = false;
};

// The message of a file-error code in the current interface language; nothing for a code
// without one (81 has the empty message: nothing is shown).
std::optional<std::u16string> FileErrorMessage(FileErrorCode code);

// The message of a failed call's code in the current interface language; nothing for a
// code without one.
std::optional<std::u16string> CallFailureMessage(HRESULT hr);

} // namespace client
