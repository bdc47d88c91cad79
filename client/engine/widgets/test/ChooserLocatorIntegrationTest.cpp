// The chooser status bar against the real locator program, registered in a registry of the
// test's own with an engine for each direction: the pair button offers the locator's pairs and
// the style button the styles stored for the newest engine of the owner's pair.
#include "client/engine/widgets/EngineChooserStatusBar.h"

#include "ChooserTestSupport.h"

#include "locator/TranslationEngineEntry.h"
#include "locator/TranslationEngineLocator.h"
#include "platform/base/Process.h"
#include "platform/com/Activation.h"
#include "platform/text/Conversion.h"

#include <QMainWindow>
#include <QMenu>

#include <gmock/gmock.h>

namespace client {
namespace {

void WriteEngineEntry(const std::u16string& fullName, const std::u16string& source, const std::u16string& target)
{
    HKEY key = nullptr;
    const std::u16string path = text::ToUtf16(locator::kTranslationEnginesKey) + u"\\" + fullName;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    for (const auto& [name, value] : {std::pair{u"TranslationEngine", u"ChooserTest.Engine"},
                                      std::pair{u"SourceLanguage", source.c_str()},
                                      std::pair{u"TranslationLanguage", target.c_str()}}) {
        const std::u16string text(value);
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
    }
    RegCloseKey(key);
}

TEST(ChooserLocatorIntegration, TheBarOffersTheLocatorsPairsAndTheNewestEnginesStyles)
{
    TestRegistry registry;
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    locator::RegisterLocatorInterfaces();
    ASSERT_EQ(base::Process::Start(ENGINE_LOCATOR_PATH, {"-RegServer"}).Wait(60000), 0);
    WriteEngineEntry(u"Chooser EnJa 4", u"English", u"Japanese");
    WriteEngineEntry(u"Chooser EnJa 5", u"English", u"Japanese");
    WriteEngineEntry(u"Chooser JaEn 2", u"Japanese", u"English");
    {
        testing::WriteStoredStyles("Chooser EnJa 5", {"", "Formal"});
        testing::WriteStoredStyles("Chooser EnJa 4", {"", "Old"});
        testing::FakeOwner owner;
        owner.optionNames["English to Japanese"] = "Formal";
        QMainWindow window;
        EngineChooserStatusBar bar(-1);
        const unsigned indicators[] = {0, kEngineChooserIndicator, kStyleChooserIndicator};
        ASSERT_TRUE(bar.Create(&window, &owner, indicators, 3));

        EXPECT_THAT(bar.EngineButton()->Pairs(),
                    ::testing::UnorderedElementsAre("English to Japanese", "Japanese to English"));
        EXPECT_EQ(bar.EngineButton()->Current(), "English to Japanese");
        EXPECT_THAT(bar.StyleButton()->Names(), ::testing::ElementsAre("", "Formal"));
        EXPECT_EQ(bar.StyleButton()->GetCurrentOption(), "Formal");
        EXPECT_EQ(bar.EngineButton()->CreateMenu()->actions().size(), 2);
    }
    CoUninitialize();
}

} // namespace
} // namespace client
