/*
 * Checks the stored find settings and the pane's searching and replacing without any dialog. Tests
 * save a FindSettings, place the selection, then either run a command on the layout's window or
 * call the search functions directly, which read the saved settings themselves. Results show up as
 * the pane's selection, the joined source text and the captured alerts. A separate parameterized
 * suite writes the raw preference values by hand to see how mismatched sizes are read.
 */
#include "editor/views/FindSettings.h"
#include "editor/views/TADocView_Raw_Src.h"
#include "editor/views/TAStyledWordWrappedInteractor.h"
#include "editor/views/test/RawLayoutFixture.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandTarget.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

using namespace std::string_literals;

class Finding : public RawLayoutFixture {
protected:
    void SetUp() override
    {
        // The sentences are joined by single NULs, which puts "cat" at 4 to 7 and 30 to 33 and
        // "dog" at 16 to 19.
        Fill({{u"The cat sat.", u"t"}, {u" A dog ran.", u"t"}, {u" The cat ran.", u"t"}});
        layout = std::make_unique<TADocView_Raw_Src>();
        layout->SetController(&controller, nullptr);
    }
    void TearDown() override { layout.reset(); }

    TAStyledWordWrappedInteractor& pane() { return *layout->GetPane(); }
    textkit::TextRange Selection() { return {pane().GetSelectionStart(), pane().GetSelectionEnd()}; }
    std::u16string Text() { return controller.document.database.GetSrcTextStore().GetText(); }
    // Saves a find text with wrapping on unless told otherwise; the other flags keep the defaults
    // of FindSettings.
    static void Store(std::u16string text, bool wrap = true)
    {
        FindSettings settings;
        settings.text = std::move(text);
        settings.wrapAtEnd = wrap;
        settings.Save();
    }
    std::vector<std::u16string> AlertTexts() const
    {
        std::vector<std::u16string> texts;
        for (const client::AlertContent& alert : alerts.shown) {
            // EXPECT rather than ASSERT, because this method returns a value. Reading the texts
            // thus also checks that each alert came from the same template.
            EXPECT_EQ(alert.templateId, 115);
            texts.push_back(alert.text);
        }
        return texts;
    }
    // Asks for the state through a command update on the layout's window, so the answer comes from
    // the handlers that would serve a menu item.
    bool Enabled(unsigned id)
    {
        ui::CmdUI item(id);
        item.DoUpdate(*layout->GetViewWindow(), true);
        return item.Enabled();
    }

    client::testing::AlertCapture alerts;
    std::unique_ptr<TADocView_Raw_Src> layout;
};

TEST_F(Finding, SettingsComeBackAsSaved)
{
    FindSettings settings{u"日本 cat", false, true, true};
    settings.Save();
    EXPECT_EQ(FindSettings::Load(), settings);
    // Saved over a non-empty text: an empty one has to replace what was stored, not leave it
    // there.
    FindSettings empty;
    empty.Save();
    EXPECT_EQ(FindSettings::Load(), empty);
}

// A stored size in bytes, the stored bytes themselves and the text that loading must give.
struct StoredTextCase {
    const char* name;
    std::int32_t size;
    std::vector<BYTE> bytes;
    std::u16string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
// members.
void PrintTo(const StoredTextCase& c, std::ostream* out)
{
    *out << c.name;
}

class StoredFindText : public RawLayoutFixture, public ::testing::WithParamInterface<StoredTextCase> {};

TEST_P(StoredFindText, IsReadNoFurtherThanItsBytesAndSizeAgree)
{
    const StoredTextCase& c = GetParam();
    TranslatorAssistantPrefFile prefs;
    prefs.WriteInt("FindTextSize", c.size);
    ASSERT_EQ(prefs.WriteBinary("FindText", std::span<const BYTE>(c.bytes)), ERROR_SUCCESS);
    EXPECT_EQ(FindSettings::Load().text, c.expected);
}

// The text takes the smaller of the size and the byte count, halved and rounded down to whole
// UTF-16 units, low byte first. For "OddBytes" that is min(4, 3) = 3 bytes, so one unit, "a"; a
// size of zero or less gives no text. The names become test names, so they must be unique and hold
// no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredFindText,
    ::testing::Values(StoredTextCase{"Agreeing", 4, {'a', 0, 'b', 0}, u"ab"},
                      StoredTextCase{"SizeBeyondTheBytes", 40, {'a', 0, 'b', 0}, u"ab"},
                      StoredTextCase{"SizeShortOfTheBytes", 2, {'a', 0, 'b', 0}, u"a"},
                      StoredTextCase{"OddSize", 3, {'a', 0, 'b', 0}, u"a"},
                      StoredTextCase{"OddBytes", 4, {'a', 0, 'b'}, u"a"},
                      StoredTextCase{"NoSize", 0, {'a', 0}, u""},
                      StoredTextCase{"NegativeSize", -2, {'a', 0}, u""}),
    [](const ::testing::TestParamInfo<StoredTextCase>& info) { return std::string(info.param.name); });

TEST_F(Finding, FindAgainSelectsTheNextMatch)
{
    Store(u"cat");
    ASSERT_TRUE(ui::RunCommand(*layout->GetViewWindow(), 6002, ui::CommandSource::Menu));
    EXPECT_EQ(Selection(), (textkit::TextRange{4, 7}));
    ASSERT_TRUE(ui::RunCommand(*layout->GetViewWindow(), 6002, ui::CommandSource::Menu));
    // The second search goes on from the selected match, and passes over the sentence between on
    // its way to 30.
    EXPECT_EQ(Selection(), (textkit::TextRange{30, 33}));
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(Finding, TheOnlyMatchFoundAgainWithWrappingIsNoOtherOccurrence)
{
    Store(u"dog");
    // The single "dog" is already selected, so wrapping round leads back to it. That counts as no
    // other occurrence and has its own alert text, and the selection stays.
    pane().SetSelection(16, 19);
    FindNext(pane());
    EXPECT_EQ(Selection(), (textkit::TextRange{16, 19}));
    EXPECT_EQ(AlertTexts(), (std::vector<std::u16string>{u"Cannot find another occurrence of the string"}));
}

TEST_F(Finding, StoppingAtTheEndFindsNothingPastTheLastMatch)
{
    Store(u"cat", false);
    // The caret is inside the last "cat", one past its start at 30, so no match begins after it;
    // with wrapping off, the one at 4 is not taken.
    pane().SetSelection(31, 31);
    FindNext(pane());
    EXPECT_EQ(Selection(), (textkit::TextRange{31, 31}));
    EXPECT_EQ(AlertTexts(), (std::vector<std::u16string>{u"Cannot find the string"}));
}

TEST_F(Finding, FindAgainIsDisabledWithoutAFindText)
{
    Store(u"");
    EXPECT_FALSE(Enabled(6002));
    // A disabled command is also refused when run directly, not just shown as disabled.
    EXPECT_FALSE(ui::RunCommand(*layout->GetViewWindow(), 6002, ui::CommandSource::Menu));
    Store(u"cat");
    EXPECT_TRUE(Enabled(6002));
}

TEST_F(Finding, EnterFindStringTakesTheSelectionAndKeepsTheFlags)
{
    FindSettings{u"old", false, true, true}.Save();
    // There is no selection yet, so there is nothing to take as the find text.
    EXPECT_FALSE(Enabled(6003));
    pane().SetSelection(16, 19);
    ASSERT_TRUE(ui::RunCommand(*layout->GetViewWindow(), 6003, ui::CommandSource::Menu));
    EXPECT_EQ(FindSettings::Load(), (FindSettings{u"dog", false, true, true}));
    EXPECT_EQ(Selection(), (textkit::TextRange{16, 19})) << "nothing is searched";
}

TEST_F(Finding, ReplaceReplacesASelectedMatch)
{
    Store(u"cat");
    pane().SetSelection(4, 7);
    ReplaceNextMatch(pane(), u"lion");
    EXPECT_EQ(Text().substr(0, 13), u"The lion sat.");
    // The new text stays selected, its end moved from 7 to 8 by the longer word.
    EXPECT_EQ(Selection(), (textkit::TextRange{4, 8}));
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(Finding, ReplaceWithoutAMatchAlerts)
{
    Store(u"bird");
    const std::u16string before = Text();
    ReplaceNextMatch(pane(), u"lion");
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(AlertTexts(), (std::vector<std::u16string>{u"Cannot find the string"}));
}

TEST_F(Finding, ReplaceAllNeverWrapsAndEndsWhenTheReplacementHoldsTheFindText)
{
    Store(u"cat", true);
    pane().SetSelection(30, 30);
    // The count is of matches replaced, not of "cat" in the result, which holds four. The match
    // before the caret is included, and inserted text is not searched again.
    EXPECT_EQ(ReplaceAllMatches(pane(), u"cats and cat"), 2u);
    const std::u16string expected = u"The cats and cat sat.\0 A dog ran.\0 The cats and cat ran."s;
    EXPECT_EQ(Text(), expected);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(Finding, ReplaceAllWithoutAMatchAlerts)
{
    Store(u"bird");
    // Returns zero and alerts, so a caller need not report the failure itself.
    EXPECT_EQ(ReplaceAllMatches(pane(), u"x"), 0u);
    EXPECT_EQ(AlertTexts(), (std::vector<std::u16string>{u"Cannot find the string"}));
}

} // namespace
} // namespace editor::testing
