/*
 * Sets up what a test of the term extractor's COM object needs and takes it down in an order that
 * lets the run's threads finish first. The constructor starts COM, registers the library, fills
 * the fake engine, offers it through the locator state and makes the object last. Tests then drive
 * the object through the small helpers, while the look-up callbacks tie the fake dictionary to the
 * fixture's events.
 */
#include "termextract/test/FrequencyComFixture.h"

#include "common/services/test/TestPreferences.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"

#include <chrono>
#include <thread>

namespace termextract::test {

namespace {

using client::testing::TestPreferences;

com::ComPtr<IDispatch> AsDispatch(const com::ComPtr<TestPreferences>& preferences)
{
    return com::ComPtr<IDispatch>(static_cast<ITranslationPreferences2*>(preferences.Get()));
}

} // namespace

void Gate::Pass()
{
    // The exchange lets exactly one caller in, even when look-ups come at the same time. Its wait
    // is bounded, so a gate nobody opens delays the run but does not hang it.
    if (first_.exchange(false)) {
        reached_.Set();
        open_.Wait(kBoundMs);
    }
}

FrequencyComFixture::FrequencyComFixture()
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    RegisterLibrary();
    engine_->preferences = AsDispatch(TestPreferences::Create());
    engine_->makeDefaults = [] { return AsDispatch(TestPreferences::Create()); };
    engine_->browsing->entries = {Entry(u"Noun", {{u"Singular", u"point"}, {u"Plural", u"points"}}),
                                  Entry(u"Noun", {{u"Singular", u"view"}, {u"Plural", u"views"}}),
                                  Entry(u"Preposition", {{u"Preposition Base Form", u"of"}})};
    // The callback holds its own counted reference to the engine and does not depend on the
    // fixture.
    const com::ComPtr<FakeEngine> engine = engine_;
    state_.engines.emplace_back(u"Fake Engine", u"1", u"English to Japanese", [engine](IDispatch** started) {
        return com::ComPtr<IDispatch>(static_cast<ITranslationEngine3*>(engine.Get())).CopyTo(started);
    });
    object_ = CreateFrequencyCom();
}

FrequencyComFixture::~FrequencyComFixture()
{
    // A held look-up would keep its thread alive, so the gate opens before the wait. The members
    // the callbacks use are destroyed after this body.
    gate_.Open();
    object_.Reset();
    EXPECT_TRUE(WaitUntilUnloadable()) << "a thread of the library outlived the test";
    CoUninitialize();
}

void FrequencyComFixture::SignalLookups()
{
    engine_->browsing->onLookup = [this] { lookingUp_.Set(); };
}

void FrequencyComFixture::HoldFirstLookup()
{
    engine_->browsing->onLookup = [this] { gate_.Pass(); };
}

void FrequencyComFixture::SetCounts(INT wordCount, INT freqCount)
{
    LONG status = 0;
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(object_->SetProperty(wordCount, freqCount, 1, 0, 0, 0, 1, 1, &status), S_OK);
    ASSERT_EQ(status, 1);
}

LONG FrequencyComFixture::StartPair(const char16_t* source)
{
    LONG status = -1;
    EXPECT_EQ(object_->StartFrequencyPair(com::Bstr(u"English to Japanese").Get(), nullptr, com::Bstr(source).Get(),
                                          &status),
              S_OK);
    return status;
}

LONG FrequencyComFixture::Running()
{
    LONG running = -1;
    object_->IsFrequency(&running);
    return running;
}

bool FrequencyComFixture::WaitUntilUnloadable()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
    while (CanUnloadNow() != S_OK) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace termextract::test
