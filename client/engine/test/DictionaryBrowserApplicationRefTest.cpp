/*
 * Checks which of an application object's two browser interfaces DictionaryBrowserApplicationRef
 * calls, and what it throws when neither will do. A table pairs each operation with what should be
 * seen for the four combinations of offered interfaces; each combination gets a new test browser,
 * a holder over it and one call, run through Outcome, which turns a thrown failure into text. The
 * last test makes the browser refuse its calls and also calls through an empty holder.
 */
#include "client/engine/DictionaryBrowserApplicationRef.h"

#include "EngineOutcomes.h"
#include "common/services/test/TestDictionaryObjects.h"
#include "TestEngineObjects.h"

#include <gtest/gtest.h>

namespace client {
namespace {

using testing::HexResult;
using testing::Outcome;
using testing::TestDictionaryBrowser;
using testing::TestEntry;

TEST(DictionaryBrowserApplicationRefTest, EachOperationPrefersTheNewerInterface)
{
    // The older interface looks up text, not an entry, so the fallback needs exactly one form to
    // search for: the single form "run" becomes "lookup:run", while the entry without forms ends
    // in E_INVALIDARG. The newer interface takes both entries as they are.
    testing::EntryData oneForm;
    oneForm.source.inflections = {{u"MatchAllInflectionNames", u"run"}};
    auto entryWithForm = TestEntry::Create(oneForm);
    auto entryWithoutForm = TestEntry::Create();
    IDispatch* withForm = static_cast<IDictionaryLookupResultEntry*>(entryWithForm.Get());
    IDispatch* withoutForm = static_cast<IDictionaryLookupResultEntry*>(entryWithoutForm.Get());
    const std::string noInterface = HexResult(E_NOINTERFACE);

    struct Case {
        const char* what;
        std::function<void(DictionaryBrowserApplicationRef&)> call;
        // The call made, or the outcome, with both interfaces / the older / the newer / none.
        std::string both, older, newer, none;
    };
    const Case cases[] = {
        {"Show", [](auto& b) { b.Show(); }, "Select", "show", "Select", noInterface},
        {"PutTranslationPreferences", [](auto& b) { b.PutTranslationPreferences(nullptr); }, "prefs2", "prefs1",
         "prefs2", noInterface},
        {"LookupMatchingObject", [&](auto& b) { b.LookupMatchingObject(withForm); }, "match", "lookup:run", "match",
         noInterface},
        {"LookupMatchingObject without exactly one form", [&](auto& b) { b.LookupMatchingObject(withoutForm); },
         "match", HexResult(E_INVALIDARG), "match", noInterface},
        {"EditOrAddEntry", [&](auto& b) { b.EditOrAddEntry(withForm, u"src.user", u"trg.user"); },
         "edit:src.user:trg.user", noInterface, "edit:src.user:trg.user", noInterface},
    };
    for (const Case& c : cases) {
        const std::pair<std::pair<bool, bool>, std::string> faces[] = {
            {{true, true}, c.both}, {{true, false}, c.older}, {{false, true}, c.newer}, {{false, false}, c.none}};
        for (const auto& [offered, expected] : faces) {
            auto browser = TestDictionaryBrowser::Create(offered.first, offered.second);
            DictionaryBrowserApplicationRef ref(static_cast<IDictionaryBrowserApplication*>(browser.Get()));
            const std::string outcome = Outcome([&] { c.call(ref); });
            // A failure stands in for the recorded call, so one string covers both kinds of
            // expectation. The check for no calls comes before back(), which is undefined on an
            // empty container.
            const std::string seen = outcome != "ok" ? outcome : browser->calls.empty() ? "" : browser->calls.back();
            EXPECT_EQ(seen, expected) << c.what << " with " << offered.first << offered.second;
        }
    }
}

TEST(DictionaryBrowserApplicationRefTest, AFailingCallIsThrown)
{
    auto browser = TestDictionaryBrowser::Create(true, true);
    browser->result = E_ACCESSDENIED;
    DictionaryBrowserApplicationRef ref(static_cast<IDictionaryBrowserApplication*>(browser.Get()));
    EXPECT_EQ(Outcome([&] { ref.Show(); }), HexResult(E_ACCESSDENIED));
    EXPECT_EQ(Outcome([&] { ref.PutTranslationPreferences(nullptr); }), HexResult(E_ACCESSDENIED));
    // A default-constructed holder fails with the same code as an object that offers neither
    // interface, so callers handle one case.
    EXPECT_EQ(Outcome([] { DictionaryBrowserApplicationRef().Show(); }), HexResult(E_NOINTERFACE));
}

} // namespace
} // namespace client
