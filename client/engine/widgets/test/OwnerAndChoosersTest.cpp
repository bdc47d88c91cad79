// The chooser status bar over a real engine suite owner, with the locator and the
// English-to-Japanese engine programs registered in a registry of the test's own, and an
// engine entry of the test's own for the other direction that the same program serves: the
// style chosen in the style menu becomes the owner's current style and reaches the running
// engine, the pair chosen in the pair menu becomes the owner's pair, and the bar shows what
// the owner holds.
#include "client/engine/widgets/EngineChooserStatusBar.h"

#include "ChooserTestSupport.h"

#include "client/engine/EngineConfigList.h"
#include "client/engine/TranslationStyleStore.h"
#include "client/engine/framework/test/TestSuiteOwner.h"
#include "client/engine/test/RealProgramStaging.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/Activation.h"

#include <QMainWindow>

#include <gmock/gmock.h>

#include <algorithm>
#include <stdexcept>

namespace client {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using testing::Marker;
using testing::MarkedDefaults;
using testing::PickWhenOpen;

constexpr const char* kEnJa = "English to Japanese";
constexpr const char* kJaEn = "Japanese to English";
constexpr const char* kEnJaEngine = "K MAX V4 E to J Translation Engine 7.0";
constexpr const char* kJaEnEngine = "Owner JaEn 1";
constexpr unsigned kIndicators[] = {0, kEngineChooserIndicator, kStyleChooserIndicator};

// The menu entry of `text` in a chooser's list.
unsigned EntryOf(const std::vector<std::string>& list, const std::string& text)
{
    const auto found = std::find(list.begin(), list.end(), text);
    EXPECT_NE(found, list.end()) << text;
    return kFirstChooserEntry + static_cast<unsigned>(found - list.begin());
}

// The marker of the preferences the owner's running engine translates with.
std::string RunningEngineMarker(testing::TestOwner& owner)
{
    com::ComPtr<ITranslationEngine3> engine;
    owner.GetEngine()->QueryInterface(IID_ITranslationEngine3, engine.ReleaseAndGetVoidAddress());
    com::ComPtr<IDispatch> preferences;
    EXPECT_EQ(engine->get_Preferences(preferences.ReleaseAndGetAddressOf()), S_OK);
    return Marker(preferences.Get());
}

// The object layer of the test's thread for the life of the object.
class ObjectLayer {
public:
    ObjectLayer()
    {
        if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
            throw std::runtime_error("the object layer cannot start");
    }
    ~ObjectLayer() { CoUninitialize(); }
    ObjectLayer(const ObjectLayer&) = delete;
    ObjectLayer& operator=(const ObjectLayer&) = delete;
};

// A bar in a window with a fresh owner, on the programs registered with the three styles.
class OwnerAndChoosers : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::RegisterPrograms({ENGINE_LOCATOR_PATH, ENGINE_ENJA_PATH});
        testing::WriteEngineEntry(u"Owner JaEn 1", u"Japanese", u"English", u"EngineEnJa.TranslationEngine.1");
        const TranslationEngineSpecificationRef enJa = GetEngineSpecificationForLanguagePair(kEnJa);
        WriteTranslationStyle(kEnJaEngine, "", MarkedDefaults(enJa, "default").Get());
        WriteTranslationStyle(kEnJaEngine, "Formal", MarkedDefaults(enJa, "formal").Get());
        WriteTranslationStyle(kJaEnEngine, "", MarkedDefaults(enJa, "other direction").Get());
        ASSERT_TRUE(bar.Create(&window, &owner, kIndicators, 3));
    }

    TestRegistry registry;
    ObjectLayer objects;
    testing::TestOwner owner;
    QMainWindow window;
    EngineChooserStatusBar bar{-1};
};

TEST_F(OwnerAndChoosers, TheStyleChosenInTheMenuBecomesTheOwnersAndTheRunningEnginesStyle)
{
    OptionChooserButton* styles = bar.StyleButton();
    ASSERT_THAT(styles->Names(), ElementsAre("", "Formal"));
    EXPECT_EQ(styles->GetCurrentOption(), "");
    EXPECT_EQ(RunningEngineMarker(owner), "default") << "the engine starts with the default style";

    PickWhenOpen(EntryOf(styles->Names(), "Formal"));
    styles->ShowMenu();
    EXPECT_EQ(owner.GetCurrentOptionName(kEnJa), "Formal");
    EXPECT_EQ(RunningEngineMarker(owner), "formal");
    EXPECT_EQ(styles->GetCurrentOption(), "Formal");
    EXPECT_EQ(styles->FittedText(), QStringLiteral("Formal"));

    testing::TestOwner reopened;
    EXPECT_EQ(reopened.GetCurrentOptionName(kEnJa), "Formal") << "the choice is kept in the owner's preferences";
    EXPECT_EQ(Marker(reopened.GetPreferences().Get()), "formal");

    PickWhenOpen(EntryOf(styles->Names(), ""));
    styles->ShowMenu();
    EXPECT_EQ(owner.GetCurrentOptionName(kEnJa), "");
    EXPECT_EQ(RunningEngineMarker(owner), "default");
}

TEST_F(OwnerAndChoosers, ThePairChosenInTheMenuBecomesTheOwnersPairAndTheBarFollowsTheOwner)
{
    EngineChooserButton* pairs = bar.EngineButton();
    ASSERT_THAT(pairs->Pairs(), UnorderedElementsAre(kEnJa, kJaEn));
    EXPECT_EQ(pairs->Current(), kEnJa);
    EXPECT_EQ(pairs->GetPairDisplayText(), "E->J");

    PickWhenOpen(EntryOf(pairs->Pairs(), kJaEn));
    pairs->ShowMenu();
    EXPECT_EQ(owner.GetCurrentLanguagePair(), kJaEn);
    EXPECT_THAT(owner.noted, ElementsAre(kJaEnEngine)) << "the owner hears of the pair's engine";
    EXPECT_THAT(owner.reapplied, ElementsAre("")) << "the pair's current style is applied again";
    EXPECT_EQ(pairs->Current(), kJaEn);
    EXPECT_EQ(pairs->GetPairDisplayText(), "J->E");

    bar.AttachOwner(&owner, true);
    EXPECT_THAT(bar.StyleButton()->Names(), ElementsAre("")) << "the styles of the new pair's engine";

    testing::TestOwner reopened;
    EXPECT_EQ(reopened.GetCurrentLanguagePair(), kJaEn) << "the choice is kept in the owner's preferences";
    reopened.SetCurrentLanguagePair(kEnJa);
    reopened.SetCurrentOptionName(kEnJa, "Formal");
    bar.AttachOwner(&reopened, false);
    EXPECT_EQ(pairs->Current(), kEnJa);
    EXPECT_EQ(bar.StyleButton()->GetCurrentOption(), "Formal");
    EXPECT_THAT(bar.StyleButton()->Names(), ElementsAre("", "Formal"));
}

} // namespace
} // namespace client
