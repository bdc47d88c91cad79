/*
 * Turns the exception being handled into a severity, a code and a first argument, and logs them
 * through the client's error object. ReportOfCurrentFailure does the sorting and
 * ReportRequestFailure the sending. The code page check reports for itself and then throws
 * CodePageMissing, which the sorting maps to no report, so the client hears of it once. The probe
 * that decides whether a code page converts is shared by all threads and guarded by probeLock.
 */
#include "engine/jaen/RequestFailureReport.h"

#include "engine/framework/UserCanceledException.h"
#include "engine/jaen/RerurivEngineWrapper.h"
#include "engine/server/TranslationErrorHelper.h"
#include "platform/text/CodePage.h"

#include <mutex>
#include <new>
#include <optional>

namespace jaen {

namespace {

// Codes of the engines' message table for the kinds of failure.
constexpr LONG kCancelledError = 7;
constexpr LONG kHResultError = 13;
constexpr LONG kOutOfMemoryError = 15;
constexpr LONG kLibraryNotFoundError = 22;
constexpr LONG kLibraryError = 23;
constexpr LONG kLibraryConfigurationError = 35;
constexpr LONG kOtherError = 9999;
// The library number reported for a library that is unusable as a whole.
constexpr std::int32_t kDeadLibraryNumber = 999;

// What is logged for one failure; `first` stays empty for kinds that have no argument.
struct Report {
    LONG severity;
    LONG code;
    com::Variant first;
};

com::Variant Int32Argument(std::int32_t value)
{
    com::Variant argument;
    argument->vt = VT_I4;
    argument->lVal = value;
    return argument;
}

// The report of the failure being handled; nothing for one already reported.
std::optional<Report> ReportOfCurrentFailure()
{
    using server::kSeverityError;
    try {
        // Rethrows the current exception so the handlers below can sort it by type. With no
        // exception in flight this would end the program.
        throw;
    } catch (const framework::UserCanceledException&) {
        return Report{server::kSeverityNotice, kCancelledError, {}};
    } catch (const CodePageMissing&) {
        return std::nullopt;
    } catch (HRESULT hr) {
        // The HRESULT travels as an error variant, not as a plain integer like the library's own
        // codes.
        com::Variant value;
        value->vt = VT_ERROR;
        value->scode = hr;
        return Report{kSeverityError, kHResultError, value};
    } catch (const RerurivEngineWrapper::RerurivError& failure) {
        return Report{kSeverityError, kLibraryError, Int32Argument(failure.Code())};
    } catch (const RerurivEngineWrapper::RerurivConfigurationError&) {
        return Report{kSeverityError, kLibraryConfigurationError, {}};
    } catch (const RerurivEngineWrapper::RerurivDLLsNotFound&) {
        return Report{kSeverityError, kLibraryNotFoundError, {}};
    } catch (const RerurivEngineWrapper::EngineDeadException&) {
        // Shares its message code with RerurivError; the fixed number in the argument tells the
        // two apart.
        return Report{kSeverityError, kLibraryError, Int32Argument(kDeadLibraryNumber)};
    } catch (const std::bad_alloc&) {
        return Report{kSeverityError, kOutOfMemoryError, {}};
    } catch (...) {
        return Report{kSeverityError, kOtherError, {}};
    }
}

std::mutex probeLock;
std::function<bool(UINT)> installedProbe;

bool CodePageConverts(UINT codePage)
{
    std::function<bool(UINT)> probe;
    {
        // Copied under the lock and called outside it, so a slow probe does not hold up other
        // threads and one that calls SetCodePageProbe does not deadlock.
        std::lock_guard guard(probeLock);
        probe = installedProbe;
    }
    return probe ? probe(codePage) : IsValidCodePage(codePage);
}

} // namespace

void ReportRequestFailure(IDispatch* errorInterface) noexcept
{
    try {
        // Both the sorting and the logging sit inside the try, because an exception leaving this
        // noexcept function would end the program.
        const std::optional<Report> report = ReportOfCurrentFailure();
        if (report)
            server::ITranslationErrorHelper(errorInterface).LogError(report->severity, report->code,
                                                                     {report->first, {}, {}, {}});
    } catch (...) {
        // The client cannot be told; the request fails all the same.
    }
}

bool RequireCodePage(IDispatch* errorInterface, UINT codePage)
{
    if (CodePageConverts(codePage))
        return true;
    // An exception from LogError leaves this function; CheckCodePage catches it, other callers
    // must expect it.
    server::ITranslationErrorHelper(errorInterface)
        .LogError(kSeverityMissingCodePage, kMissingCodePageError,
                  {Int32Argument(static_cast<std::int32_t>(codePage)), {}, {}, {}});
    return false;
}

void CheckCodePage(IDispatch* errorInterface)
{
    // Starts as false so that an exception from the probe or from the report also ends in
    // CodePageMissing.
    bool installed = false;
    try {
        installed = RequireCodePage(errorInterface, CP_SHIFT_JIS);
    } catch (...) {
        // A client whose LogError fails still gets the check's own result.
    }
    // Thrown outside the try above, whose catch-all would otherwise swallow it.
    if (!installed)
        throw CodePageMissing();
}

void SetCodePageProbe(std::function<bool(UINT)> probe)
{
    std::lock_guard guard(probeLock);
    installedProbe = std::move(probe);
}

} // namespace jaen
