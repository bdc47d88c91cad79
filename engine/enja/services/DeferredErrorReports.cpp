/*
 * Collects reports under a mutex and replays them with that mutex free, so a report made during
 * delivery waits for the next Deliver instead of blocking on the lock.
 */
#include "engine/enja/services/DeferredErrorReports.h"

#include "engine/server/TranslationErrorHelper.h"

namespace enja {

void DeferredErrorReports::LogError(std::int32_t severity, std::int32_t errorCode, std::u16string_view argument)
{
    const std::lock_guard guard(lock_);
    // The view may not outlive this call, so the report keeps its own copy of the text.
    reports_.push_back({severity, errorCode, std::u16string(argument)});
}

void DeferredErrorReports::Deliver(IDispatch* errorInterface) noexcept
{
    std::vector<Report> reports;
    {
        const std::lock_guard guard(lock_);
        reports.swap(reports_);
    }
    for (const Report& report : reports) {
        try {
            // The wrapper is built anew inside the try, so a throw from its constructor also costs
            // just this one report.
            server::ITranslationErrorHelper(errorInterface).LogError(report.severity, report.code, report.argument);
        } catch (...) {
            // The client cannot be told; the next report is still offered.
        }
    }
}

} // namespace enja
