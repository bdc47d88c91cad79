// The choosers' logic without widgets: pair names and pictures, the pair list the locator and
// the owner make, the current pair and its fallback, choices handed to the owner, the styles
// stored for the engine and the names they are shown by.
#include "client/engine/EngineChooser_.h"
#include "client/engine/OptionChooser_.h"

#include "ChooserTestSupport.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/com/SafeArray.h"

#include <gmock/gmock.h>

namespace client {
namespace {

using ::testing::ElementsAre;
using testing::ChooserSurroundings;
using testing::FakeOwner;

// A chooser that counts its display updates.
class CountingPairChooser : public EngineChooser_ {
public:
    // Takes the place of drawing, so the tests can tell how often a display would have been
    // redrawn.
    void UpdateDisplay() override { ++updates; }
    int updates = 0;
};

// The same counter for style choosers.
class CountingStyleChooser : public OptionChooser_ {
public:
    void UpdateDisplay() override { ++updates; }
    int updates = 0;
};

// "日本語 to 英語" in Shift-JIS.
const std::string kJapaneseNamedPair = "\x93\xFA\x96\x7B\x8C\xEA to \x89\x70\x8C\xEA";

// Covers how a pair name is taken apart: the first word is the source and the last word the
// target, so "Old Norse to Modern Greek" gives "Old" and "Greek", and a single word serves as
// both.
TEST(EngineChooserLogic, NamesPicturesAndShortTextsOfPairs)
{
    struct Case {
        std::string pair;
        std::string source;
        std::string target;
        std::string bitmap;
        std::string shortText;
    };
    const Case cases[] = {
        {"English to Japanese", "English", "Japanese", "LanguagePickerBM_EnglishJapanese", "E->J"},
        {"Japanese to English", "Japanese", "English", "LanguagePickerBM_JapaneseEnglish", "J->E"},
        {"", "", "", "LanguagePickerBM_Unknown", "?->?"},
        {"Klingon", "Klingon", "Klingon", "LanguagePickerBM_KlingonKlingon", "K->K"},
        {"Old Norse to Modern Greek", "Old", "Greek", "LanguagePickerBM_OldGreek", "O->G"},
        {kJapaneseNamedPair, "\x93\xFA\x96\x7B\x8C\xEA", "\x89\x70\x8C\xEA",
         "LanguagePickerBM_\x93\xFA\x96\x7B\x8C\xEA\x89\x70\x8C\xEA", "\x93\xFA->\x89\x70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        // For the empty pair no engine is installed, because otherwise the first enabled pair
        // would become current in its place.
        ChooserSurroundings surroundings(ChooserSurroundings::EnginesForPairs(c.pair.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.pair}));
        FakeOwner owner;
        owner.pair = c.pair;
        CountingPairChooser chooser;
        chooser.SetOwner(&owner, false);
        EXPECT_EQ(chooser.Current(), c.pair);
        EXPECT_EQ(chooser.GetSourceLanguageOfPair(c.pair), c.source);
        EXPECT_EQ(chooser.GetTargetLanguageOfPair(c.pair), c.target);
        EXPECT_EQ(chooser.GetSourceLanguageOfPair(""), c.source) << "the empty pair stands for the current one";
        EXPECT_EQ(chooser.GetPairBitmapName(c.pair), c.bitmap);
        EXPECT_EQ(chooser.GetPairDisplayText(), c.shortText);
    }
}

TEST(EngineChooserLogic, TheOwnerHidesAndDisablesPairsAndTheFirstEnabledOneStandsInForNone)
{
    ChooserSurroundings surroundings(ChooserSurroundings::EnginesForPairs(
        {"English to Japanese", "Japanese to English", "English to Korean", "Korean to English"}));
    FakeOwner owner;
    // The owner's states are keyed by source and target with a space between. The Korean pairs
    // have no entry and stay enabled, while state 1 disables a pair and 0 hides it.
    owner.pairStates = {{"English Japanese", 1}, {"Japanese English", 0}};
    struct Case {
        std::string ownerPair;
        bool ownerFails;
        std::string current;
    };
    // The owner's own pair is kept even though it is hidden from the list. An empty answer and a
    // failing owner both lead to "English to Korean", the first enabled entry, as "English to
    // Japanese" is disabled.
    const Case cases[] = {
        {"Japanese to English", false, "Japanese to English"},
        {"", false, "English to Korean"},
        {"", true, "English to Korean"},
    };
    for (const Case& c : cases) {
        owner.pair = c.ownerPair;
        owner.failPair = c.ownerFails;
        CountingPairChooser chooser;
        chooser.SetOwner(&owner, false);
        EXPECT_THAT(chooser.Pairs(), ElementsAre("English to Japanese", "English to Korean", "Korean to English"));
        // Parallel to Pairs(): the disabled pair keeps its place with 0.
        EXPECT_THAT(chooser.PairEnabled(), ElementsAre(0, 1, 1));
        EXPECT_EQ(chooser.Current(), c.current);
        // Falling back to another pair costs no second update.
        EXPECT_EQ(chooser.updates, 1);
    }
    EXPECT_THAT(surroundings.locator.wildCardFlags, ::testing::Each(1)) << "wild cards are allowed";
}

TEST(EngineChooserLogic, WithoutAnEnabledPairOrAnAnswerFromTheLocatorNothingIsCurrent)
{
    ChooserSurroundings surroundings(ChooserSurroundings::EnginesForPairs({"English to Japanese"}));
    FakeOwner owner;
    owner.pair = "";
    // The only installed pair is disabled, so there is nothing to fall back on.
    owner.pairStates = {{"English Japanese", 1}};
    CountingPairChooser disabledOnly;
    disabledOnly.SetOwner(&owner, false);
    EXPECT_EQ(disabledOnly.Current(), "");
    // With no current pair the display is not updated at all.
    EXPECT_EQ(disabledOnly.updates, 0);

    // An integer answer holds no list of pairs; the chooser has to end with an empty list and not
    // throw.
    surroundings.locator.pairsAnswer = [](VARIANT* answer) {
        answer->vt = VT_I4;
        answer->lVal = 3;
    };
    owner.pair = "English to Japanese";
    CountingPairChooser badAnswer;
    badAnswer.SetOwner(&owner, false);
    EXPECT_TRUE(badAnswer.Pairs().empty());
    EXPECT_EQ(badAnswer.Current(), "English to Japanese") << "the owner's pair is still shown";
}

TEST(EngineChooserLogic, ChoosingAPairTellsTheOwnerOnlyOfAChange)
{
    ChooserSurroundings surroundings(ChooserSurroundings::EnginesForPairs({"English to Japanese", "Japanese to English"}));
    FakeOwner owner;
    CountingPairChooser chooser;
    chooser.SetOwner(&owner, false);
    // Index 0 is the current pair, -1 and 2 lie just outside the two entries, and 101 is far
    // beyond them.
    for (const int index : {0, -1, 2, 101}) {
        chooser.ChooseIndex(index);
    }
    EXPECT_TRUE(owner.calls.empty()) << "the current pair and indexes outside the list change nothing";
    chooser.ChooseIndex(1);
    EXPECT_THAT(owner.calls, ElementsAre("SetCurrentLanguagePair(Japanese to English)"));
    EXPECT_EQ(chooser.Current(), "Japanese to English");

    CountingPairChooser ownerless;
    // Without an owner there is no SetOwner to read the list, so it is refreshed directly.
    ownerless.Refresh();
    ownerless.ChooseIndex(1);
    EXPECT_EQ(ownerless.Current(), "Japanese to English");
    // The owner of the other chooser hears nothing of this choice.
    EXPECT_EQ(owner.calls.size(), 1u);
}

TEST(EngineChooserLogic, TheSameOwnerRefreshesOnlyWhenForced)
{
    ChooserSurroundings surroundings(ChooserSurroundings::EnginesForPairs({"English to Japanese"}));
    FakeOwner owner;
    CountingPairChooser chooser;
    chooser.SetOwner(&owner, false);
    // A refresh creates one locator, so the number created shows whether SetOwner read the pairs
    // again.
    const int asked = surroundings.locator.created;
    chooser.SetOwner(&owner, false);
    EXPECT_EQ(surroundings.locator.created, asked);
    chooser.SetOwner(&owner, true);
    EXPECT_EQ(surroundings.locator.created, asked + 1);
}

class OptionChooserLogic : public testing::StyledEngineTest {
protected:
    // Given out of order on purpose of the sorting check: the tests expect the names as "", "A&B",
    // "Formal", "casual", and use those indexes.
    OptionChooserLogic() : StyledEngineTest({"", "casual", "Formal", "A&B"}) {}
};

TEST_F(OptionChooserLogic, TheStylesOfTheEngineAndTheOwnersCurrentStyleAreRead)
{
    owner.optionNames["English to Japanese"] = "Formal";
    CountingStyleChooser chooser;
    // The placeholder is held until the first refresh and differs from the empty name of the
    // default style.
    EXPECT_EQ(chooser.GetCurrentOption(), "________");
    chooser.SetOwner(&owner, false);
    // Capitals precede small letters in byte order, so "Formal" comes before "casual". "A&B" is
    // held unescaped; ampersands are doubled only for menu texts.
    EXPECT_THAT(chooser.Names(), ElementsAre("", "A&B", "Formal", "casual")) << "the default style first, then in byte order";
    EXPECT_EQ(chooser.GetCurrentOption(), "Formal");
    EXPECT_EQ(chooser.updates, 1);

    owner.failOptionName = true;
    // The owner is unchanged, so Refresh is called directly to make it ask again.
    chooser.Refresh();
    EXPECT_EQ(chooser.GetCurrentOption(), "") << "an owner that cannot answer gives the default style";

    // Changing to no owner needs no force; it empties the list and leaves the default style, not
    // the placeholder.
    chooser.SetOwner(nullptr, false);
    EXPECT_TRUE(chooser.Names().empty());
    EXPECT_EQ(chooser.GetCurrentOption(), "");
}

TEST_F(OptionChooserLogic, APairWithoutEngineCannotListStyles)
{
    owner.pair = "Klingon to Vulcan";
    CountingStyleChooser chooser;
    // The failure to find an engine reaches the caller of SetOwner instead of leaving a silently
    // empty list.
    EXPECT_ANY_THROW(chooser.SetOwner(&owner, false));
}

TEST_F(OptionChooserLogic, ChoosingTheCurrentStyleInAnyLetterCaseStoresNothing)
{
    owner.optionNames["English to Japanese"] = "FORMAL";
    CountingStyleChooser chooser;
    chooser.SetOwner(&owner, false);
    // Index 2 is "Formal", equal to the current "FORMAL" but for letter case; -1 and 4 lie just
    // outside the four entries.
    for (const int index : {2, -1, 4, 101}) {
        chooser.ChooseOption(index);
    }
    EXPECT_TRUE(owner.calls.empty());
    // Index 3 is "casual", a real change, so the owner is told once.
    chooser.ChooseOption(3);
    EXPECT_THAT(owner.calls, ElementsAre("SetCurrentOptionName(English to Japanese,casual)"));
    EXPECT_EQ(chooser.GetCurrentOption(), "casual");
}

TEST(OptionChooserNames, DisplayNamesByInterfaceLanguage)
{
    struct Case {
        int language;
        std::string name;
        std::string shown;
    };
    // Of the language values tried only 1 gives the Japanese text for the document style, while
    // the default style is shown in Japanese even under 0. The last case differs from the document
    // style in one character and is therefore an ordinary name.
    const Case cases[] = {
        {0, "", "\x95\x57\x8F\x80\x90\xDD\x92\xE8"},
        {0, "!!!!!!!!", "in Document"},
        {1, "!!!!!!!!", "\x95\xB6\x8F\x91\x8C\xC5\x97\x4C"},
        {2, "!!!!!!!!", "in Document"},
        {7, "!!!!!!!!", "in Document"},
        {1, "Formal", "Formal"},
        {0, "!!!!!!!?", "!!!!!!!?"},
    };
    for (const Case& c : cases) {
        // Set before the name is asked for and limited to this round, so that no case depends on
        // the one before.
        testing::LanguageScope language(c.language);
        OptionChooser_ chooser;
        EXPECT_EQ(chooser.GetDisplayName(c.name), c.shown) << c.language << " " << c.name;
    }
}

TEST(OptionChooserNames, AmpersandsAreDoubled)
{
    // Each "&" is doubled on its own, so an existing "&&" becomes four and is not taken as already
    // escaped. The two-byte character before the last "&" stays intact.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"plain", "plain"}, {"&", "&&"}, {"A&B&&C", "A&&B&&&&C"}, {"\x82\xA0&", "\x82\xA0&&"}};
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(EscapeMenuAmpersands(text), escaped);
    }
}

} // namespace
} // namespace client
