// The chooser status bar against the real locator program, registered in a registry of the
// test's own with an engine for each direction: the pair button offers the locator's pairs and
// the style button the styles stored for the newest engine of the owner's pair.
#include "client/engine/widgets/EngineChooserStatusBar.h"

#include "ChooserTestSupport.h"

#include "client/engine/test/RealProgramStaging.h"
#include "platform/com/Activation.h"

#include <QMainWindow>
#include <QMenu>

#include <gmock/gmock.h>

namespace client {
namespace {

TEST(ChooserLocatorIntegration, TheBarOffersTheLocatorsPairsAndTheNewestEnginesStyles)
{
    TestRegistry registry;
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    testing::RegisterPrograms({ENGINE_LOCATOR_PATH});
    testing::WriteEngineEntry(u"Chooser EnJa 4", u"English", u"Japanese", u"ChooserTest.Engine");
    testing::WriteEngineEntry(u"Chooser EnJa 5", u"English", u"Japanese", u"ChooserTest.Engine");
    testing::WriteEngineEntry(u"Chooser JaEn 2", u"Japanese", u"English", u"ChooserTest.Engine");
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
