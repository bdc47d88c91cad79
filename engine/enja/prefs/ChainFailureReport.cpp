/*
 * Turns the exception being handled into a severity, a code and a first argument, and logs them
 * through the client's error object. The exception is thrown again inside a try block so that its
 * type picks the handler; types not known to the first function go on to a second one, which ends
 * in a general code. With no exception being handled, the bare throw would end the program through
 * std::terminate.
 */
#include "engine/enja/prefs/ChainFailureReport.h"

#include "engine/enja/dict/CorruptDictionary.h"
#include "engine/enja/prefs/DictionaryChain.h"
#include "engine/enja/userdict/MultiStreamFile.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/UserCanceledException.h"
#include "engine/server/TranslationErrorHelper.h"
#include "platform/text/Conversion.h"

#include <new>
#include <optional>

namespace enja {

namespace {

struct Report {
    LONG severity;
    LONG code;
    com::Variant first;
};

// Takes the base type, so the handlers for the different file failures can share it.
com::Variant PathArgument(const client::FileException& failure)
{
    return com::Variant(failure.DisplayPath());
}

// Called from inside a handler, so the bare throw raises the same exception once more. A type not
// listed here gets code 9999, so this function does not return an empty result.
std::optional<Report> ReportOfListFailure()
{
    using server::kSeverityError;
    try {
        throw;
    } catch (const NoSystemDictionarySpecified&) {
        return Report{kSeverityError, 11, {}};
    } catch (const TooManySystemDictionariesSpecified&) {
        return Report{kSeverityError, 12, {}};
    } catch (const MoreThanOneTDWithSameIDSpecified&) {
        return Report{kSeverityError, 18, {}};
    } catch (const UseLearningButNoLearningDirectorySpecified&) {
        return Report{kSeverityError, 17, {}};
    } catch (const LearningDirectoryNotFullPath& failure) {
        return Report{kSeverityError, 26, com::Variant(failure.Folder())};
    } catch (...) {
        return Report{kSeverityError, 9999, {}};
    }
}

// The report of the failure being handled; nothing for one already reported.
std::optional<Report> ReportOfCurrentFailure()
{
    using server::kSeverityError;
    try {
        throw;
    } catch (const framework::UserCanceledException&) {
        return Report{server::kSeverityNotice, 7, {}};
    } catch (HRESULT hr) {
        // This value means the client has already been told; the empty result makes the caller log
        // nothing.
        if (hr == server::kAlreadyReported)
            return std::nullopt;
        // The variant is filled by hand to mark the number as an error code (VT_ERROR) and not as
        // a plain integer.
        com::Variant value;
        value->vt = VT_ERROR;
        value->scode = hr;
        return Report{kSeverityError, 13, value};
    } catch (const CorruptDictionary& failure) {
        return Report{kSeverityError, 6, PathArgument(failure)};
    } catch (const OldUnsupportedFormatDictionary& failure) {
        return Report{kSeverityError, 4, PathArgument(failure)};
    } catch (const MultiStreamFile::FileNotFoundException& failure) {
        return Report{kSeverityError, 1, PathArgument(failure)};
    } catch (const client::FileException& failure) {
        // Must stay below the three more specific file failures: C++ takes the first handler that
        // fits, and this base type would catch them all under code 2.
        return Report{kSeverityError, 2, PathArgument(failure)};
    } catch (const std::bad_alloc&) {
        return Report{kSeverityError, 15, {}};
    } catch (const framework::TokenSerialsExhausted& failure) {
        return Report{kSeverityError, 23, com::Variant(text::ToUtf16(failure.what(), CP_UTF8))};
    } catch (...) {
        return ReportOfListFailure();
    }
}

} // namespace

// Building the report can itself throw, for example when memory runs out, so it lies inside the
// try block with the logging. An exception that left this noexcept function would end the program.
void ReportChainFailure(IDispatch* errorInterface) noexcept
{
    try {
        std::optional<Report> report = ReportOfCurrentFailure();
        if (report)
            server::ITranslationErrorHelper(errorInterface).LogError(report->severity, report->code,
                                                                     {report->first, {}, {}, {}});
    } catch (...) {
        // The client cannot be told; the caller ends all the same.
    }
}

} // namespace enja
