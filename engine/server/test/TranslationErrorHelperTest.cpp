#include "engine/server/TranslationErrorHelper.h"

#include "engine/server/test/RecordingTranslationError.h"
#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"

#include <gtest/gtest.h>

namespace server {
namespace {

using testing::RecordingTranslationError;

std::u16string ThreadErrorDescription()
{
    com::ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) != S_OK)
        return u"(none)";
    com::Bstr description;
    info->GetDescription(description.ReleaseAndGetAddressOf());
    return description.String();
}

TEST(TranslationErrorHelper, ComposesTheSummaryAndLeavesItAsErrorInformation)
{
    com::ComPtr<RecordingTranslationError> client = RecordingTranslationError::Create();
    ITranslationErrorHelper helper(client.Get());
    helper.LogError(kSeverityError, 1, {com::Variant(u"Medical.WQUEJ"), {}, {}, {}});
    const auto reports = client->Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].severity, 3);
    EXPECT_EQ(reports[0].code, 1);
    EXPECT_EQ(reports[0].firstType, VT_BSTR);
    EXPECT_EQ(reports[0].firstText, "Medical.WQUEJ");
    EXPECT_EQ(reports[0].summary, u"Cannot find the dictionary 'Medical.WQUEJ'");
    EXPECT_EQ(ThreadErrorDescription(), u"Cannot find the dictionary 'Medical.WQUEJ'");
}

TEST(TranslationErrorHelper, AnExplicitSummaryIsPassedOnUnchanged)
{
    com::ComPtr<RecordingTranslationError> client = RecordingTranslationError::Create();
    ITranslationErrorHelper(client.Get()).LogError(kSeverityNotice, 7, {}, std::u16string(u"Stopped: 辞書"));
    const auto reports = client->Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].summary, u"Stopped: 辞書");
    EXPECT_EQ(reports[0].firstType, VT_EMPTY);
    EXPECT_EQ(ThreadErrorDescription(), u"Stopped: 辞書");
}

TEST(TranslationErrorHelper, TheStagesTextArgumentBecomesTheFirstArgument)
{
    com::ComPtr<RecordingTranslationError> client = RecordingTranslationError::Create();
    ITranslationErrorHelper helper(client.Get());
    framework::ITranslationErrorHelper& seam = helper;
    seam.LogError(2, 28, u"<bogus>");
    seam.LogError(3, 11, u"");
    const auto reports = client->Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].summary, u"Ignoring unrecognized input in markup scheme file: '<bogus>'");
    EXPECT_EQ(reports[1].firstType, VT_EMPTY);
    EXPECT_EQ(reports[1].summary, u"No System Dictionary specified.");
}

TEST(TranslationErrorHelper, WithoutAnErrorObjectNothingHappens)
{
    SetErrorInfo(0, nullptr);
    ITranslationErrorHelper helper(nullptr);
    EXPECT_NO_THROW(helper.LogError(kSeverityError, 13));
    EXPECT_EQ(ThreadErrorDescription(), u"(none)");
}

TEST(TranslationErrorHelper, AFailingClientIsThrown)
{
    com::ComPtr<RecordingTranslationError> client = RecordingTranslationError::Create();
    client->result = RPC_E_DISCONNECTED;
    ITranslationErrorHelper helper(client.Get());
    try {
        helper.LogError(kSeverityError, 15);
        ADD_FAILURE() << "no failure";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, RPC_E_DISCONNECTED);
    }
}

} // namespace
} // namespace server
