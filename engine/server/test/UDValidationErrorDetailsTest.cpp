#include "engine/server/UDValidationErrorDetails.h"

#include "platform/com/Variant.h"

#include <gtest/gtest.h>

namespace server {
namespace {

// A client's error object that keeps each report with the details object it carries.
class KeepingTranslationError final : public com::ComObject<KeepingTranslationError, ITranslationError> {
public:
    struct Report {
        LONG severity;
        LONG code;
        com::ComPtr<IDispatch> details;
        std::u16string summary;
    };

    HRESULT LogError(LONG severity, LONG code, VARIANT arg1, VARIANT, VARIANT, VARIANT, BSTR summary) override
    {
        EXPECT_EQ(arg1.vt, VT_DISPATCH);
        reports.push_back({severity, code, arg1.vt == VT_DISPATCH ? arg1.pdispVal : nullptr,
                           summary == nullptr ? u"" : summary});
        return S_OK;
    }

    std::vector<Report> reports;
};

// A plain dispatch object that stands for the refused entry.
class Entry final : public com::ComObject<Entry, IDictionaryBrowsingLookupResultCallback> {
public:
    HRESULT LookupResult(IDispatch*) override { return S_OK; }
};

std::u16string Message(IUDValidationErrorDetails2& details, const char16_t* language)
{
    com::Bstr message;
    EXPECT_EQ(details.get_UILanguageMessage(com::Bstr(language).Get(), message.ReleaseAndGetAddressOf()), S_OK);
    return std::u16string(message.View());
}

TEST(UDValidationErrorDetailsTest, AMessageOfAnotherLanguageFallsBackToEnglishThenToNothing)
{
    auto details = MySimpleUDValidationErrorDetails2::Create();
    EXPECT_EQ(Message(*details, u"Spanish"), u"");
    details->put_UILanguageMessage(com::Bstr(u"Japanese").Get(), com::Bstr(u"重複").Get());
    EXPECT_EQ(Message(*details, u"Spanish"), u"");
    details->put_UILanguageMessage(com::Bstr(u"English").Get(), com::Bstr(u"first").Get());
    details->put_UILanguageMessage(com::Bstr(u"English").Get(), com::Bstr(u"Duplicate Entry.").Get());
    const struct {
        const char16_t* language;
        const char16_t* message;
    } cases[] = {{u"English", u"Duplicate Entry."}, {u"Japanese", u"重複"}, {u"japanese", u"Duplicate Entry."},
                 {u"Spanish", u"Duplicate Entry."}, {u"", u"Duplicate Entry."}};
    for (const auto& c : cases)
        EXPECT_EQ(Message(*details, c.language), c.message);
}

TEST(UDValidationErrorDetailsTest, FieldsReadAsStoredAndANullTextEmptiesOne)
{
    auto details = MySimpleUDValidationErrorDetails2::Create();
    LONG field = -1;
    com::Bstr text;
    com::ComPtr<IDispatch> entry;
    EXPECT_EQ(details->get_FieldCode(&field), S_OK);
    EXPECT_EQ(field, 0);
    EXPECT_EQ(details->get_WhichEntry(entry.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(details->put_MiscData(com::Bstr(u"misc").Get()), S_OK);
    EXPECT_EQ(details->get_MiscData(text.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(text.View(), u"misc");
    EXPECT_EQ(details->put_MiscData(nullptr), S_OK);
    EXPECT_EQ(details->get_MiscData(text.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_NE(text.Get(), nullptr);
    EXPECT_EQ(text.View(), u"");
    EXPECT_EQ(details->get_FieldCode(nullptr), E_POINTER);
}

TEST(UDValidationErrorDetailsTest, OnlyTheSecondFormAnswersTheLanguageFace)
{
    com::ComPtr<IUDValidationErrorDetails2> second;
    auto plain = MySimpleUDValidationErrorDetails::Create();
    EXPECT_EQ(plain->QueryInterface(IID_IUDValidationErrorDetails2, second.ReleaseAndGetVoidAddress()), E_NOINTERFACE);
    auto withMessages = MySimpleUDValidationErrorDetails2::Create();
    com::ComPtr<IUDValidationErrorDetails> first;
    EXPECT_EQ(withMessages->QueryInterface(IID_IUDValidationErrorDetails, first.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(withMessages->QueryInterface(IID_IUDValidationErrorDetails2, second.ReleaseAndGetVoidAddress()), S_OK);
}

TEST(UDValidationErrorDetailsTest, AReportCarriesTheFieldsTheRefusedEntryItselfAndEveryMessage)
{
    auto client = KeepingTranslationError::Create();
    auto refused = Entry::Create();
    IUDTranslationErrorHelper helper(client.Get());
    ASSERT_TRUE(helper.HasErrorInterface());
    helper.LogUDValidationError2(3, 199, 21, u"Base Form", u"misc", refused.Get(),
                                 {{u"English", u"Duplicate Entry."}, {u"Japanese", u"重複"}, {u"Spanish", u"Dup."}});
    helper.LogUDValidationError(3, 153, -1, u"", u"", refused.Get(), u"summary");
    ASSERT_EQ(client->reports.size(), 2u);

    const auto& withMessages = client->reports[0];
    EXPECT_EQ(withMessages.severity, 3);
    EXPECT_EQ(withMessages.code, 199);
    EXPECT_EQ(withMessages.summary, u"");
    com::ComPtr<IUDValidationErrorDetails2> details;
    ASSERT_EQ(withMessages.details.As(&details), S_OK);
    LONG field = 0;
    com::Bstr inflection;
    com::Bstr misc;
    com::ComPtr<IDispatch> entry;
    EXPECT_EQ(details->get_FieldCode(&field), S_OK);
    EXPECT_EQ(details->get_WhichInflection(inflection.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(details->get_MiscData(misc.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(details->get_WhichEntry(entry.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(field, 21);
    EXPECT_EQ(inflection.View(), u"Base Form");
    EXPECT_EQ(misc.View(), u"misc");
    EXPECT_EQ(entry.Get(), static_cast<IDispatch*>(refused.Get()));
    EXPECT_EQ(Message(*details, u"Japanese"), u"重複");
    EXPECT_EQ(Message(*details, u"Spanish"), u"Dup.");

    const auto& plain = client->reports[1];
    EXPECT_EQ(plain.code, 153);
    EXPECT_EQ(plain.summary, u"summary");
    com::ComPtr<IUDValidationErrorDetails> fields;
    ASSERT_EQ(plain.details.As(&fields), S_OK);
    EXPECT_EQ(fields->get_FieldCode(&field), S_OK);
    EXPECT_EQ(field, -1);
    EXPECT_NE(plain.details.As(&details), S_OK);
}

TEST(UDValidationErrorDetailsTest, WithoutAnErrorInterfaceNothingIsReported)
{
    auto refused = Entry::Create();
    auto notAnErrorObject = Entry::Create();
    IUDTranslationErrorHelper helper(notAnErrorObject.Get());
    EXPECT_FALSE(helper.HasErrorInterface());
    EXPECT_NO_THROW(helper.LogUDValidationError2(3, 199, 21, u"", u"", refused.Get(), {{u"English", u"x"}}));
    EXPECT_FALSE(IUDTranslationErrorHelper(nullptr).HasErrorInterface());
}

} // namespace
} // namespace server
