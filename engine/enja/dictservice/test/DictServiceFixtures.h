// Helpers of the browsing service's tests: entry objects made from entries, a client's
// error interface that keeps what it is told, and reading an iterator to its end.
#pragma once

#include "common/interfaces/DictionaryInterfaces.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "engine/enja/dictservice/COM_UDEntryGroup_EJ.h"
#include "engine/enja/userdict/test/UserDictFixtures.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include <vector>

namespace enja::test {

inline com::ComPtr<IDispatch> Group(const UDEntryInOSS_EX& entry)
{
    com::ComPtr<IUDEntryGroup> group = MakeEntryGroup(entry);
    return com::ComPtr<IDispatch>(group.Get());
}

inline std::u16string Headword(IUDEntryGroup* group)
{
    com::Bstr text;
    EXPECT_EQ(group->get_Headword(text.ReleaseAndGetAddressOf()), S_OK);
    return text.String();
}

// The headwords from the iterator's position to its end.
inline std::vector<std::u16string> Headwords(IUDEntryIterator* iterator)
{
    std::vector<std::u16string> words;
    VARIANT_BOOL atEnd = VARIANT_FALSE;
    while (iterator->get_AtEnd(&atEnd) == S_OK && atEnd == VARIANT_FALSE) {
        com::ComPtr<IUDEntryGroup> entry;
        EXPECT_EQ(iterator->get_Current(entry.ReleaseAndGetAddressOf()), S_OK);
        words.push_back(Headword(entry.Get()));
        EXPECT_EQ(iterator->Next(), S_OK);
    }
    return words;
}

// What a client's error interface was told: one report per call.
class FakeTranslationError final : public com::ComObject<FakeTranslationError, ITranslationError> {
public:
    struct Report {
        LONG severity;
        LONG errorCode;
        LONG fieldCode;
        std::u16string misc;
        com::ComPtr<IDispatch> entry;
    };

    HRESULT LogError(LONG severity, LONG errorCode, VARIANT arg1, VARIANT, VARIANT, VARIANT, BSTR) override
    {
        com::ComPtr<IUDValidationErrorDetails> details;
        if (arg1.vt != VT_DISPATCH || arg1.pdispVal == nullptr ||
            FAILED(arg1.pdispVal->QueryInterface(IID_IUDValidationErrorDetails, details.ReleaseAndGetVoidAddress())))
            return E_INVALIDARG;
        Report report{severity, errorCode, 0, {}, {}};
        details->get_FieldCode(&report.fieldCode);
        com::Bstr misc;
        details->get_MiscData(misc.ReleaseAndGetAddressOf());
        report.misc = misc.String();
        details->get_WhichEntry(report.entry.ReleaseAndGetAddressOf());
        reports.push_back(std::move(report));
        return S_OK;
    }

    std::vector<Report> reports;

private:
    friend class com::ComObject<FakeTranslationError, ITranslationError>;
    FakeTranslationError() = default;
};

} // namespace enja::test
