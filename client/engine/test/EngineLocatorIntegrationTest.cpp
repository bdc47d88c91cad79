// The engine choice against the real locator program, registered in a registry of the
// test's own with two versions of one engine and another engine for the pair.
#include "client/engine/EngineConfigList.h"
#include "client/engine/EngineLocatorClient.h"

#include "common/prefs/SharedPrefFiles.h"
#include "RealProgramStaging.h"
#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

namespace client {
namespace {

class EngineLocatorIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry member already exists when SetUp runs, so the entries below go into it.
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        testing::RegisterPrograms({ENGINE_LOCATOR_PATH});
        // The last word of an entry's name is its version: this one is engine "Integration EnJa",
        // version 4. The pair is put together from the two languages as "English to Japanese".
        testing::WriteEngineEntry(u"Integration EnJa 4", u"English", u"Japanese", u"IntegrationTest.Engine");
        testing::WriteEngineEntry(u"Integration EnJa 5", u"English", u"Japanese", u"IntegrationTest.Engine");
        testing::WriteEngineEntry(u"Other EnJa 1", u"English", u"Japanese", u"IntegrationTest.Engine");
        testing::WriteEngineEntry(u"Integration JaEn 2", u"Japanese", u"English", u"IntegrationTest.Engine");
    }
    void TearDown() override { CoUninitialize(); }

    TestRegistry registry;
};

TEST_F(EngineLocatorIntegrationTest, ThePairsEngineComesFromTheEntriesOrTheLocator)
{
    const EngineLocatorClient locator;
    // Two engines serve this pair, and the test doesn't rely on which the real locator lists
    // first. It asks for the first name and its newest version, then expects the choice without
    // entries to agree.
    const std::vector<std::string> names = locator.GetAllVersionIndependentFullNamesForLanguagePair(
        std::string("English to Japanese"), true);
    ASSERT_FALSE(names.empty());
    const std::string first = names.front();
    const std::string newest = locator.GetLatestForVersionIndependentFullName(first).GetFullName(kNarrow);
    EXPECT_EQ(GetEngineSpecificationForLanguagePair("English to Japanese").GetFullName(kNarrow), newest);
    EXPECT_EQ(GetEngineSpecificationForLanguagePair("Japanese to English").GetFullName(kNarrow), "Integration JaEn 2");

    XQPrefsFile_TranslationEnginePrefs prefs;
    // The same key is rewritten for each step, and the next choice already follows the new text,
    // so the entries are read anew every time.
    prefs.WriteString("EngineConfig_0", "English to Japanese->Integration EnJa::4");
    EXPECT_EQ(GetEngineSpecificationForLanguagePair("English to Japanese").GetFullName(kNarrow), "Integration EnJa 4");
    prefs.WriteString("EngineConfig_0", "English to Japanese->Integration EnJa::**LATEST**");
    EXPECT_EQ(GetEngineSpecificationForLanguagePair("English to Japanese").GetFullName(kNarrow), "Integration EnJa 5");
    // Version 3 is not registered. The result is empty rather than version 5 or the other engine,
    // because a matching entry is final.
    prefs.WriteString("EngineConfig_0", "English to Japanese->Integration EnJa::3");
    EXPECT_TRUE(GetEngineSpecificationForLanguagePair("English to Japanese").IsEmpty());
}

} // namespace
} // namespace client
