/*
 * Throws one exception after another and checks what ReportCurrentRunFailure, called inside the
 * handler, leaves in a recording error object. The first test walks a table that pairs a thrown
 * value with the severity, code and first text expected; the second covers an error object that
 * answers with a failure and a null one.
 */
#include "engine/enja/server/RunFailureReport.h"

#include "engine/enja/dict/CorruptDictionary.h"
#include "engine/enja/prefs/DictionaryChain.h"
#include "engine/enja/server/TranslationChains.h"
#include "engine/enja/userdict/MultiStreamFile.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/UserCanceledException.h"
#include "engine/server/TranslationErrorHelper.h"
#include "engine/server/test/RecordingTranslationError.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace enja {
namespace {

TEST(RunFailureReport, EachKindOfFailureHasItsReport)
{
    struct Case {
        std::function<void()> fail;
        std::vector<LONG> severityAndCode; // empty: nothing reported
        std::string firstText;
    };
    // The thrown type picks the code, and a thrown HRESULT is reported with its value in
    // hexadecimal as the text. Long names are cut: 300 letters plus ".TD" make 303 characters, and
    // 257 letters plus "..." come back, 260 in all.
    const std::vector<Case> cases{
        {[] { throw framework::UserCanceledException(); }, {2, 7}, ""},
        {[] { throw E_NOINTERFACE; }, {3, 13}, "0x80004002"},
        {[] { throw server::kAlreadyReported; }, {}, ""},
        {[] { throw OldUnsupportedFormatDictionary("old.WQUEJ"); }, {3, 4}, "old.WQUEJ"},
        {[] { throw CorruptDictionary(); }, {3, 6}, ""},
        {[] { throw MultiStreamFile::FileNotFoundException("gone.WQUEJ"); }, {3, 1}, "gone.WQUEJ"},
        {[] { throw client::FileException("locked.TD", 13, 5); }, {3, 2}, "locked.TD"},
        {[] { throw ChainUnavailable(); }, {3, 35}, ""},
        {[] { throw NoSystemDictionarySpecified(); }, {3, 11}, ""},
        {[] { throw TooManySystemDictionariesSpecified(); }, {3, 12}, ""},
        {[] { throw MoreThanOneTDWithSameIDSpecified(); }, {3, 18}, ""},
        {[] { throw UseLearningButNoLearningDirectorySpecified(); }, {3, 17}, ""},
        {[] { throw LearningDirectoryNotFullPath(u"LEARNING"); }, {3, 26}, "LEARNING"},
        {[] { throw client::FileException(std::string(300, 'd') + ".TD"); }, {3, 2}, std::string(257, 'd') + "..."},
        {[] { throw std::bad_alloc(); }, {3, 15}, ""},
        {[] { throw framework::TokenSerialsExhausted(); },
         {3, 23},
         "the text runs on too long without a sentence end: more than 16,777,215 words and marks would be in use "
         "at once"},
        {[] { throw std::runtime_error("other"); }, {3, 9999}, ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        auto error = server::testing::RecordingTranslationError::Create();
        try {
            cases[i].fail();
        } catch (...) {
            // The function takes no exception argument, so it has to be called while the handler
            // still has the exception current.
            ReportCurrentRunFailure(error.Get());
        }
        const auto reports = error->Reports();
        if (cases[i].severityAndCode.empty()) {
            EXPECT_TRUE(reports.empty());
            continue;
        }
        // Must stop the test on failure, because the lines below index the first report.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].severity, cases[i].severityAndCode[0]);
        EXPECT_EQ(reports[0].code, cases[i].severityAndCode[1]);
        EXPECT_EQ(reports[0].firstText, cases[i].firstText);
    }
}

TEST(RunFailureReport, AFailingReportOrNoErrorObjectIsIgnored)
{
    auto error = server::testing::RecordingTranslationError::Create();
    error->result = RPC_E_DISCONNECTED;
    try {
        throw std::bad_alloc();
    } catch (...) {
        ReportCurrentRunFailure(error.Get());
        // Still in the same handler, so the null pointer is the only difference from the call
        // before. An exception leaving either call would fail the test.
        ReportCurrentRunFailure(nullptr);
    }
    // The report answered with RPC_E_DISCONNECTED is still recorded once, with no second try, and
    // the null call adds nothing.
    EXPECT_EQ(error->Reports().size(), 1u);
}

} // namespace
} // namespace enja
