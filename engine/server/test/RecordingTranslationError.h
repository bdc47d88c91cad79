// A client's error object for engine tests: it records every report it receives (and the
// texts of its first argument) and can be made to fail its LogError.
#pragma once

#include "common/services/VariantText.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"

#include <mutex>
#include <string>
#include <vector>

namespace server::testing {

struct ReceivedReport {
    LONG severity = 0;
    LONG code = 0;
    VARTYPE firstType = VT_EMPTY;
    std::string firstText; // the plain text of the first argument
    std::u16string summary;
};

class RecordingTranslationError final : public com::ComObject<RecordingTranslationError, ITranslationError> {
public:
    HRESULT LogError(LONG severityCode, LONG errorCode, VARIANT arg1, VARIANT, VARIANT, VARIANT,
                     BSTR messageSummary) override
    {
        std::lock_guard guard(lock_);
        reports_.push_back({severityCode, errorCode, arg1.vt, client::VariantToString(arg1),
                            messageSummary == nullptr ? u"" : messageSummary});
        return result;
    }

    std::vector<ReceivedReport> Reports() const
    {
        std::lock_guard guard(lock_);
        return reports_;
    }

    HRESULT result = S_OK; // what LogError answers

private:
    mutable std::mutex lock_;
    std::vector<ReceivedReport> reports_;
};

} // namespace server::testing
