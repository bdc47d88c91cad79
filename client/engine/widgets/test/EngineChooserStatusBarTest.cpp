// The status bar with the chooser buttons: which buttons its indicators give, the owner
// attached again with and without force, pane widths and button places, tool tips from the
// program's prompts, and panes widened to their texts.
#include "client/engine/widgets/EngineChooserStatusBar.h"

#include "ChooserTestSupport.h"

#include <QMainWindow>

#include <gmock/gmock.h>

namespace client {
namespace {

using testing::ChooserSurroundings;
using testing::FakeOwner;

// A bar that is local to a test is destroyed before these members, so its owner and window outlive
// it.
class ChooserStatusBar : public ::testing::Test {
protected:
    ChooserSurroundings surroundings{ChooserSurroundings::EnginesForPairs({"English to Japanese", "Japanese to English"})};
    FakeOwner owner;
    QMainWindow window;
};

TEST_F(ChooserStatusBar, EachChooserIndicatorGetsItsButton)
{
    struct Case {
        std::vector<unsigned> indicators;
        int enginePane;
        int stylePane;
    };
    // The expected numbers are positions in the indicator list, or -1 where the indicator is
    // absent. 59137 gets no button but still takes a place, which moves 23401 from pane 1 to pane
    // 2.
    const Case cases[] = {
        {{0, 23401, 23402}, 1, 2},
        {{0, 23402}, -1, 1},
        {{0, 59137, 23401}, 2, -1},
        {{0}, -1, -1},
    };
    for (const Case& c : cases) {
        EngineChooserStatusBar bar(-1);
        ASSERT_TRUE(bar.Create(&window, &owner, c.indicators.data(), static_cast<int>(c.indicators.size())));
        EXPECT_EQ(bar.EnginePane(), c.enginePane);
        EXPECT_EQ(bar.StylePane(), c.stylePane);
        EXPECT_EQ(bar.EngineButton() != nullptr, c.enginePane >= 0);
        EXPECT_EQ(bar.StyleButton() != nullptr, c.stylePane >= 0);
        if (bar.EngineButton() != nullptr) {
            EXPECT_EQ(bar.EngineButton()->GetOwner(), &owner);
            EXPECT_EQ(bar.EngineButton()->Current(), "English to Japanese");
            // The control ids 813 and 814 are also the ids under which the tool tip test supplies
            // the buttons' prompts.
            EXPECT_EQ(bar.EngineButton()->property("controlId").toUInt(), 813u);
        }
        if (bar.StyleButton() != nullptr) {
            EXPECT_EQ(bar.StyleButton()->GetOwner(), &owner);
            // The owner has no style recorded for the pair, so the current option is the empty
            // name, the default style.
            EXPECT_EQ(bar.StyleButton()->GetCurrentOption(), "");
            EXPECT_EQ(bar.StyleButton()->property("controlId").toUInt(), 814u);
        }
    }
}

TEST_F(ChooserStatusBar, ButtonsComeWithTheFirstOwnerAndTheSameOwnerRefreshesOnlyWhenForced)
{
    const unsigned indicators[] = {0, 23401, 23402};
    EngineChooserStatusBar bar(-1);
    // Creation succeeds without an owner; the buttons are only put off until one is attached.
    ASSERT_TRUE(bar.Create(&window, nullptr, indicators, 3));
    EXPECT_EQ(bar.EngineButton(), nullptr);
    EXPECT_EQ(bar.StyleButton(), nullptr);

    bar.AttachOwner(&owner, false);
    EngineChooserButton* engineButton = bar.EngineButton();
    ASSERT_NE(engineButton, nullptr);
    ASSERT_NE(bar.StyleButton(), nullptr);

    // The owner changes its pair without telling the bar, so the button's text shows whether it
    // has asked again.
    owner.pair = "Japanese to English";
    // The count of locators created reveals a refresh. It must stand still when the same owner is
    // attached without force, and grow when it is forced.
    const int asked = surroundings.locator.created;
    bar.AttachOwner(&owner, false);
    EXPECT_EQ(surroundings.locator.created, asked);
    EXPECT_EQ(engineButton->Current(), "English to Japanese");

    bar.AttachOwner(&owner, true);
    EXPECT_GT(surroundings.locator.created, asked);
    EXPECT_EQ(bar.EngineButton(), engineButton) << "a later owner re-targets the buttons";
    EXPECT_EQ(engineButton->Current(), "Japanese to English");
}

TEST_F(ChooserStatusBar, PanesTakeTheGivenWidthAndButtonsKeepTheirSizesOverThem)
{
    const unsigned indicators[] = {0, 23401, 23402};
    // With -1 each pane takes its button's own width, 28 or 64. A given width of 40 becomes 45 for
    // both, the borders adding 5, while the buttons keep their sizes.
    for (const auto& [given, engineWidth, styleWidth] : {std::tuple{-1, 28, 64}, std::tuple{40, 45, 45}}) {
        QMainWindow frame;
        // On the heap because setStatusBar hands the bar to the main window, which deletes it.
        auto* bar = new EngineChooserStatusBar(given);
        ASSERT_TRUE(bar->Create(&frame, &owner, indicators, 3));
        frame.setStatusBar(bar);
        frame.resize(400, 200);
        frame.show();
        // Called after the frame is sized and shown, so that the buttons are placed by the panes'
        // final rectangles.
        bar->RepositionButtons();
        EXPECT_EQ(bar->GetPaneWidth(1), engineWidth) << "the width given and the pane's borders";
        EXPECT_EQ(bar->GetPaneWidth(2), styleWidth);
        EXPECT_EQ(bar->EngineButton()->size(), QSize(28, 16));
        EXPECT_EQ(bar->StyleButton()->size(), QSize(64, 16));
        EXPECT_EQ(bar->EngineButton()->pos(), bar->GetItemRect(1).topLeft());
        EXPECT_EQ(bar->StyleButton()->pos(), bar->GetItemRect(2).topLeft());
        EXPECT_FALSE(bar->EngineButton()->geometry().intersects(bar->StyleButton()->geometry()));
        EXPECT_TRUE(bar->GetPaneText(1).isEmpty());
    }
}

TEST_F(ChooserStatusBar, ToolTipsAreThePromptsAfterTheirLineFeed)
{
    // Longer than the 80 characters a tool tip may have, so 901 must come back cut.
    const QString longTip(100, QLatin1Char('t'));
    const std::map<unsigned, QString> prompts = {
        {813, QStringLiteral("Choose the pair\nChoose Translation Engine")},
        {814, QStringLiteral("\n翻訳スタイルを選択")},
        {900, QStringLiteral("No tool tip")},
        {901, QStringLiteral("Long\n") + longTip},
    };
    const unsigned indicators[] = {0, 23401, 23402};
    EngineChooserStatusBar bar(-1);
    // Set before Create, so the prompts are there when the buttons are made. The lambda refers to
    // prompts, which is declared before the bar and so outlives it.
    bar.SetCommandPromptSource([&](unsigned id) {
        const auto found = prompts.find(id);
        return found == prompts.end() ? QString() : found->second;
    });
    ASSERT_TRUE(bar.Create(&window, &owner, indicators, 3));
    EXPECT_EQ(bar.EngineButton()->toolTip(), QStringLiteral("Choose Translation Engine"));
    EXPECT_EQ(bar.StyleButton()->toolTip(), QStringLiteral("翻訳スタイルを選択"));
    EXPECT_EQ(bar.GetCommandToolTipText(900), QString());
    EXPECT_EQ(bar.GetCommandToolTipText(901), longTip.left(80));
    EXPECT_EQ(bar.GetCommandToolTipText(0), QString());
    EXPECT_EQ(bar.GetCommandToolTipText(555), QString());
}

TEST_F(ChooserStatusBar, APaneWidensToItsTextButNeverBelowItsMinimum)
{
    const unsigned indicators[] = {0, 59137};
    EngineChooserStatusBar bar(-1);
    ASSERT_TRUE(bar.Create(&window, nullptr, indicators, 2));
    const QString text = QStringLiteral("A rather long pane text");
    const int textWidth = bar.fontMetrics().horizontalAdvance(text);
    // The text is wider than the minimum of 10, so its own width decides. In the second call the
    // single letter is narrower than textWidth + 30, so the minimum decides.
    bar.SetPaneTextFitted(1, text, 10);
    EXPECT_EQ(bar.GetPaneWidth(1), textWidth);
    bar.SetPaneTextFitted(1, QStringLiteral("a"), textWidth + 30);
    EXPECT_EQ(bar.GetPaneWidth(1), textWidth + 30);
    // A count of 2 with no indicator array is refused with false.
    EXPECT_FALSE(bar.Create(&window, nullptr, nullptr, 2));
}

} // namespace
} // namespace client
