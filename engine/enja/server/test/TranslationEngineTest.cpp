/*
 * Exercises the engine's COM object directly, without a client in another process, and checks what
 * its interfaces return, which objects they hand out and how long those live. Translations go
 * through the test chains, so an expected text such as "<One.>" shows that the engine passed
 * source and sink through unchanged, not that anything was translated. Failures are looked for in
 * two places: the HRESULT of the call and the reports that reach the error object. The helpers
 * ahead of the tests read preferences and translate a text, checking the HRESULTs on the way.
 */
#include "engine/enja/server/TranslationEngine.h"

#include "engine/enja/server/test/EngineTestObjects.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "engine/server/ServerLock.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/com/VariantArray.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace enja {
namespace {

using testing::EngineTest;
using Engine = com::ComPtr<TranslationEngine>;

// Uses EXPECT throughout, as the ASSERT macros of GoogleTest return without a value and so cannot
// stand in a function that returns a string.
std::u16string Value(IDispatch* preferences, std::u16string_view name)
{
    com::ComPtr<ITranslationPreferences2> set;
    EXPECT_EQ(preferences->QueryInterface(IID_ITranslationPreferences2, set.ReleaseAndGetVoidAddress()), S_OK);
    com::Bstr value;
    EXPECT_EQ(set->get_Preference(com::Bstr(name).Get(), value.ReleaseAndGetAddressOf()), S_OK);
    return value.String();
}

// Counts the names in the tag array, so a preference whose value is empty counts as well.
std::size_t TagCount(IDispatch* preferences)
{
    com::ComPtr<ITranslationPreferences2> set;
    EXPECT_EQ(preferences->QueryInterface(IID_ITranslationPreferences2, set.ReleaseAndGetVoidAddress()), S_OK);
    com::Variant tags;
    EXPECT_EQ(set->get_PreferenceTags(tags.ReleaseAndGetAddressOf()), S_OK);
    std::vector<std::u16string> names;
    EXPECT_EQ(com::ReadVariantArray(*tags.Get(), &names), S_OK);
    return names.size();
}

// Checks the outcome and still returns the text, so a test of a failing run can also see that no
// text came back.
std::u16string Translated(ITranslationEngine3* engine, std::u16string_view text, HRESULT expected = S_OK)
{
    com::Bstr result;
    EXPECT_EQ(engine->Translate(com::Bstr(text).Get(), result.ReleaseAndGetAddressOf()), expected);
    return result.String();
}

// The main system dictionary comes after the listed defaults, and an empty entry closes the list.
// With no defaults it is Dictionary_0 and Dictionary_1 is empty; with two defaults it is
// Dictionary_2 and Dictionary_3 is empty.
TEST_F(EngineTest, DefaultPreferencesFollowTheDefaultDictionaryList)
{
    struct Case {
        std::vector<std::u16string> defaults;
        std::map<std::u16string, std::u16string> dictionaries;
    };
    const std::vector<Case> cases{
        {{}, {{u"Dictionary_0", std::u16string(kMainSystemDictionary)}, {u"Dictionary_1", u""}}},
        {{u"file:///Medical.TD", u"file:///Mine.WQUEJ"},
         {{u"Dictionary_0", u"file:///Medical.TD"},
          {u"Dictionary_1", u"file:///Mine.WQUEJ"},
          {u"Dictionary_2", std::u16string(kMainSystemDictionary)},
          {u"Dictionary_3", u""}}},
    };
    for (const Case& c : cases) {
        Engine engine = TranslationEngine::Create(c.defaults);
        com::ComPtr<IDispatch> preferences;
        ASSERT_EQ(engine->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf()), S_OK);
        for (const auto& [name, value] : c.dictionaries)
            EXPECT_EQ(Value(preferences.Get(), name), value);
        // The closing empty entry is a tag too, so the cases expect 2 + 41 = 43 and 4 + 41 = 45
        // tags. A preference added to or dropped from the defaults changes the 41.
        EXPECT_EQ(TagCount(preferences.Get()), c.dictionaries.size() + 41);
        EXPECT_EQ(Value(preferences.Get(), u"TranslationSpeed"), u"Balanced");
        EXPECT_EQ(Value(preferences.Get(), u"Politeness"), u"Desu");
        EXPECT_EQ(Value(preferences.Get(), u"FuzzyStrength"), u"Closest");
        EXPECT_EQ(Value(preferences.Get(), u"tech9"), u"1");
        EXPECT_EQ(Value(preferences.Get(), u"HandleInputEMailPrefixes"), u"1");
    }
    Engine engine = TranslationEngine::Create(std::vector<std::u16string>{});
    EXPECT_EQ(engine->GetDefaultPreferences(nullptr), E_INVALIDARG);
}

TEST_F(EngineTest, PreferencesAndErrorInterfaceAreHeldUntilReplaced)
{
    Engine engine = TranslationEngine::Create(std::vector<std::u16string>{});
    com::ComPtr<IDispatch> held;
    EXPECT_EQ(engine->get_ErrorInterface(held.ReleaseAndGetAddressOf()), S_OK);
    // Having no error object is no failure: the getter answers S_OK with a null pointer.
    EXPECT_EQ(held, nullptr);
    auto error = server::testing::RecordingTranslationError::Create();
    EXPECT_EQ(engine->put_ErrorInterface(error.Get()), S_OK);
    EXPECT_EQ(engine->get_ErrorInterface(held.ReleaseAndGetAddressOf()), S_OK);
    // Compares the pointer itself: the engine gives back the very object it was handed, not a
    // wrapper around it.
    EXPECT_EQ(held.Get(), static_cast<IDispatch*>(error.Get()));
    EXPECT_EQ(engine->put_ErrorInterface(nullptr), S_OK);
    EXPECT_EQ(engine->get_ErrorInterface(held.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(held, nullptr);

    // Translating makes default preferences first, and they stay the engine's.
    EXPECT_EQ(Translated(engine.Get(), u"One."), u"<One.>");
    com::ComPtr<IDispatch> first, again;
    EXPECT_EQ(engine->get_Preferences(first.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(engine->get_Preferences(again.ReleaseAndGetAddressOf()), S_OK);
    // Two reads give one object, so a client that changes a preference on it changes the engine's
    // own set.
    EXPECT_EQ(first, again);
    EXPECT_EQ(Value(first.Get(), u"Dictionary_0"), kMainSystemDictionary);
    // Putting null drops the held set, and the next read makes a fresh default one.
    EXPECT_EQ(engine->put_Preferences(nullptr), S_OK);
    EXPECT_EQ(engine->get_Preferences(again.ReleaseAndGetAddressOf()), S_OK);
    // The first set is still referenced here, so a new object cannot have been placed at its
    // address and the comparison is meaningful.
    EXPECT_NE(first, again);

    EXPECT_EQ(engine->ShallowClone(held.ReleaseAndGetAddressOf()), E_NOTIMPL);
    EXPECT_EQ(engine->InterfaceSupportsErrorInfo(IID_ITranslationEngine3), S_OK);
    // S_FALSE is the answer for an interface that gives no error information; as a success code it
    // has to be compared by value, since SUCCEEDED would accept both answers.
    EXPECT_EQ(engine->InterfaceSupportsErrorInfo(IID_ISupportErrorInfo), S_FALSE);
}

// Two specifications of one engine are distinct objects with equal contents, and each value is
// checked on both.
TEST_F(EngineTest, SpecificationsAreNewEachTimeAndLeadBackToTheEngine)
{
    Engine engine = TranslationEngine::Create(std::vector<std::u16string>{});
    com::ComPtr<IDispatch> first, second;
    ASSERT_EQ(engine->get_TranslationEngineSpecification(first.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(engine->get_TranslationEngineSpecification(second.ReleaseAndGetAddressOf()), S_OK);
    // Both are alive at this point, so different pointers do prove different objects.
    EXPECT_NE(first, second);
    com::ComPtr<ITranslationEngineSpecification> a, b;
    ASSERT_EQ(first.As(&a), S_OK);
    ASSERT_EQ(second.As(&b), S_OK);
    using Getter = HRESULT (ITranslationEngineSpecification::*)(BSTR*);
    // Pairs each getter, as a pointer to member, with its text, so one loop can call them all. The
    // ProgIDs repeat those in the engine's registration entry (TestedEngine.cpp) and have to
    // change together with them.
    const std::vector<std::pair<Getter, std::u16string>> values{
        {&ITranslationEngineSpecification::get_FullName, u"K MAX V4 E to J Translation Engine 7.0"},
        {&ITranslationEngineSpecification::get_VersionIndependentFullName, u"K MAX V4 E to J Translation Engine"},
        {&ITranslationEngineSpecification::get_FamilyName, u"K MAX V4"},
        {&ITranslationEngineSpecification::get_MajorVersionName, u"7.0"},
        {&ITranslationEngineSpecification::get_LanguagePair, u"English to Japanese"},
        {&ITranslationEngineSpecification::get_SourceLanguage, u"English"},
        {&ITranslationEngineSpecification::get_TargetLanguage, u"Japanese"},
        {&ITranslationEngineSpecification::get_TranslationEngineProgID, u"EngineEnJa.TranslationEngine.1"},
        {&ITranslationEngineSpecification::get_PreferencesEditorProgID, u"Z5EJOptionsEditor.OptionsEditor.1"},
        {&ITranslationEngineSpecification::get_DictionaryBrowserProgID, u"LexiconBrowser.Application"},
        {&ITranslationEngineSpecification::get_UserDictionaryEditorProgID, u"LexiconBrowser.Application"},
        {&ITranslationEngineSpecification::get_TMAEditorProgID, u"Z5EJTMAEditor.Application"},
        {&ITranslationEngineSpecification::get_FuzzyMatchEditorProgID, u"Z5EJFuzzyEditor.Application"},
    };
    for (const auto& [getter, expected] : values) {
        com::Bstr fromFirst, fromSecond;
        EXPECT_EQ((a.Get()->*getter)(fromFirst.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ((b.Get()->*getter)(fromSecond.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(fromFirst.View(), expected);
        EXPECT_EQ(fromSecond.View(), expected);
    }
    com::Bstr detailed;
    EXPECT_EQ(a->get_DetailedVersionInfo(detailed.ReleaseAndGetAddressOf()), S_OK);
    // Only the start is compared, up to the opening bracket of the last part, whose content this
    // test leaves open.
    EXPECT_TRUE(detailed.View().starts_with(u"K MAX V4 E to J Translation Engine [7.0.3.301] ["));
    com::ComPtr<IDispatch> remote;
    EXPECT_EQ(a->GetRemoteTranslationEngine(remote.ReleaseAndGetAddressOf()), S_OK);
    // The cast names the IDispatch that belongs to ITranslationEngine3. Pointer equality holds for
    // that base alone, so a specification that returned the IDispatch of another interface would
    // fail here.
    EXPECT_EQ(remote.Get(), static_cast<IDispatch*>(static_cast<ITranslationEngine3*>(engine.Get())));
}

TEST_F(EngineTest, TranslateRunsTheWholeTextAndReturnsTheRunsOutcome)
{
    Engine engine = TranslationEngine::Create(std::vector<std::u16string>{});
    auto error = server::testing::RecordingTranslationError::Create();
    EXPECT_EQ(engine->put_ErrorInterface(error.Get()), S_OK);
    // The chain cuts after each period and wraps each piece by itself, so the space before "Two."
    // ends up inside the second pair of brackets.
    EXPECT_EQ(Translated(engine.Get(), u"One. Two."), u"<One.>< Two.>");
    EXPECT_EQ(Translated(engine.Get(), u""), u"");
    com::Bstr result;
    // A null BSTR stands for an empty string in COM, so it gives an empty translation and no
    // error.
    EXPECT_EQ(engine->Translate(nullptr, result.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(result.Empty());
    // In spite of the name, all sentences of the text are translated, just as with Translate.
    EXPECT_EQ(engine->TranslateOneSentence(com::Bstr(u"A. B. C.").Get(), result.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(result.View(), u"<A.>< B.>< C.>");
    // A missing result pointer gives E_POINTER here, whereas GetDefaultPreferences answers
    // E_INVALIDARG to the same mistake.
    EXPECT_EQ(engine->Translate(com::Bstr(u"x").Get(), nullptr), E_POINTER);
    // None of the calls so far reaches the error object, not even the one refused for its null
    // pointer. That also makes the count of one after the failed run exact.
    EXPECT_TRUE(error->Reports().empty());

    // A failed run gives its code and no text; the failure has been reported.
    EXPECT_EQ(Translated(engine.Get(), u"fail here.", E_ACCESSDENIED), u"");
    // An ASSERT, because the next checks index the first report and must not run on an empty list.
    ASSERT_EQ(error->Reports().size(), 1u);
    EXPECT_EQ(error->Reports()[0].code, 13);
    EXPECT_EQ(error->Reports()[0].summary, u"Unknown error message (HRESULT = E_ACCESSDENIED).");
}

TEST_F(EngineTest, WithoutTheCoresChainARunReportsItAndTranslateFails)
{
    // Takes away the chains, so the runs below have nothing to translate with.
    InstallTranslationChains(nullptr);
    Engine engine = TranslationEngine::Create(std::vector<std::u16string>{});
    auto error = server::testing::RecordingTranslationError::Create();
    EXPECT_EQ(engine->put_ErrorInterface(error.Get()), S_OK);
    EXPECT_EQ(Translated(engine.Get(), u"One.", E_FAIL), u"");
    // A copy of the reports at this moment; the run started further down adds its own, which is
    // why the last check reads the list again.
    const auto reports = error->Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].severity, 3);
    EXPECT_EQ(reports[0].code, 35);
    EXPECT_EQ(reports[0].summary, u"Initialization of internal translation engine is failed. Try re-installing it.");

    auto progress = testing::CountingProgress::Create();
    auto sink = server::MemoryTranslationSink::Create();
    com::ComPtr<IDispatch> run;
    // Starting succeeds even though the run cannot translate. The failure shows in the error
    // object's second report and in the empty sink, while the progress object is still told that
    // the run is done.
    ASSERT_EQ(engine->StartTranslation(server::MemoryTranslationSource::Create(u"Two.").Get(), sink.Get(),
                                       progress.Get(), nullptr, run.ReleaseAndGetAddressOf()),
              S_OK);
    // The run may finish after StartTranslation has returned, so the counts and the sink are read
    // only once the event is set.
    progress->done.Wait();
    run.Reset();
    EXPECT_EQ(progress->doneCalls, 1);
    EXPECT_EQ(progress->lastDone, TRUE);
    EXPECT_EQ(sink->Text(), u"");
    EXPECT_EQ(error->Reports().size(), 2u);
}

TEST_F(EngineTest, EveryEngineObjectKeepsTheServer)
{
    // Taken as a baseline, so that locks already held elsewhere in the process do not matter.
    const LONG before = server::ServerLockCount();
    Engine engine = TranslationEngine::Create(std::vector<std::u16string>{});
    com::ComPtr<IDispatch> specification;
    ASSERT_EQ(engine->get_TranslationEngineSpecification(specification.ReleaseAndGetAddressOf()), S_OK);
    // One lock belongs to the engine and one to its specification.
    EXPECT_EQ(server::ServerLockCount(), before + 2);
    engine.Reset(); // the description keeps its engine
    // Dropping the test's reference does not destroy the engine, as the specification holds
    // another. Releasing the specification then ends both, and the count falls by two at once.
    EXPECT_EQ(server::ServerLockCount(), before + 2);
    specification.Reset();
    EXPECT_EQ(server::ServerLockCount(), before);
}

// Each call makes a new manager, but the managers work on the preferences object that the caller
// passed, not on a copy.
TEST_F(EngineTest, TheFinderHandsOutANewBrowsingManagerOverThePreferences)
{
    Engine engine = TranslationEngine::Create(std::vector<std::u16string>{});
    com::ComPtr<IDictionaryBrowsingFinder> finder;
    ASSERT_EQ(engine->QueryInterface(IID_IDictionaryBrowsingFinder, finder.ReleaseAndGetVoidAddress()), S_OK);
    com::ComPtr<IDispatch> preferences;
    ASSERT_EQ(engine->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDispatch> first;
    com::ComPtr<IDispatch> second;
    ASSERT_EQ(finder->GetDictionaryBrowsingInterface(preferences.Get(), first.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(finder->GetDictionaryBrowsingInterface(preferences.Get(), second.ReleaseAndGetAddressOf()), S_OK);
    // Both managers are still held, so the pointers can differ only if there are two objects.
    EXPECT_NE(first.Get(), second.Get());
    com::ComPtr<IDictionaryBrowsing_Lookup> manager;
    ASSERT_EQ(first->QueryInterface(IID_IDictionaryBrowsing_Lookup, manager.ReleaseAndGetVoidAddress()), S_OK);
    com::ComPtr<IDispatch> held;
    ASSERT_EQ(manager->get_TranslationPreferencesObject(held.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(held.Get(), preferences.Get());

    com::ComPtr<IDispatch> none;
    // The preferences are required: the finder does not fall back on the engine's own set, and it
    // refuses a null result pointer with the same code.
    EXPECT_EQ(finder->GetDictionaryBrowsingInterface(nullptr, none.ReleaseAndGetAddressOf()), E_INVALIDARG);
    EXPECT_EQ(finder->GetDictionaryBrowsingInterface(preferences.Get(), nullptr), E_INVALIDARG);
}

} // namespace
} // namespace enja
