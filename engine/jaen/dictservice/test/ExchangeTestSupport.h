// What the exchange tests share: a client's progress object that records its calls and can
// cancel or fail from a given notification on, and a client's error object that keeps the
// code, field code and English message of each report.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/jaen/XQJETranslationEngineLib.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

#include <mutex>
#include <string>
#include <vector>

namespace jaen::testing {

// The vectors have no lock, so a test should read them only after the exchange call has returned.
class RecordingProgress final : public com::ComObject<RecordingProgress, ISimpleTranslationProgress> {
public:
    HRESULT get_NotificationFrequency(float* value) override
    {
        *value = 0;
        return S_OK;
    }
    HRESULT NoteBytesProcessed(int count) override
    {
        counts.push_back(count);
        // The count is recorded before the result is chosen, so a failing notification still
        // appears in counts. With failFrom at 2, count 1 succeeds and 2 and 3 fail.
        return count >= failFrom ? failure : S_OK;
    }
    HRESULT Done(LONG terminatedNormally) override
    {
        done.push_back(terminatedNormally);
        return S_OK;
    }

    std::vector<int> counts;
    std::vector<LONG> done;
    // Far above any count these tests reach, so by default no notification fails.
    int failFrom = 1 << 30;
    HRESULT failure = E_ABORT;
};

class KeptReports final : public com::ComObject<KeptReports, ITranslationError> {
public:
    struct Report {
        LONG code;
        LONG field;
        std::u16string english;
        bool operator==(const Report&) const = default;
    };

    // Field and message are filled only when the first argument is an object with validation
    // details; any other report keeps field 0 and an empty text.
    HRESULT LogError(LONG, LONG code, VARIANT arg1, VARIANT, VARIANT, VARIANT, BSTR) override
    {
        Report report{code, 0, u""};
        com::ComPtr<IUDValidationErrorDetails> details;
        if (arg1.vt == VT_DISPATCH && arg1.pdispVal != nullptr &&
            SUCCEEDED(arg1.pdispVal->QueryInterface(IID_IUDValidationErrorDetails, details.ReleaseAndGetVoidAddress()))) {
            details->get_FieldCode(&report.field);
            com::ComPtr<IUDValidationErrorDetails2> messages;
            if (SUCCEEDED(details.As(&messages))) {
                com::Bstr text;
                messages->get_UILanguageMessage(com::Bstr(u"English").Get(), text.ReleaseAndGetAddressOf());
                report.english = text.String();
            }
        }
        // Taken only after the calls into the details object, so no outside code runs while it is
        // held. Reports can arrive from several threads at once.
        const std::lock_guard lock(lock_);
        reports_.push_back(report);
        return S_OK;
    }

    // Returns a copy, so the caller can look through it without the lock.
    std::vector<Report> Reports() const
    {
        const std::lock_guard lock(lock_);
        return reports_;
    }

private:
    mutable std::mutex lock_;
    std::vector<Report> reports_;
};

} // namespace jaen::testing
