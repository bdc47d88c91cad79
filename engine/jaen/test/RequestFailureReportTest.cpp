/*
 * Checks how an exception caught in a request handler becomes a report on the client's error
 * object, and how the check for code page 932 behaves. Failures are thrown for real and reported
 * from within a catch block; a recording object then shows the severity, code, first argument and
 * summary that arrived. The code page tests replace the probe that says which pages are installed.
 * That probe is shared by the whole process, so their fixture resets it.
 */
#include "engine/jaen/RequestFailureReport.h"

#include "engine/framework/UserCanceledException.h"
#include "engine/jaen/RerurivEngineWrapper.h"
#include "engine/server/test/RecordingTranslationError.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

namespace jaen {
namespace {

using server::testing::RecordingTranslationError;

// Reports what `failure` throws, as a request handler does when it catches it.
void ReportThrown(IDispatch* errorInterface, const std::function<void()>& failure)
{
    // The exception is not passed on as an argument, so the reporting function depends on the one
    // being handled. It must be called inside the catch block; after it there would be no current
    // exception to examine.
    try {
        failure();
    } catch (...) {
        ReportRequestFailure(errorInterface);
    }
}

TEST(RequestFailureReport, EachKindOfFailureHasItsSeverityCodeAndArgument)
{
    using Wrapper = RerurivEngineWrapper;
    // One row for each kind of failure. VT_EMPTY means that the report has no argument. Library
    // codes are expected in hexadecimal as unsigned 32-bit values: -41 becomes 0xffffffd7, and the
    // dead library's 0x3e7 is 999. The last row covers exceptions that have no case of their own.
    const struct {
        const char* what;
        std::function<void()> failure;
        LONG severity;
        LONG code;
        VARTYPE firstType;
        std::string firstText;
    } cases[] = {
        {"cancellation", [] { throw framework::UserCanceledException(); }, 2, 7, VT_EMPTY, ""},
        {"HRESULT", [] { throw E_ABORT; }, 3, 13, VT_ERROR, std::to_string(E_ABORT)},
        {"library error", [] { throw Wrapper::RerurivError(-41); }, 3, 23, VT_I4, "0xffffffd7"},
        {"configuration", [] { throw Wrapper::RerurivConfigurationError(); }, 3, 35, VT_EMPTY, ""},
        {"library not found", [] { throw Wrapper::RerurivDLLsNotFound(); }, 3, 22, VT_EMPTY, ""},
        {"dead library", [] { throw Wrapper::EngineDeadException(); }, 3, 23, VT_I4, "0x3e7"},
        {"memory", [] { throw std::bad_alloc(); }, 3, 15, VT_EMPTY, ""},
        {"anything else", [] { throw std::runtime_error("x"); }, 3, 9999, VT_EMPTY, ""},
    };
    for (const auto& c : cases) {
        // A new recorder for each row, so that the count of exactly one report is not disturbed by
        // earlier rows.
        auto errors = RecordingTranslationError::Create();
        ReportThrown(errors.Get(), c.failure);
        const auto reports = errors->Reports();
        ASSERT_EQ(reports.size(), 1u) << c.what;
        EXPECT_EQ(reports[0].severity, c.severity) << c.what;
        EXPECT_EQ(reports[0].code, c.code) << c.what;
        EXPECT_EQ(reports[0].firstType, c.firstType) << c.what;
        // For an HRESULT only the type of the argument is compared, not its text.
        if (c.firstType != VT_ERROR) {
            EXPECT_EQ(reports[0].firstText, c.firstText) << c.what;
        }
        EXPECT_FALSE(reports[0].summary.empty()) << c.what;
    }
}

TEST(RequestFailureReport, TheConfigurationFailureHasItsOwnMessage)
{
    auto errors = RecordingTranslationError::Create();
    ReportThrown(errors.Get(), [] { throw RerurivEngineWrapper::RerurivConfigurationError(); });
    ReportThrown(errors.Get(), [] { throw RerurivEngineWrapper::RerurivDLLsNotFound(); });
    const auto reports = errors->Reports();
    ASSERT_EQ(reports.size(), 2u);
    // Both kinds derive from missing parts of the setup but must be told apart by the user, so
    // their summaries may not be the same.
    EXPECT_NE(reports[0].summary, reports[1].summary);
}

TEST(RequestFailureReport, AMissingCodePageIsNotReportedTwice)
{
    // The code page check reports the problem itself before it throws CodePageMissing. The handler
    // that catches the exception must therefore stay silent, or the user would see the message
    // twice.
    auto errors = RecordingTranslationError::Create();
    ReportThrown(errors.Get(), [] { throw CodePageMissing(); });
    EXPECT_TRUE(errors->Reports().empty());
}

TEST(RequestFailureReport, NoErrorObjectOrAFailingOneEndsQuietly)
{
    // Passing means that the call returns: neither a null interface nor one that answers with a
    // failure may let an exception out of the reporting. The failing object still receives the
    // report once, with no second attempt.
    ReportThrown(nullptr, [] { throw E_ABORT; });
    auto errors = RecordingTranslationError::Create();
    errors->result = E_UNEXPECTED;
    ReportThrown(errors.Get(), [] { throw E_ABORT; });
    EXPECT_EQ(errors->Reports().size(), 1u);
}

class CodePageTest : public ::testing::Test {
protected:
    // Clears the probe in the destructor, which also runs when an assertion has ended the test
    // early. Otherwise a probe that denies 932 would still be in force for later tests.
    ~CodePageTest() override { SetCodePageProbe({}); }
};

// No probe is set here, so the test needs a system that has code page 932.
TEST_F(CodePageTest, AnInstalledCodePageIsAcceptedWithoutReport)
{
    auto errors = RecordingTranslationError::Create();
    EXPECT_TRUE(RequireCodePage(errors.Get(), 932));
    EXPECT_NO_THROW(CheckCodePage(errors.Get()));
    EXPECT_TRUE(errors->Reports().empty());
}

TEST_F(CodePageTest, AMissingCodePageIsReportedWithSeverityFour)
{
    // Only 932 is declared missing. Of the three checks below, the one for 65001 passes without a
    // report and the other two report once each, which makes the two reports expected.
    SetCodePageProbe([](UINT codePage) { return codePage != 932; });
    auto errors = RecordingTranslationError::Create();
    EXPECT_TRUE(RequireCodePage(errors.Get(), 65001));
    EXPECT_FALSE(RequireCodePage(errors.Get(), 932));
    EXPECT_THROW(CheckCodePage(errors.Get()), CodePageMissing);
    const auto reports = errors->Reports();
    ASSERT_EQ(reports.size(), 2u);
    for (const auto& report : reports) {
        EXPECT_EQ(report.severity, 4);
        EXPECT_EQ(report.code, 33);
        EXPECT_EQ(report.firstType, VT_I4);
        EXPECT_EQ(report.firstText, "0x3a4"); // 932
        EXPECT_FALSE(report.summary.empty());
    }
}

TEST_F(CodePageTest, TheEntryCheckFailsAlsoWhenItsReportFails)
{
    // The exception must not depend on the report getting through: it is thrown when the error
    // object fails and also when there is none.
    SetCodePageProbe([](UINT) { return false; });
    auto errors = RecordingTranslationError::Create();
    errors->result = E_UNEXPECTED;
    EXPECT_THROW(CheckCodePage(errors.Get()), CodePageMissing);
    EXPECT_THROW(CheckCodePage(nullptr), CodePageMissing);
}

} // namespace
} // namespace jaen
