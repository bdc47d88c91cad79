/*
 * Checks how the pop-up's preferences are read from and written to the registry: defaults for
 * absent or wrongly typed values, the key they live under, and the pin that is stored on its first
 * reading. Each test makes its TestRegistry before the preference object, so that the values go to
 * a registry of the test's own.
 */
#include "typing/IMETransPrefFile.h"

#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

namespace typing {
namespace {

TEST(IMETransPrefFile, AbsentValuesReadAsTheirDefaults)
{
    TestRegistry registry;
    IMETransPrefFile prefs;
    EXPECT_TRUE(prefs.Get(kUseHotKey));
    EXPECT_EQ(prefs.Get(kHotKey), 1620);
    EXPECT_TRUE(prefs.Get(kWindowPinned));
    EXPECT_FALSE(prefs.Get(kResident));
    // Read reports an absent value with false but still fills in the default, so the starting -5
    // must be gone afterwards.
    std::int32_t top = -5;
    EXPECT_FALSE(prefs.Read(kMainWindowTop, top));
    EXPECT_EQ(top, 400);
    EXPECT_EQ(prefs.Get(kMainWindowLeft), 400);
    EXPECT_EQ(prefs.Get(kMainWindowWidth), 100);
}

TEST(IMETransPrefFile, ValuesLiveUnderTheTypistKeyAndReadBack)
{
    TestRegistry registry;
    IMETransPrefFile prefs;
    prefs.Set(kResident, true);
    prefs.Set(kMainWindowTop, -30);
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, u"Software\\Quillmark_Corp\\KMaxV4\\Typist\\Preferences"));
    // A second object reads the values, which shows that they were stored and not merely
    // remembered by the first. The negative top also shows that the sign survives.
    IMETransPrefFile again;
    EXPECT_TRUE(again.Get(kResident));
    std::int32_t top = 0;
    EXPECT_TRUE(again.Read(kMainWindowTop, top));
    EXPECT_EQ(top, -30);
}

TEST(IMETransPrefFile, ValuesOfAnotherTypeReadAsTheirDefaults)
{
    TestRegistry registry;
    IMETransPrefFile prefs;
    // The strings differ from the defaults, so a reader that converted "1621" to a number would be
    // caught.
    prefs.WriteString(kHotKey.name, "1621");
    prefs.WriteString(kResident.name, "1");
    prefs.WriteString(kMainWindowTop.name, "10");
    EXPECT_EQ(prefs.Get(kHotKey), 1620);
    EXPECT_FALSE(prefs.Get(kResident));
    std::int32_t top = 0;
    EXPECT_FALSE(prefs.Read(kMainWindowTop, top));
    EXPECT_EQ(top, 400);
}

TEST(IMETransPrefFile, AMissingPinIsWrittenPinnedAndAStoredOneKept)
{
    TestRegistry registry;
    IMETransPrefFile prefs;
    std::uint32_t stored = 7;
    ASSERT_FALSE(prefs.ReadInt(kWindowPinned.name, stored));
    EXPECT_TRUE(prefs.ReadPinnedWritingDefault());
    ASSERT_TRUE(prefs.ReadInt(kWindowPinned.name, stored));
    EXPECT_EQ(stored, 1u);
    // A stored 0 must count as a choice and not as missing, or a released pin would return at the
    // next reading.
    prefs.Set(kWindowPinned, false);
    EXPECT_FALSE(prefs.ReadPinnedWritingDefault());
    ASSERT_TRUE(prefs.ReadInt(kWindowPinned.name, stored));
    EXPECT_EQ(stored, 0u);
}

} // namespace
} // namespace typing
