/*
 * Checks how an engine is found for a language pair and given its preferences, by direct calls and
 * through a FrequencyJob, and when a default interface language is written. The fixture registers
 * one fake engine for "English to Japanese", and a test that needs the locator starts a server
 * from that state first. Preparation takes fresh defaults from the engine, settles their
 * dictionary list and puts them only if they differ from the current preferences. The tests read
 * the outcome from preferencesPut and made_.
 */
#include "termextract/EnginePreparation.h"
#include "termextract/FrequencyJob.h"
#include "termextract/test/FakeEngine.h"

#include "client/engine/test/TestLocator.h"
#include "common/prefs/SharedPrefFiles.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "common/services/test/TestPreferences.h"
#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

namespace termextract {
namespace {

using client::testing::TestPreferences;

// The cast names the interface through which the object is handed out as IDispatch.
com::ComPtr<IDispatch> AsDispatch(const com::ComPtr<TestPreferences>& preferences)
{
    return com::ComPtr<IDispatch>(static_cast<ITranslationPreferences2*>(preferences.Get()));
}

class EnginePreparationTest : public ::testing::Test {
protected:
    EnginePreparationTest()
    {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        // With an empty dictionary list the current preferences differ from the prepared ones, so
        // a put is expected unless a test replaces these values.
        current_->values = {{u"Dictionary_0", u""}};
        engine_->preferences = AsDispatch(current_);
        // Each call makes a new object and keeps it in made_, so a test can count the calls and
        // read what preparation left in the object. Of the two named dictionaries, these
        // preferences refuse gone.dic.
        engine_->makeDefaults = [this] {
            auto defaults = TestPreferences::Create();
            defaults->values = {{u"Dictionary_0", u"kept.dic"}, {u"Dictionary_1", u"gone.dic"}, {u"Dictionary_2", u""}};
            defaults->refusedDictionaries = {u"gone.dic"};
            made_.push_back(defaults);
            return AsDispatch(defaults);
        };
        // The starter captures its own reference to the engine instead of the fixture.
        const com::ComPtr<test::FakeEngine> engine = engine_;
        state_.engines.emplace_back(u"Fake Engine", u"1", u"English to Japanese", [engine](IDispatch** started) {
            return com::ComPtr<IDispatch>(static_cast<ITranslationEngine3*>(engine.Get())).CopyTo(started);
        });
    }
    ~EnginePreparationTest() override { CoUninitialize(); }

    TestRegistry registry_;
    client::testing::TestLocatorState state_;
    com::ComPtr<test::FakeEngine> engine_ = test::FakeEngine::Create();
    com::ComPtr<TestPreferences> current_ = TestPreferences::Create();
    std::vector<com::ComPtr<TestPreferences>> made_;
};

TEST_F(EnginePreparationTest, PreparesTheEngineOfThePair)
{
    const client::testing::TestLocatorServer server(state_);
    const com::ComPtr<ITranslationEngine3> engine = PrepareEngineForPair("English to Japanese", "", {});
    ASSERT_TRUE(engine);
    // Both sides are cast to the same interface, so equal addresses mean the very object that the
    // locator started.
    EXPECT_EQ(static_cast<ITranslationEngine3*>(engine.Get()), static_cast<ITranslationEngine3*>(engine_.Get()));
    EXPECT_EQ(engine_->preferencesPut, 1);
    ASSERT_EQ(made_.size(), 1U);
    // No list was given for the run, so the defaults' own list counts: gone.dic is refused and
    // dropped, which leaves kept.dic.
    EXPECT_EQ(client::ITranslationPreferences2Helper(AsDispatch(made_[0]).Get()).GetDictionaries(),
              (std::vector<std::u16string>{u"kept.dic"}));
}

TEST_F(EnginePreparationTest, TheRunsDictionaryListIsWrittenAsGiven)
{
    const client::testing::TestLocatorServer server(state_);
    // A list given for the run replaces the defaults and is not filtered: gone.dic stays although
    // these preferences refuse it. A style name that is not found does not make preparation fail.
    ASSERT_TRUE(PrepareEngineForPair("English to Japanese", "No such style", {u"gone.dic", u"other.dic"}));
    ASSERT_EQ(made_.size(), 1U);
    EXPECT_EQ(client::ITranslationPreferences2Helper(AsDispatch(made_[0]).Get()).GetDictionaries(),
              (std::vector<std::u16string>{u"gone.dic", u"other.dic"}));
}

TEST_F(EnginePreparationTest, EqualPreferencesAreNotHandedOver)
{
    // These are the defaults as they stand after gone.dic is dropped: its entry is blank, not
    // absent. Leaving Dictionary_1 out here would test a different comparison.
    current_->values = {{u"Dictionary_0", u"kept.dic"}, {u"Dictionary_1", u""}, {u"Dictionary_2", u""}};
    const client::testing::TestLocatorServer server(state_);
    ASSERT_TRUE(PrepareEngineForPair("English to Japanese", "", {}));
    EXPECT_EQ(engine_->preferencesPut, 0);
}

TEST_F(EnginePreparationTest, APairNoEngineServesGivesNone)
{
    const client::testing::TestLocatorServer server(state_);
    EXPECT_FALSE(PrepareEngineForPair("French to German", "", {}));
    EXPECT_EQ(engine_->preferencesPut, 0);
}

TEST_F(EnginePreparationTest, ARunByPairFailsWithoutAnEngine)
{
    const client::testing::TestLocatorServer server(state_);
    auto job = std::make_shared<FrequencyJob>(FrequencyJobInputs{"French to German", "", {}, u"some text"}, nullptr);
    job->Start();
    // The event is set after a failure too, so a waiter has to read the outcome from
    // IsFinishedNormally and Result.
    ASSERT_TRUE(job->DoneEvent()->Wait(30000));
    EXPECT_FALSE(job->IsFinishedNormally());
    EXPECT_EQ(job->Result(), E_NOINTERFACE);
}

TEST_F(EnginePreparationTest, ARunByPairUsesThePairsEngine)
{
    const client::testing::TestLocatorServer server(state_);
    // The engine's answer and the job's options are both in place before Start, since the job then
    // runs while this thread only waits.
    engine_->browsing->entries = {test::Entry(u"Noun", {{u"Singular", u"view"}, {u"Plural", u"views"}})};
    auto job = std::make_shared<FrequencyJob>(FrequencyJobInputs{"English to Japanese", "", {}, u"view. view."},
                                              nullptr);
    TermSettings settings;
    settings.learning = false;
    job->SetOptions(settings);
    job->Start();
    ASSERT_TRUE(job->DoneEvent()->Wait(30000));
    ASSERT_TRUE(job->IsFinishedNormally()) << std::hex << job->Result();
    // "view" occurs twice but has a single code, so codes are not repeated for each occurrence.
    // The code combines the noun and singular bits of the matching entry form.
    EXPECT_EQ(job->Terms(1)->at(u"view").segmentCodes, (std::vector<int>{static_cast<int>(eTermNoun | eTermSingular)}));
}

TEST_F(EnginePreparationTest, InterfaceLanguageIsWrittenOnlyWhenChosenAndMissing)
{
    // With no preference set, nothing is written.
    ApplyInterfaceLanguage();
    std::string name;
    EXPECT_FALSE(client::XQCommonPrefsFile().ReadString(client::kCurrentUILanguageValue, name));
    // Zero turns off following the system's language; only then is the missing name filled in,
    // with "English".
    client::XQCommonPrefsFile().WriteInt(client::kUseOSUserDefaultUILanguageValue, 0);
    ApplyInterfaceLanguage();
    ASSERT_TRUE(client::XQCommonPrefsFile().ReadString(client::kCurrentUILanguageValue, name));
    EXPECT_EQ(name, "English");
    // A name that is already there survives another call, so the default never replaces a user's
    // choice.
    client::XQCommonPrefsFile().WriteString(client::kCurrentUILanguageValue, std::string_view("Japanese"));
    ApplyInterfaceLanguage();
    ASSERT_TRUE(client::XQCommonPrefsFile().ReadString(client::kCurrentUILanguageValue, name));
    EXPECT_EQ(name, "Japanese");
}

} // namespace
} // namespace termextract
