// The pair and style buttons: what they draw (the pair's picture or the "Unknown" one, the
// style name cut with "...", the document style in blue), the menu they open and the choice
// made in it, and the style button's commands that edit the current style and open the style
// manager.
#include "client/engine/widgets/ChooserResources.h"
#include "client/engine/widgets/EngineChooserButton.h"
#include "client/engine/widgets/OptionChooserButton.h"

#include "ChooserTestSupport.h"

#include "platform/ui/CommandActions.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QTimer>

#include <gmock/gmock.h>

#include <optional>

namespace client {
namespace {

using ::testing::ElementsAre;
using testing::ChooserSurroundings;
using testing::FakeOwner;
using testing::PickWhenOpen;

// One exactly matching pixel is enough; qRgb colours are opaque, so the alpha value has to match
// too.
bool HasColour(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

// Text widths depend on the font in use, so apart from the two clear extremes the test checks
// properties of the cut text and not fixed results.
TEST(FitTextWithEllipsis, TextsAreCutByWholeCharacters)
{
    const QFontMetrics metrics(QApplication::font());
    const QString longName = QStringLiteral("A translation style with a long name");
    // Each clef lies outside the basic plane and takes two UTF-16 units, so the four clefs make a
    // string of size 8.
    const QString clef = QStringLiteral("\U0001D11E\U0001D11E\U0001D11E\U0001D11E");
    EXPECT_EQ(FitTextWithEllipsis(QStringLiteral("Formal"), metrics, 500), QStringLiteral("Formal"));
    EXPECT_EQ(FitTextWithEllipsis(longName, metrics, 0), QStringLiteral("...")) << "nothing left but the dots";
    const QString cut = FitTextWithEllipsis(longName, metrics, 60);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("...")));
    // Without its three dots the cut text must be an unchanged beginning of the name, and with
    // them it must still fit the width.
    EXPECT_TRUE(longName.startsWith(cut.chopped(3)));
    EXPECT_LE(metrics.horizontalAdvance(cut), 60);
    // Every width tried is below that of the full text, so each call has to cut somewhere.
    for (int width = 0; width < metrics.horizontalAdvance(clef); width += 3) {
        const QString kept = FitTextWithEllipsis(clef, metrics, width).remove(QStringLiteral("..."));
        // The dots are removed first, so an odd size can only come from half a surrogate pair.
        EXPECT_EQ(kept.size() % 2, 0) << "a surrogate pair is never split, width " << width;
    }
}

// A style button for an engine with four stored styles: the default one with the empty name, an
// ordinary one, the document style and one too long for the button.
class StyleButton : public testing::StyledEngineTest {
protected:
    StyleButton() : StyledEngineTest({"", "Formal", "!!!!!!!!", "A very long translation style name"})
    {
        // The fixed width makes the long name overflow; the test of the drawn text allows it 60 of
        // these 64 pixels.
        button.resize(64, 16);
    }

    OptionChooserButton_SupportEngineOptions button;
};

TEST_F(StyleButton, ShowsTheCurrentStyleCutToFitAndTheDocumentStyleInBlue)
{
    const QRgb blue = qRgb(0, 0, 255);
    struct Case {
        std::string style;
        QString text;
        bool blue;
    };
    const Case cases[] = {
        {"Formal", QStringLiteral("Formal"), false},
        {"", QStringLiteral("標準設定"), false},
        {"!!!!!!!!", QStringLiteral("in Document"), true},
    };
    for (const Case& c : cases) {
        // The fake owner keeps its current style by pair name, so this changes the answer the
        // button gets on its next read.
        owner.optionNames["English to Japanese"] = c.style;
        // The owner is the same object in each round, so the refresh has to be forced for the new
        // style to be read.
        button.SetOwner(&owner, true);
        // ShownText is narrow Shift-JIS: the empty name gives the bytes of "標準設定", while the
        // document style keeps its stored "!!!!!!!!" here and becomes "in Document" only in the
        // fitted text.
        EXPECT_EQ(button.ShownText(), c.style.empty() ? "\x95\x57\x8F\x80\x90\xDD\x92\xE8" : c.style);
        const QString shown = button.FittedText();
        // A wide font may cut even a short name, so either the whole text or a beginning of it
        // with dots is accepted.
        EXPECT_TRUE(shown == c.text || (shown.endsWith(QStringLiteral("...")) && c.text.startsWith(shown.chopped(3))))
            << shown.toStdString();
        // Grabbing the widget paints it, so this checks the colour really drawn.
        EXPECT_EQ(HasColour(button.grab().toImage(), blue), c.blue) << c.style;
    }
    owner.optionNames["English to Japanese"] = "A very long translation style name";
    button.SetOwner(&owner, true);
    EXPECT_TRUE(button.FittedText().endsWith(QStringLiteral("...")));
    EXPECT_LE(button.fontMetrics().horizontalAdvance(button.FittedText()), 60);
}

TEST_F(StyleButton, TheMenuItemChosenBecomesTheCurrentStyle)
{
    button.SetOwner(&owner, false);
    // The styles are listed in byte order as "", "!!!!!!!!", "A very long translation style name"
    // and "Formal", so "Formal" has index 3 and command 1234 + 3 = 1237. The pick is set up first
    // because ShowMenu returns only once the menu has closed.
    PickWhenOpen(1237);
    button.ShowMenu();
    EXPECT_THAT(owner.calls, ElementsAre("SetCurrentOptionName(English to Japanese,Formal)"));
    EXPECT_EQ(button.GetCurrentOption(), "Formal");
}

TEST_F(StyleButton, EditingTheCurrentStyleStoresItOnlyWhenAccepted)
{
    owner.optionNames["English to Japanese"] = "Formal";
    button.SetOwner(&owner, false);
    for (const bool accept : {true, false}) {
        // The owner's record is emptied so that each round compares only its own calls.
        owner.calls.clear();
        owner.acceptEdit = accept;
        // The command counts as handled even when the user rejects the edit, so the answer is true
        // in both rounds.
        EXPECT_TRUE(ui::RunCommand(button, 1335, ui::CommandSource::Menu));
        // The preferences are read and edited under the engine's name, not the pair's, and the
        // same object passes from one call to the next.
        std::vector<std::string> expected = {"GetOptionPreferences(Formal,Engine English to Japanese 1)",
                                             "EditOptionPreferences(Formal,Engine English to Japanese 1,object,window)"};
        if (accept) {
            expected.push_back("StoreOptionPreferences(Formal,Engine English to Japanese 1,object)");
        }
        EXPECT_EQ(owner.calls, expected);
    }
    // The pair changes without another SetOwner, so the throw shows that the command asks the
    // owner for its pair when it runs.
    owner.pair = "Klingon to Vulcan";
    EXPECT_ANY_THROW(button.EditCurrentOption()) << "a pair without engine is reported";
}

TEST_F(StyleButton, TheStyleManagerGetsTheStyleAndPairAndItsWindowIsBroughtForward)
{
    owner.optionNames["English to Japanese"] = "Formal";
    button.SetOwner(&owner, false);
    struct Case {
        LONG window;
        HRESULT answer;
        std::vector<std::uint64_t> raised;
    };
    // The window is raised only if the command succeeds and names one: 77 with S_OK is raised, 0
    // means there is no window, and with E_FAIL the 77 is ignored.
    const Case cases[] = {{77, S_OK, {77}}, {0, S_OK, {}}, {77, E_FAIL, {}}};
    for (const Case& c : cases) {
        // The manager lives for one round only, so each case starts with an empty record and none
        // is left after the loop.
        testing::TestStyleManager manager(c.window);
        manager.commandAnswer = c.answer;
        EXPECT_TRUE(ui::RunCommand(button, 1336, ui::CommandSource::Menu));
        ASSERT_EQ(manager.commands.size(), 1u);
        EXPECT_EQ(manager.commands[0].code, 0);
        // The button holds narrow names, but the manager receives them as UTF-16.
        EXPECT_EQ(manager.commands[0].style, u"Formal");
        EXPECT_EQ(manager.commands[0].pair, u"English to Japanese");
        EXPECT_EQ(manager.desktop.requests, c.raised);
    }
    EXPECT_NO_THROW(button.OpenStyleManager()) << "without a style manager nothing happens";
}

// The style manager's command is offered only while its program is there: greyed in the menu
// and refused as a menu command until it is installed.
TEST_F(StyleButton, TheStyleManagerCommandIsGreyedUntilItsProgramIsInstalled)
{
    owner.optionNames["English to Japanese"] = "Formal";
    button.SetOwner(&owner, false);
    const auto enabledInMenu = [&](unsigned id) {
        // Stays empty if no menu opens or no item has the id, and an empty optional equals neither
        // true nor false, so a missing item cannot pass for a greyed one.
        std::optional<bool> enabled;
        // Queued before ShowMenu, so it runs inside the menu's own event loop, when the popup is
        // active.
        QTimer::singleShot(0, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (popup == nullptr) {
                return;
            }
            for (const QAction* action : popup->actions()) {
                if (ui::CommandOf(*action) == id) {
                    enabled = action->isEnabled();
                }
            }
            // Closing the popup lets ShowMenu return; otherwise the test would hang there.
            popup->close();
        });
        button.ShowMenu();
        return enabled;
    };
    EXPECT_EQ(enabledInMenu(kOpenStyleManagerCommand), false);
    EXPECT_EQ(enabledInMenu(kEditCurrentOptionCommand), true);
    EXPECT_FALSE(ui::RunCommand(button, kOpenStyleManagerCommand, ui::CommandSource::Menu));
    // The button gets no SetOwner after this, so the item can only become enabled because
    // availability is asked anew for each menu.
    testing::TestStyleManager manager(0);
    EXPECT_EQ(enabledInMenu(kOpenStyleManagerCommand), true);
    EXPECT_TRUE(ui::RunCommand(button, kOpenStyleManagerCommand, ui::CommandSource::Menu));
    // Opening the menu sends nothing; the one command comes from RunCommand.
    EXPECT_EQ(manager.commands.size(), 1u);
}

TEST(StyleButtonWithoutOwner, ShowsTheDefaultStyleAndItsCommandsDoNothing)
{
    OptionChooserButton_SupportEngineOptions button;
    button.resize(64, 16);
    EXPECT_EQ(button.FittedText(), QStringLiteral("________")) << "no style has been read";
    // Even with a null owner the forced refresh replaces the placeholder with the default style.
    button.SetOwner(nullptr, true);
    EXPECT_EQ(button.FittedText(), QStringLiteral("標準設定"));
    EXPECT_NO_THROW(button.EditCurrentOption());
    EXPECT_NO_THROW(button.OpenStyleManager());
    EXPECT_TRUE(button.CreateMenu()->actions().isEmpty());
}

// A pair button for three installed pairs, one of which, "Klingon to Vulcan", has no picture of
// its own.
class PairButton : public ::testing::Test {
protected:
    PairButton() { button.resize(28, 16); }

    // Declared before the owner and the button, so the surroundings are built first and outlive
    // both.
    ChooserSurroundings surroundings{
        ChooserSurroundings::EnginesForPairs({"English to Japanese", "Japanese to English", "Klingon to Vulcan"})};
    FakeOwner owner;
    EngineChooserButton button;
};

TEST_F(PairButton, ShowsThePictureOfTheCurrentPairOrTheUnknownOne)
{
    const std::pair<std::string, const char*> cases[] = {
        {"English to Japanese", "LanguagePickerBM_EnglishJapanese"},
        {"Japanese to English", "LanguagePickerBM_JapaneseEnglish"},
        {"", "LanguagePickerBM_Unknown"},
    };
    for (const auto& [pair, picture] : cases) {
        owner.pair = pair;
        // State 0 hides a pair, 1 lists it disabled and 2 enables it. For the empty pair two are
        // hidden and one is disabled, so no enabled pair can stand in and the "Unknown" picture
        // must appear.
        owner.pairStates = {{"English Japanese", pair.empty() ? 0 : 2},
                            {"Japanese English", pair.empty() ? 0 : 2},
                            {"Klingon Vulcan", pair.empty() ? 1 : 2}};
        button.SetOwner(&owner, true);
        const QImage expected = LoadChooserBitmap(picture).toImage().convertToFormat(QImage::Format_RGB32);
        // Both images are brought to one pixel format, since QImage comparison should depend on
        // the picture and not on how it is stored.
        const QImage shown = button.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(0, 0, 28, 16);
        EXPECT_EQ(shown, expected) << picture;
        EXPECT_EQ(button.height(), 16);
    }
    // The states of the last case still hold, so this pair is disabled, yet it is shown because
    // the owner names it.
    owner.pair = "Klingon to Vulcan";
    button.SetOwner(&owner, true);
    EXPECT_EQ(button.GetPairDisplayText(), "K->V");
    EXPECT_NE(button.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(0, 0, 28, 16),
              LoadChooserBitmap("LanguagePickerBM_Unknown").toImage().convertToFormat(QImage::Format_RGB32))
        << "a pair without a picture shows its short text";
}

TEST_F(PairButton, ThePairChosenInTheMenuGoesToTheOwner)
{
    button.SetOwner(&owner, false);
    // Command 1235 is index 1, the second pair in the list.
    PickWhenOpen(1235);
    button.ShowMenu();
    EXPECT_THAT(owner.calls, ElementsAre("SetCurrentLanguagePair(Japanese to English)"));
    EXPECT_EQ(button.Current(), "Japanese to English");
    // The same item now stands for the current pair, so the owner must not be told again.
    PickWhenOpen(1235);
    button.ShowMenu();
    EXPECT_EQ(owner.calls.size(), 1u) << "the current pair again changes nothing";
    EXPECT_FALSE(ui::RunCommand(button, 1335, ui::CommandSource::Menu)) << "the pair button has no command 1335";
}

} // namespace
} // namespace client
