// A client's error object for the service's tests that keeps what each report's details
// object tells: codes, the English and Japanese messages and the entry concerned.
#pragma once

#include "engine/jaen/XQJETranslationEngineLib.h"
#include "engine/jaen/dictservice/test/BrowsingTestSupport.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

#include <string>
#include <vector>

namespace jaen::testing {

// LogError always answers S_OK and adds one report per call, so the size and order of the list
// mirror the calls made.
class KeptErrors final : public com::ComObject<KeptErrors, ITranslationError> {
public:
    struct Report {
        LONG code;
        LONG field;
        std::u16string english;
        std::u16string japanese;
        com::ComPtr<IDispatch> entry;
    };

    HRESULT LogError(LONG, LONG code, VARIANT arg1, VARIANT, VARIANT, VARIANT, BSTR) override
    {
        // Only the code comes from the call itself. The other fields keep 0, empty texts and a
        // null entry when the first argument is no dispatch object or lacks the details interface.
        Report report{code, 0, u"", u"", nullptr};
        com::ComPtr<IUDValidationErrorDetails> details;
        if (arg1.vt == VT_DISPATCH && arg1.pdispVal != nullptr &&
            SUCCEEDED(arg1.pdispVal->QueryInterface(IID_IUDValidationErrorDetails, details.ReleaseAndGetVoidAddress()))) {
            details->get_FieldCode(&report.field);
            details->get_WhichEntry(report.entry.ReleaseAndGetAddressOf());
            // The messages belong to a second interface, so a details object without it still
            // yields its field code and entry.
            com::ComPtr<IUDValidationErrorDetails2> messages;
            if (SUCCEEDED(details.As(&messages))) {
                com::Bstr text;
                messages->get_UILanguageMessage(Arg(u"English"), text.ReleaseAndGetAddressOf());
                report.english = text.View();
                // The same holder serves both languages, so the English text must be copied into
                // the report before this call replaces it.
                messages->get_UILanguageMessage(Arg(u"Japanese"), text.ReleaseAndGetAddressOf());
                report.japanese = text.View();
            }
        }
        reports.push_back(report);
        return S_OK;
    }

    std::vector<Report> reports;
};

} // namespace jaen::testing
