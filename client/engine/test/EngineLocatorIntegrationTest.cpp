// The engine choice against the real locator program, registered in a registry of the
// test's own with two versions of one engine and another engine for the pair.
#include "client/engine/EngineConfigList.h"
#include "client/engine/EngineLocatorClient.h"

#include "client/framework/prefs/SharedPrefFiles.h"
#include "locator/TranslationEngineEntry.h"
#include "locator/TranslationEngineLocator.h"
#include "platform/base/Process.h"
#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

namespace client {
namespace {

void WriteEngineEntry(const std::u16string& fullName, const std::u16string& source, const std::u16string& target)
{
    HKEY key = nullptr;
    const std::u16string path = text::ToUtf16(locator::kTranslationEnginesKey) + u"\\" + fullName;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    for (const auto& [name, value] : {std::pair{u"TranslationEngine", u"IntegrationTest.Engine"},
                                      std::pair{u"SourceLanguage", source.c_str()},
                                      std::pair{u"TranslationLanguage", target.c_str()}}) {
        const std::u16string text(value);
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
    }
    RegCloseKey(key);
}

class EngineLocatorIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        locator::RegisterLocatorInterfaces();
        ASSERT_EQ(base::Process::Start(ENGINE_LOCATOR_PATH, {"-RegServer"}).Wait(60000), 0);
        WriteEngineEntry(u"Integration EnJa 4", u"English", u"Japanese");
        WriteEngineEntry(u"Integration EnJa 5", u"English", u"Japanese");
        WriteEngineEntry(u"Other EnJa 1", u"English", u"Japanese");
        WriteEngineEntry(u"Integration JaEn 2", u"Japanese", u"English");
    }
    void TearDown() override { CoUninitialize(); }

    TestRegistry registry;
};

TEST_F(EngineLocatorIntegrationTest, ThePairsEngineComesFromTheEntriesOrTheLocator)
{
    const EngineLocatorClient locator;
    const std::vector<std::string> names = locator.GetAllVersionIndependentFullNamesForLanguagePair(
        std::string("English to Japanese"), true);
    ASSERT_FALSE(names.empty());
    const std::string first = names.front();
    const std::string newest = locator.GetLatestForVersionIndependentFullName(first).GetFullName(kNarrow);
    EXPECT_EQ(GetEngineSpecificationForLanguagePair("English to Japanese").GetFullName(kNarrow), newest);
    EXPECT_EQ(GetEngineSpecificationForLanguagePair("Japanese to English").GetFullName(kNarrow), "Integration JaEn 2");

    XQPrefsFile_TranslationEnginePrefs prefs;
    prefs.WriteString("EngineConfig_0", "English to Japanese->Integration EnJa::4");
    EXPECT_EQ(GetEngineSpecificationForLanguagePair("English to Japanese").GetFullName(kNarrow), "Integration EnJa 4");
    prefs.WriteString("EngineConfig_0", "English to Japanese->Integration EnJa::**LATEST**");
    EXPECT_EQ(GetEngineSpecificationForLanguagePair("English to Japanese").GetFullName(kNarrow), "Integration EnJa 5");
    prefs.WriteString("EngineConfig_0", "English to Japanese->Integration EnJa::3");
    EXPECT_TRUE(GetEngineSpecificationForLanguagePair("English to Japanese").IsEmpty());
}

} // namespace
} // namespace client
