// How an engine reports an error of a request to its client: one LogError call on the
// client's error object per event, with a severity, a code of the engines' message table,
// up to four arguments and a summary, which is composed from the code and the arguments
// when the caller gives none and is also left as the calling thread's error information.
// Without an error object a report is dropped. Made on the stack for each report.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/framework/TranslationErrorHelper.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Variant.h"

#include <array>
#include <optional>
#include <string>

namespace server {

// Severities of reports: a notice that does not stop the work, and an error that ends it.
inline constexpr LONG kSeverityNotice = 2;
inline constexpr LONG kSeverityError = 3;

// The HRESULT that carries a failure already reported to the client: whoever catches it
// reports nothing more, and an object method returns E_FAIL for it.
inline constexpr HRESULT kAlreadyReported = static_cast<HRESULT>(0x80040265);

class ITranslationErrorHelper : public framework::ITranslationErrorHelper {
public:
    using Arguments = std::array<com::Variant, 4>;

    // `errorInterface` is the client's ITranslationError, held as IDispatch; it may be null.
    explicit ITranslationErrorHelper(IDispatch* errorInterface);

    // Reports one event. A failing call of the client's error object is thrown as its HRESULT,
    // and so is a failure while composing the summary (the report is then not made).
    void LogError(LONG severity, LONG code, const Arguments& arguments = {},
                  const std::optional<std::u16string>& summary = std::nullopt);
    // A report whose only argument is a text (none when it is empty).
    void LogError(std::int32_t severity, std::int32_t errorCode, std::u16string_view argument) override;

protected:
    // Whether a summary is composed when the caller gives none.
    virtual bool ComposesSummary() const { return true; }
    // Whether the summary is also set as the thread's error information.
    virtual bool SetsErrorInfo() const { return true; }

private:
    com::ComPtr<IDispatch> errorInterface_;
};

} // namespace server
