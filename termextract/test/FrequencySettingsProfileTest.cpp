/*
 * Checks how the extractor's settings travel to the stored profile and back. Tests that touch the
 * profile first create a test registry, then save or load through the functions under test, and
 * some read or write single values directly through a profile opened on the same key.
 */
#include "termextract/FrequencySettingsProfile.h"

#include "common/prefs/PrefFile.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

namespace termextract {
namespace {

client::PrefFile Profile()
{
    client::PrefFile profile;
    profile.SetKeyPath(client::kCompanyKeyName, "TermExtractor", "Preferences");
    return profile;
}

std::tuple<int, int, bool, bool, bool, bool, bool, bool> Values(const TermSettings& s)
{
    return {s.wordCount, s.freqCount, s.adj, s.ing, s.pp, s.learning, s.unknown, s.preposition};
}

// Differs from the defaults in all eight settings, so a value that is not saved or not loaded
// shows up in a comparison.
TermSettings Unusual()
{
    return TermSettings{0, -3, false, true, true, false, false, false};
}

TEST(FrequencySettingsProfileTest, DefaultsAreTheObjectsFirstSettings)
{
    EXPECT_EQ(Values(TermSettings{}), std::make_tuple(4, 2, true, false, false, true, true, true));
}

TEST(FrequencySettingsProfileTest, LoadingWithoutValuesChangesNothing)
{
    const TestRegistry registry;
    TermSettings settings = Unusual();
    LoadSettings(settings);
    EXPECT_EQ(Values(settings), Values(Unusual()));
}

TEST(FrequencySettingsProfileTest, SavedSettingsLoadIntoNewSettings)
{
    const TestRegistry registry;
    SaveSettings(Unusual());
    TermSettings settings;
    LoadSettings(settings);
    EXPECT_EQ(Values(settings), Values(Unusual()));
    client::PrefFile profile = Profile();
    // Starts at a number that none of the checked values has, so a read that leaves it alone is
    // noticed.
    std::int32_t stored = 7;
    ASSERT_TRUE(profile.ReadInt("EnableIng", stored));
    EXPECT_EQ(stored, 1);
    ASSERT_TRUE(profile.ReadInt("EnableAdj", stored));
    EXPECT_EQ(stored, 0);
    ASSERT_TRUE(profile.ReadInt("FreqCount", stored));
    EXPECT_EQ(stored, -3);
}

TEST(FrequencySettingsProfileTest, AnyNonZeroSwitchIsOnAndMissingValuesKeepTheirSetting)
{
    const TestRegistry registry;
    client::PrefFile profile = Profile();
    profile.WriteInt("EnablePP", 5);
    profile.WriteInt("EnableAdj", 0);
    // Loading does not cut the word count to the eight words a run can count: 12 comes back as 12.
    profile.WriteInt("WordCount", 12);
    TermSettings settings;
    LoadSettings(settings);
    TermSettings expected;
    expected.pp = true;
    expected.adj = false;
    expected.wordCount = 12;
    EXPECT_EQ(Values(settings), Values(expected));
}

} // namespace
} // namespace termextract
