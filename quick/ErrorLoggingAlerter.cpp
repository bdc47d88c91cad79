/*
 * Turns an engine's LogError calls into alerts. Each report is first offered as a notice, then
 * filtered by severity, then made into text, which is either shown at once or added to the
 * collection of its severity. What was collected waits for ShowMostSevere, which the destructors
 * call when collecting is on.
 */
#include "quick/ErrorLoggingAlerter.h"

#include "client/engine/framework/EngineErrorTexts.h"
#include "client/framework/Alerts.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantConversion.h"

namespace quick {
namespace {

constexpr int kErrorAlert = 304;

} // namespace

template <class Derived>
HRESULT ErrorLoggingAlerterBase<Derived>::LogError(LONG severityCode, LONG errorCode, VARIANT arg1, VARIANT arg2,
                                                   VARIANT arg3, VARIANT arg4, BSTR messageSummary)
{
    try {
        // The notice is tried before the severity filter, so it reaches its taker even at a
        // severity that would not be reported.
        if (TakeNotice(errorCode, arg1) || !ShouldReport(severityCode, errorCode))
            return S_OK;
        const std::u16string text = FormatMessage(severityCode, errorCode, arg1, arg2, arg3, arg4, messageSummary);
        // A severity outside 1 to 4 has no collection of its own: it is shown at once.
        if (collect_ && severityCode >= 1 && severityCode <= 4) {
            // Severities 1 to 4 use slots 0 to 3; several texts of one severity end up on lines of
            // their own.
            std::u16string& kept = collected_[static_cast<std::size_t>(severityCode - 1)];
            if (!kept.empty())
                kept += u"\r\n";
            kept += text;
        } else {
            ShowMessage(text);
        }
    } catch (...) {
        // The engine is never told of the alerter's own troubles.
    }
    return S_OK;
}

template <class Derived>
int ErrorLoggingAlerterBase<Derived>::ShowMostSevere()
{
    // With texts kept at 2 and 3, this shows those of 3, returns 3 and leaves those of 2 for
    // another call.
    for (int severity = 4; severity >= 2; --severity) {
        std::u16string& kept = collected_[static_cast<std::size_t>(severity - 1)];
        if (kept.empty())
            continue;
        const std::u16string text = std::move(kept);
        // A moved-from string has no guaranteed content, so it is emptied explicitly, and before
        // the alert is shown.
        kept.clear();
        ShowMessage(text);
        return severity;
    }
    return 0;
}

template <class Derived>
void ErrorLoggingAlerterBase<Derived>::ShowMessage(const std::u16string& text)
{
    // The QPointer turns null when the owner widget is destroyed, so no dangling pointer is
    // passed.
    client::ShowAlertEx(kErrorAlert, owner_.data(), text, u"");
}

template <class Derived>
std::u16string ErrorLoggingAlerterBase<Derived>::FormatMessage(LONG severityCode, LONG errorCode, const VARIANT& arg1,
                                                               const VARIANT& arg2, const VARIANT& arg3,
                                                               const VARIANT& arg4, BSTR messageSummary)
{
    return client::EngineErrorMessage(severityCode, errorCode, arg1, arg2, arg3, arg4, messageSummary);
}

// The template's bodies are visible only in this file, so a further alerter class needs its own
// line here.
template class ErrorLoggingAlerterBase<SimpleErrorLoggingAlerter>;
template class ErrorLoggingAlerterBase<ErrorLoggingAlerter>;

SimpleErrorLoggingAlerter::~SimpleErrorLoggingAlerter()
{
    if (collect_)
        ShowMostSevere();
}

ErrorLoggingAlerter::~ErrorLoggingAlerter()
{
    // Called here and not in the base destructor, where the override of ShowMessage below would no
    // longer be reached.
    if (collect_)
        ShowMostSevere();
}

bool ErrorLoggingAlerter::ShouldReport(LONG severityCode, LONG)
{
    // Severities such as 0 or 5 pass as well, and LogError then shows them without collecting.
    return severityCode != 1 && severityCode != 2;
}

bool ErrorLoggingAlerter::TakeNotice(LONG errorCode, const VARIANT& arg1)
{
    if (errorCode != kSentencesTooLongNotice || !onSentencesTooLong)
        return false;
    com::Variant count;
    // The count may arrive in another variant type, so it is converted first; if that fails, the
    // report is treated by its severity.
    if (FAILED(VariantChangeType(count.Get(), &arg1, 0, VT_UI4)))
        return false;
    onSentencesTooLong(count->ulVal);
    return true;
}

void ErrorLoggingAlerter::ShowMessage(const std::u16string& text)
{
    client::ShowAlert(kErrorAlert, text, u"");
}

} // namespace quick
