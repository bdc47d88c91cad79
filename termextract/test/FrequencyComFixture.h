// The fixture of the term extractor library's tests: the library registered in a registry of
// the test's own and its object made by ProgID, with a fake engine served for the pair
// "English to Japanese" through a test locator; its dictionary knows "point" and "view" as
// nouns and "of" as a preposition.
#pragma once

#include "termextract/TermRecord.h"
#include "termextract/test/FrequencyClient.h"
#include "termextract/test/FakeEngine.h"

#include "client/engine/test/TestLocator.h"
#include "platform/base/Event.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <atomic>

namespace termextract::test {

inline constexpr DWORD kBoundMs = 30000;
inline constexpr int kNounSingular = static_cast<int>(eTermNoun | eTermSingular);

// Holds the first look-up's thread until opened; later look-ups pass.
class Gate {
public:
    void Pass();
    bool Reached() { return reached_.Wait(kBoundMs); }
    void Open() { open_.Set(); }

private:
    std::atomic<bool> first_{true};
    base::Event reached_{base::Event::ResetMode::Manual};
    base::Event open_{base::Event::ResetMode::Manual};
};

class FrequencyComFixture : public ::testing::Test {
protected:
    FrequencyComFixture();
    ~FrequencyComFixture() override;

    // SetProperty with learning clear and the other switches at their defaults.
    void SetCounts(INT wordCount, INT freqCount);
    // StartFrequencyPair for "English to Japanese" without a style; its status.
    LONG StartPair(const char16_t* source);
    // What IsFrequency answers.
    LONG Running();
    // Waits until nothing of the library is alive any more.
    static bool WaitUntilUnloadable();

    // The look-ups signal lookingUp_ and, once held, wait at the gate; the events outlive the
    // run's threads, which the fixture lets end before anything else goes.
    void SignalLookups();
    void HoldFirstLookup();

    TestRegistry registry_;
    client::testing::TestLocatorState state_;
    com::ComPtr<FakeEngine> engine_ = FakeEngine::Create();
    client::testing::TestLocatorServer server_{state_};
    base::Event lookingUp_{base::Event::ResetMode::Manual};
    Gate gate_;
    com::ComPtr<IFrequencyCOM> object_;
};

} // namespace termextract::test
