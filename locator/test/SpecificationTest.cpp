/*
 * Checks how a specification turns a registry entry into the texts that clients read, and how it
 * creates the engine the entry names. The first tests need no engine process: they build an entry
 * in memory, create a specification from it and read its properties back. The CreationTest cases
 * swap in the ProgID of a fake engine, which runs in a process of its own and whose answers the
 * tests set beforehand. Creation goes through a helper thread with a time limit, so these tests
 * also follow that thread and the engine process to their ends, because either can outlast the
 * call that started it.
 */
#include "locator/TranslationEngineSpecification.h"
#include "locator/test/LocatorTestSupport.h"

#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace locator::test {
namespace {

TEST(SpecificationNames, TheFullNameIsCutAtItsLastBlank)
{
    struct Case {
        std::u16string fullName;
        std::u16string versionIndependent;
        std::u16string major;
    };
    // "Engine 7.0 " ends in its last blank, so nothing is left for the version and "Engine 7.0"
    // stays whole. Without a blank, the whole text is the version-independent name. With the only
    // blank at the front, " 7.0" goes to the version uncut, blank included.
    const std::vector<Case> cases = {
        {u"K MAX V4 E to J Translation Engine 7.0", u"K MAX V4 E to J Translation Engine", u"7.0"},
        {u"Engine 10.0", u"Engine", u"10.0"},
        {u"Engine", u"Engine", u""},
        {u"Engine 7.0 ", u"Engine 7.0", u""},
        {u" 7.0", u"", u" 7.0"},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionIndependentFullNameOf(c.fullName), c.versionIndependent);
        EXPECT_EQ(MajorVersionNameOf(c.fullName), c.major);
    }
}

// A complete entry except for the fuzzy match editor, which stays unset so that the tests can see
// how a missing ProgID is reported. Tests that need another entry change their own copy.
TranslationEngineEntry EnJaEntry()
{
    TranslationEngineEntry entry;
    entry.fullName = "K MAX V4 E to J Translation Engine 7.0";
    entry.sourceLanguage = "English";
    entry.targetLanguage = "Japanese";
    entry.engineProgID = "EngineEnJa.TranslationEngine.1";
    entry.preferencesEditorProgID = "Z5EJOptionsEditor.OptionsEditor.1";
    entry.dictionaryBrowserProgID = "LexiconBrowser.Application";
    entry.userDictionaryEditorProgID = "LexiconBrowser.Application";
    entry.tmaEditorProgID = "Z5EJTMAEditor.Application";
    return entry;
}

// The text of one property, and whether it came as a null string.
std::pair<std::u16string, bool> Read(ITranslationEngineSpecification* specification,
                                     HRESULT (ITranslationEngineSpecification::*property)(BSTR*))
{
    // COM treats a null BSTR as an empty text, so comparing texts cannot tell the two apart; the
    // pointer itself is reported as well.
    com::Bstr text;
    EXPECT_EQ((specification->*property)(text.ReleaseAndGetAddressOf()), S_OK);
    return {text.String(), text.Get() == nullptr};
}

TEST(Specification, GivesTheTextsOfItsEntry)
{
    using Spec = ITranslationEngineSpecification;
    const auto specification = TranslationEngineSpecification::Create(EnJaEntry());
    // The version-independent name, the major version, the family and the language pair have no
    // field in EnJaEntry; the specification derives them. The last row is the editor that the
    // entry leaves out.
    const std::vector<std::pair<HRESULT (Spec::*)(BSTR*), std::u16string>> properties = {
        {&Spec::get_FullName, u"K MAX V4 E to J Translation Engine 7.0"},
        {&Spec::get_VersionIndependentFullName, u"K MAX V4 E to J Translation Engine"},
        {&Spec::get_MajorVersionName, u"7.0"},
        {&Spec::get_FamilyName, u"K MAX V4"},
        {&Spec::get_LanguagePair, u"English to Japanese"},
        {&Spec::get_SourceLanguage, u"English"},
        {&Spec::get_TargetLanguage, u"Japanese"},
        {&Spec::get_TranslationEngineProgID, u"EngineEnJa.TranslationEngine.1"},
        {&Spec::get_PreferencesEditorProgID, u"Z5EJOptionsEditor.OptionsEditor.1"},
        {&Spec::get_DictionaryBrowserProgID, u"LexiconBrowser.Application"},
        {&Spec::get_UserDictionaryEditorProgID, u"LexiconBrowser.Application"},
        {&Spec::get_TMAEditorProgID, u"Z5EJTMAEditor.Application"},
        {&Spec::get_FuzzyMatchEditorProgID, u""},
    };
    for (const auto& [property, expected] : properties) {
        const auto [text, null] = Read(specification.Get(), property);
        EXPECT_EQ(text, expected);
        EXPECT_FALSE(null) << "an empty text is an empty string, not a null one";
    }
}

// The default also reaches the derived text: with the target cleared, the pair is built from the
// replaced value and reads "English to English" rather than ending after "to".
TEST(Specification, AMissingLanguageIsEnglish)
{
    TranslationEngineEntry entry = EnJaEntry();
    entry.targetLanguage.clear();
    const auto specification = TranslationEngineSpecification::Create(entry);
    EXPECT_EQ(Read(specification.Get(), &ITranslationEngineSpecification::get_TargetLanguage).first, u"English");
    EXPECT_EQ(Read(specification.Get(), &ITranslationEngineSpecification::get_LanguagePair).first,
              u"English to English");
}

// Creating a specification adds one server lock and its last release takes it away. The counts are
// compared with the value at the start, so locks held elsewhere do not matter.
TEST(Specification, KeepsTheServerLockedWhileItLives)
{
    const LONG before = server::ServerLockCount();
    auto specification = TranslationEngineSpecification::Create(EnJaEntry());
    EXPECT_EQ(server::ServerLockCount(), before + 1);
    specification.Reset();
    EXPECT_EQ(server::ServerLockCount(), before);
    // COM suspends a server's class objects when its process reference count falls to zero.
    // Resuming them keeps that state from carrying over to tests that run later in this process.
    CoResumeClassObjects();
}

class CreationTest : public LocatorTest {
protected:
    // Copies the ProgID one code unit to one char, which is right for ASCII ProgIDs only.
    static com::ComPtr<TranslationEngineSpecification> FakeSpecification(const std::u16string& progId)
    {
        TranslationEngineEntry entry = EnJaEntry();
        entry.engineProgID = std::string(progId.begin(), progId.end());
        return TranslationEngineSpecification::Create(entry);
    }
    // The engine answers from its own process, so the number tells which process the object lives
    // in. It is 0 when the object lacks the control interface, and the failure is recorded.
    static LONG PidOf(IDispatch* engine)
    {
        com::ComPtr<IFakeEngineControl> control;
        EXPECT_EQ(engine->QueryInterface(IID_IFakeEngineControl, control.ReleaseAndGetVoidAddress()), S_OK);
        LONG pid = 0;
        if (control) {
            EXPECT_EQ(control->get_ProcessId(&pid), S_OK);
        }
        return pid;
    }
};

TEST_F(CreationTest, EveryCallCreatesANewEngineInTheEnginesProcess)
{
    const auto specification = FakeSpecification(kFakeEngineProgID);
    com::ComPtr<IDispatch> first;
    com::ComPtr<IDispatch> second;
    ASSERT_EQ(specification->GetRemoteTranslationEngine(first.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(specification->GetRemoteTranslationEngine(second.ReleaseAndGetAddressOf()), S_OK);
    // COM guarantees a stable pointer per object only for IUnknown, so two objects are told apart
    // by that interface and not by their IDispatch pointers.
    com::ComPtr<IUnknown> firstIdentity;
    com::ComPtr<IUnknown> secondIdentity;
    first.As(&firstIdentity);
    second.As(&secondIdentity);
    EXPECT_NE(firstIdentity.Get(), secondIdentity.Get());
    const LONG pid = PidOf(first.Get());
    EXPECT_EQ(PidOf(second.Get()), pid);
    EXPECT_NE(pid, static_cast<LONG>(::getpid()));
    // All four references have to go before the wait: a single one left would keep the engine's
    // process running.
    for (auto* held : {&first, &second})
        held->Reset();
    firstIdentity.Reset();
    secondIdentity.Reset();
    EXPECT_TRUE(ProcessGone(pid)) << "the engine's process ends with its last object";
}

TEST_F(CreationTest, AnUnregisteredProgIDFailsWithItsLookUpFailure)
{
    com::ComPtr<IDispatch> engine;
    const auto unregistered = FakeSpecification(u"LocatorTest.NotRegistered");
    EXPECT_EQ(unregistered->GetRemoteTranslationEngine(engine.ReleaseAndGetAddressOf()), CO_E_CLASSSTRING);
    EXPECT_FALSE(engine);
    // The ProgID is looked up before any thread is made, so a failed look-up returns at once and
    // leaves nothing running.
    EXPECT_EQ(SimpleOLECallThread::Alive(), 0) << "no helper thread was started";
    EXPECT_EQ(FakeSpecification(u"")->GetRemoteTranslationEngine(engine.ReleaseAndGetAddressOf()), CO_E_CLASSSTRING);
}

TEST_F(CreationTest, ABlockedCreationTimesOutAndItsLateObjectIsReleased)
{
    // This reference keeps the fake engine running and gives the test a way to let the blocked
    // creation go on later.
    com::ComPtr<IFakeEngineControl> control = StartFakeEngine();
    ASSERT_TRUE(control);
    LONG pid = 0;
    ASSERT_EQ(control->get_ProcessId(&pid), S_OK);

    com::ComPtr<IDispatch> blocked;
    // The caller gets its timeout after 200 ms and no object, while the helper thread stays inside
    // the blocked call.
    EXPECT_EQ(CreateObjectOnHelperThread(kBlockingEngineProgID, blocked.ReleaseAndGetAddressOf(), 200),
              CO_E_SERVER_START_TIMEOUT);
    EXPECT_FALSE(blocked);
    EXPECT_EQ(SimpleOLECallThread::Alive(), 1) << "the helper thread waits on alone";

    com::ComPtr<IDispatch> later;
    // A creation that is still blocked must not hold up the next one, even in the same engine
    // process.
    ASSERT_EQ(CreateObjectOnHelperThread(kFakeEngineProgID, later.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(PidOf(later.Get()), pid);
    later.Reset();

    ASSERT_EQ(control->ReleaseBlockedCreations(), S_OK);
    // The test's own reference has to go too, or the process would live on and ProcessGone could
    // not show that the late object was released.
    control.Reset();
    EXPECT_TRUE(SimpleOLECallThread::WaitUntilNoneAlive(20000));
    EXPECT_TRUE(ProcessGone(pid)) << "the late engine object was released";
}

TEST_F(CreationTest, AServerThatNeverRegistersTimesOut)
{
    // The object layer gives a started server longer than the helper waits.
    const DWORD startTimeout = com::ServerStartTimeout();
    // Two limits run here: the helper's caller gives up after 300 ms, the object layer after 1500
    // ms. The gap lets the caller time out first, and the short second limit keeps the test quick.
    com::SetServerStartTimeout(1500);
    ::setenv("FAKE_ENGINE_MODE", "never-register", 1);
    com::ComPtr<IDispatch> engine;
    EXPECT_EQ(CreateObjectOnHelperThread(kFakeEngineProgID, engine.ReleaseAndGetAddressOf(), 300),
              CO_E_SERVER_START_TIMEOUT);
    // The helper thread is still waiting for the server, so the environment and the start timeout
    // are put back only after it has ended.
    EXPECT_TRUE(SimpleOLECallThread::WaitUntilNoneAlive(20000));
    ::unsetenv("FAKE_ENGINE_MODE");
    com::SetServerStartTimeout(startTimeout);
    EXPECT_TRUE(ChildrenRunning().empty()) << "the object layer ended the server it started";
    // With the mode unset, the same ProgID works again: the earlier timeout leaves nothing behind
    // that blocks a new start.
    ASSERT_EQ(CreateObjectOnHelperThread(kFakeEngineProgID, engine.ReleaseAndGetAddressOf()), S_OK);
}

TEST_F(CreationTest, DetailedVersionInfoAsksTheEnginesOwnSpecification)
{
    SetBehaviour(fake::kDetailedVersionInfo, u"7.0b31, 2026 build");
    com::Bstr details;
    EXPECT_EQ(FakeSpecification(kFakeEngineProgID)->get_DetailedVersionInfo(details.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(details.String(), u"7.0b31, 2026 build");
}

TEST_F(CreationTest, DetailedVersionInfoReportsTheFailureOfEachStep)
{
    // Each answer breaks one step later than the one before: the query for ITranslationEngine3,
    // fetching the engine's specification, then reading its details. The code of the failing step
    // must come through unchanged, with the text left null.
    const std::vector<std::pair<std::u16string, HRESULT>> answers = {
        {u"no-engine3", E_NOINTERFACE},
        {u"specification-fails", fake::kSpecificationFailure},
        {u"details-fail", fake::kDetailsFailure},
    };
    for (const auto& [answer, expected] : answers) {
        SCOPED_TRACE(std::string(answer.begin(), answer.end()));
        SetBehaviour(fake::kEngineAnswer, answer);
        com::Bstr details;
        EXPECT_EQ(FakeSpecification(kFakeEngineProgID)->get_DetailedVersionInfo(details.ReleaseAndGetAddressOf()),
                  expected);
        EXPECT_EQ(details.Get(), nullptr);
    }
    com::Bstr details;
    const auto unregistered = FakeSpecification(u"LocatorTest.NotRegistered");
    EXPECT_EQ(unregistered->get_DetailedVersionInfo(details.ReleaseAndGetAddressOf()), CO_E_CLASSSTRING);
}

} // namespace
} // namespace locator::test
