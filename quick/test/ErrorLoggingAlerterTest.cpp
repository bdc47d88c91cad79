/*
 * Sends engine errors to the two alerters and checks which reach the user at once, which wait and
 * which are dropped. Report packs one error into COM arguments and AlertCapture records the alerts
 * that result. A collecting alerter shows its reports when it is destroyed, so the tests keep it
 * in an inner scope and count again after that scope. The simple alerter waits for ShowMostSevere,
 * and one notice goes to a callback instead.
 */
#include "quick/ErrorLoggingAlerter.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <gmock/gmock.h>

namespace quick {
namespace {

using ::testing::HasSubstr;

// "Cannot find the dictionary '%s'": the text names its first argument.
constexpr LONG kDictionaryNotFound = 1;

// Gives UTF-8, so that the substring matchers and std::count can work on the alert's text.
std::string Narrow(const std::u16string& text)
{
    return QString::fromStdU16String(text).toStdString();
}

// Reports a missing dictionary of that name with the severity; the answer the engine gets.
HRESULT Report(ITranslationError& alerter, LONG severity, const char16_t* name)
{
    VARIANT empty;
    ::VariantInit(&empty);
    VARIANT dictionary;
    ::VariantInit(&dictionary);
    // The variant owns the string and VariantClear frees it right after the call, so an alerter
    // that collects must keep a copy of the text.
    dictionary.vt = VT_BSTR;
    dictionary.bstrVal = ::SysAllocString(name);
    const HRESULT hr = alerter.LogError(severity, kDictionaryNotFound, dictionary, empty, empty, empty, nullptr);
    ::VariantClear(&dictionary);
    return hr;
}

// Alerters are locals of the tests and are destroyed before these members, so an alert shown by a
// destructor is still captured, in English.
class AlerterTest : public ::testing::Test {
protected:
    client::testing::AlertCapture alerts;
    client::testing::TestApplicationInfo info;
    client::testing::LanguageScope english{0};
};

struct SeverityCase {
    LONG severity;
    bool collect;
    std::size_t shownAtOnce;
    // Counts the alerts added by the destruction, not the total.
    std::size_t shownAtTheEnd;
};

// GoogleTest finds this through the type's namespace and prints the case in words instead of raw
// bytes.
void PrintTo(const SeverityCase& c, std::ostream* out)
{
    *out << "severity " << c.severity << (c.collect ? " collected" : " shown");
}

class Severities : public AlerterTest, public ::testing::WithParamInterface<SeverityCase> {};

TEST_P(Severities, ReachTheUserAtOnceOrWhenTheAlerterGoes)
{
    const SeverityCase& c = GetParam();
    {
        auto alerter = ErrorLoggingAlerter::Create(nullptr, c.collect);
        EXPECT_EQ(Report(*alerter, c.severity, u"the summary"), S_OK);
        EXPECT_EQ(alerts.shown.size(), c.shownAtOnce);
    }
    ASSERT_EQ(alerts.shown.size(), c.shownAtOnce + c.shownAtTheEnd);
    for (const auto& alert : alerts.shown) {
        EXPECT_EQ(alert.templateId, 304);
        EXPECT_THAT(Narrow(alert.text), HasSubstr("the summary"));
    }
}

// Severity 0 is shown at once even when collecting, and 1 and 2 are never shown. Collecting only
// delays 3 and 4: {3, true, 0, 1} has no alert after the report and one after the alerter is gone.
INSTANTIATE_TEST_SUITE_P(Cases, Severities,
                         ::testing::Values(SeverityCase{0, false, 1, 0}, SeverityCase{1, false, 0, 0},
                                           SeverityCase{2, false, 0, 0}, SeverityCase{3, false, 1, 0},
                                           SeverityCase{4, false, 1, 0}, SeverityCase{0, true, 1, 0},
                                           SeverityCase{1, true, 0, 0}, SeverityCase{2, true, 0, 0},
                                           SeverityCase{3, true, 0, 1}, SeverityCase{4, true, 0, 1}));

TEST_F(AlerterTest, CollectedReportsOfOneSeverityMakeOneAlertAndTheMostSevereWins)
{
    {
        auto alerter = ErrorLoggingAlerter::Create(nullptr, true);
        Report(*alerter, 3, u"first");
        Report(*alerter, 3, u"second");
        Report(*alerter, 3, u"third");
    }
    ASSERT_EQ(alerts.shown.size(), 1u);
    const std::string text = Narrow(alerts.shown[0].text);
    EXPECT_THAT(text, HasSubstr("first"));
    // Three reports joined by two line breaks: one line each and none at the end.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_THAT(text, HasSubstr("third"));

    alerts.shown.clear();
    {
        auto alerter = ErrorLoggingAlerter::Create(nullptr, true);
        // The graver report comes second, so simply keeping the first one would fail.
        Report(*alerter, 3, u"lesser");
        Report(*alerter, 4, u"graver");
    }
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_THAT(Narrow(alerts.shown[0].text), HasSubstr("graver"));
}

// Zero from ShowMostSevere means there was nothing to show. Severities 0 and 1 leave it so, and
// showing severity 2 also clears it, so the next request gives 0 again.
TEST_F(AlerterTest, TheSimpleAlerterReportsSeveritiesAboveOneAndShowsTheMostSevereOnRequest)
{
    auto alerter = SimpleErrorLoggingAlerter::Create(nullptr, true);
    EXPECT_EQ(alerter->ShowMostSevere(), 0);
    Report(*alerter, 0, u"none");
    Report(*alerter, 1, u"note");
    EXPECT_EQ(alerter->ShowMostSevere(), 0);
    Report(*alerter, 2, u"minor");
    EXPECT_EQ(alerter->ShowMostSevere(), 2);
    EXPECT_EQ(alerter->ShowMostSevere(), 0);
    EXPECT_EQ(alerts.shown.size(), 1u);
}

// The notice of sentences too long to translate gives its count to whoever asked and shows
// nothing; one whose count is no number, or that nobody asked for, goes the way of its
// severity.
TEST_F(AlerterTest, TheNoticeOfSentencesTooLongGivesItsCountInsteadOfAnAlert)
{
    struct Case {
        const char* name;
        LONG severity;
        com::Variant count;
        bool asked;
        std::vector<std::uint32_t> taken;
        std::size_t shown;
    };
    com::Variant three;
    three->vt = VT_UI4;
    three->ulVal = 3;
    // The text "4" is converted to the number 4, while "many" cannot be, and that notice is then
    // treated by its severity: 2 shows nothing. In the last row severity 3 gives the usual alert.
    const Case cases[] = {
        {"a count", 2, three, true, {3}, 0},
        {"a count as text", 2, com::Variant(u"4"), true, {4}, 0},
        {"no number", 2, com::Variant(u"many"), true, {}, 0},
        {"nobody asked, a notice", 2, three, false, {}, 0},
        {"nobody asked, an error", 3, three, false, {}, 1},
    };
    for (const Case& c : cases) {
        alerts.shown.clear();
        // Declared outside the alerter's scope because the callback holds a reference to it.
        std::vector<std::uint32_t> taken;
        {
            auto alerter = ErrorLoggingAlerter::Create(nullptr, false);
            if (c.asked)
                alerter->onSentencesTooLong = [&taken](std::uint32_t count) { taken.push_back(count); };
            com::Variant none;
            EXPECT_EQ(alerter->LogError(c.severity, kSentencesTooLongNotice, *c.count.Get(), *none.Get(), *none.Get(),
                                        *none.Get(), nullptr),
                      S_OK)
                << c.name;
        }
        EXPECT_EQ(taken, c.taken) << c.name;
        EXPECT_EQ(alerts.shown.size(), c.shown) << c.name;
    }
}

} // namespace
} // namespace quick
