// The error log window and the editor's error object: which reports are listed under the
// two preferences, that severity 1 never is, that closing empties the window, and that a
// report from a worker thread's apartment lands on the user-interface thread.
#include "editor/document/ErrorLoggingAlerter.h"
#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/engine/framework/EngineErrorTexts.h"
#include "client/framework/test/AlertCapture.h"
#include "platform/com/Activation.h"
#include "platform/com/Apartment.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"
#include "platform/registry/test/TestRegistry.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace editor {
namespace {

// The log window is one object shared by the whole process, so lines and visibility left by an
// earlier test are cleared before each one. Report and LineFor take the same arguments with the
// same defaults: the first sends a report, the second builds the line expected for it. Keep them
// in step, or the comparisons lose their meaning.
class ErrorLogTest : public ::testing::Test {
protected:
    ErrorLogTest()
    {
        GetErrorLoggingWindow().Clear();
        GetErrorLoggingWindow().hide();
    }

    void Report(LONG severity, LONG code = 9999)
    {
        VARIANT empty{};
        alerter->LogError(severity, code, empty, empty, empty, empty, summary.Get());
    }
    // Builds the expected text with the engine's own message function, so the tests check which
    // reports are listed and not how they are worded.
    std::u16string LineFor(LONG severity, LONG code = 9999)
    {
        VARIANT empty{};
        return client::EngineErrorMessage(severity, code, empty, empty, empty, empty, summary.Get());
    }

    TestRegistry registry;
    com::ComPtr<ErrorLoggingAlerter> alerter = ErrorLoggingAlerter::Create();
    com::Bstr summary{u"summary"};
};

// An empty optional leaves that preference unstored, so the case runs on its default.
struct SeverityCase {
    const char* name;
    LONG severity;
    std::optional<bool> warningsToo, informationToo;
    bool listed;
};

void PrintTo(const SeverityCase& c, std::ostream* out)
{
    *out << c.name;
}

class Severities : public ErrorLogTest, public ::testing::WithParamInterface<SeverityCase> {};

// The fixture has created the alerter before the preferences are written here, so the cases also
// require that they take effect on an existing object. A listed report must open the window too,
// and one that is filtered out must leave it hidden.
TEST_P(Severities, AreListedAsThePreferencesSay)
{
    const SeverityCase& c = GetParam();
    if (c.warningsToo)
        TranslatorAssistantPrefFile().WriteInt("ShowWarningsToo", *c.warningsToo ? 1 : 0);
    if (c.informationToo)
        TranslatorAssistantPrefFile().WriteInt("ShowInformationMessagesToo", *c.informationToo ? 1 : 0);
    Report(c.severity);
    ErrorLoggingWindow& window = GetErrorLoggingWindow();
    EXPECT_EQ(window.Lines(), c.listed ? std::vector<std::u16string>{LineFor(c.severity)} : std::vector<std::u16string>{});
    EXPECT_EQ(window.isVisible(), c.listed);
}

// Switching warnings off silences information as well: severity 0 is not listed with warnings off
// and information on. The reverse does not hold, as severity 2 is listed with only information
// off. Severities 3 and 4 are listed by default, and 3 even with both off. The case with -5 has
// warnings on, so it is the information preference that drops it.
const SeverityCase kSeverities[] = {
    {"ErrorByDefault", 3, std::nullopt, std::nullopt, true},
    {"MissingCodePageByDefault", 4, std::nullopt, std::nullopt, true},
    {"WarningByDefault", 2, std::nullopt, std::nullopt, true},
    {"InformationByDefault", 0, std::nullopt, std::nullopt, true},
    {"SeverityOneNever", 1, true, true, false},
    {"ErrorWithBothOff", 3, false, false, true},
    {"WarningWithWarningsOff", 2, false, true, false},
    {"InformationWithWarningsOff", 0, false, true, false},
    {"WarningWithInformationOff", 2, true, false, true},
    {"InformationWithInformationOff", 0, true, false, false},
    {"NegativeSeverityIsInformation", -5, true, false, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, Severities, ::testing::ValuesIn(kSeverities),
                         [](const ::testing::TestParamInfo<SeverityCase>& info) { return std::string(info.param.name); });

TEST_F(ErrorLogTest, TheWindowIsTheTranslationEngineErrorsToolWindow)
{
    ErrorLoggingWindow& window = GetErrorLoggingWindow();
    // Both calls must give the same object, since the fixture and the tests fetch the window anew
    // each time instead of passing it around.
    EXPECT_EQ(&window, &GetErrorLoggingWindow());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Translation Engine Errors"));
    EXPECT_EQ(window.geometry().size(), QSize(500, 100));
    EXPECT_TRUE(window.windowFlags() & Qt::Tool);
    EXPECT_FALSE(window.isVisible());
}

// Lines come in by both routes, a plain message and a report, and closing drops them together. The
// window stays usable: the next report shows it again with that one line.
TEST_F(ErrorLogTest, ClosingHidesAndEmptiesTheWindow)
{
    ErrorLoggingWindow& window = GetErrorLoggingWindow();
    window.AddMessage(u"Ignoring bad sentence state from workspace");
    Report(3);
    EXPECT_EQ(window.Lines().size(), 2u);
    EXPECT_TRUE(window.isVisible());
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.Lines().empty());
    // Uses another code than the first report, so its line can be told from one that survived the
    // close.
    Report(3, 1);
    EXPECT_EQ(window.Lines(), std::vector<std::u16string>{LineFor(3, 1)});
    EXPECT_TRUE(window.isVisible());
}

// Codes such as -77 and 123456, arguments of mixed types and a null summary must still succeed,
// each adding one line.
TEST_F(ErrorLogTest, OddReportsGiveOneLineEach)
{
    VARIANT number{};
    number.vt = VT_I4;
    number.lVal = 12;
    VARIANT text{};
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(u"arg");
    VARIANT empty{};
    EXPECT_EQ(alerter->LogError(3, -77, number, text, empty, number, nullptr), S_OK);
    EXPECT_EQ(alerter->LogError(3, 123456, text, text, text, text, nullptr), S_OK);
    // The string remains the test's own: both calls borrow it, five times in all, and it is freed
    // once after the last of them.
    SysFreeString(text.bstrVal);
    EXPECT_EQ(GetErrorLoggingWindow().Lines().size(), 2u);
}

// The interface thread enters its own apartment and marshals the object into a stream; the worker
// unmarshals a proxy and calls through it. That call runs on the interface thread while it waits,
// so the line is there before any posted event is delivered.
TEST_F(ErrorLogTest, AReportThroughAWorkerThreadsApartmentIsAddedOnTheInterfaceThreadDuringTheCall)
{
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    com::RegisterInterfaceDescription(ITranslationError::Description);
    IStream* stream = nullptr;
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_ITranslationError, static_cast<ITranslationError*>(alerter.Get()),
                                                    &stream),
              S_OK);
    base::Event done(base::Event::ResetMode::Manual);
    // Starts as a failure so that an unsuccessful unmarshal in the worker shows up in the check of
    // the result.
    HRESULT result = E_FAIL;
    std::thread worker([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        {
            // The inner block releases the proxy before CoUninitialize closes the apartment it
            // belongs to. The stream is released by the unmarshalling call, so nothing else here
            // frees it.
            com::ComPtr<ITranslationError> proxy;
            if (SUCCEEDED(CoGetInterfaceAndReleaseStream(stream, IID_ITranslationError, proxy.ReleaseAndGetVoidAddress()))) {
                VARIANT empty{};
                result = proxy->LogError(3, 9999, empty, empty, empty, empty, summary.Get());
            }
        }
        CoUninitialize();
        done.Set();
    });
    // Only the apartment's calls are served here, no event of the interface's loop.
    base::Event* waited = &done;
    DWORD index = 0;
    // This wait serves incoming calls to the apartment. Joining the worker straight away would
    // deadlock, because its call needs this thread to run it.
    EXPECT_EQ(CoWaitForMultipleHandles(0, INFINITE, 1, &waited, &index), S_OK);
    worker.join();
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(GetErrorLoggingWindow().Lines(), std::vector<std::u16string>{LineFor(3)});
    // Delivering the posted events now shows that the call did not also queue the line for later,
    // which would list it twice.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(GetErrorLoggingWindow().Lines(), std::vector<std::u16string>{LineFor(3)}) << "listed once";
    CoUninitialize();
}

// A thread that calls the object itself, outside the object layer, never touches the window:
// the line is handed to the interface thread's loop.
TEST_F(ErrorLogTest, ADirectCallFromAnotherThreadIsStillAddedOnTheInterfaceThread)
{
    std::thread worker([this] { Report(3); });
    // Joining here cannot deadlock, since the direct call only queues its line and does not wait
    // for this thread. The window is therefore still empty after the join and gets the line when
    // the posted events are sent.
    worker.join();
    EXPECT_TRUE(GetErrorLoggingWindow().Lines().empty());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(GetErrorLoggingWindow().Lines(), std::vector<std::u16string>{LineFor(3)});
}

} // namespace
} // namespace editor
