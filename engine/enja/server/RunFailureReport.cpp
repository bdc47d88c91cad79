#include "engine/enja/server/RunFailureReport.h"

#include "engine/enja/prefs/ChainFailureReport.h"
#include "engine/enja/server/TranslationChains.h"
#include "engine/server/TranslationErrorHelper.h"

namespace enja {

namespace {

constexpr LONG kChainNotAvailable = 35;

} // namespace

void ReportCurrentRunFailure(IDispatch* errorInterface) noexcept
{
    try {
        throw;
    } catch (const ChainUnavailable&) {
        try {
            server::ITranslationErrorHelper(errorInterface).LogError(server::kSeverityError, kChainNotAvailable);
        } catch (...) {
            // The client cannot be told; the run ends all the same.
        }
    } catch (...) {
        ReportChainFailure(errorInterface);
    }
}

} // namespace enja
