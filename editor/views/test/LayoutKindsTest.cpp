// The layout kinds' storage names both ways, and the makers of each kind's layout.
#include "editor/views/LayoutKinds.h"

#include "editor/views/TADocView_Interlinear.h"
#include "editor/views/test/TestLayout.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

TEST(LayoutKindsTest, EachKindHasItsStorageNameAndOtherKindsAreStoredAsSideBySide)
{
    // The ids 31005 and 31006 and ids outside the table share the name of 31003, so the way back
    // is not an inverse: 31005 is stored as "SideBySide" and read again as 31003.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {31001, "RawSource"}, {31002, "RawTranslation"}, {31003, "SideBySide"}, {31004, "Interlinear"},
        {31005, "SideBySide"}, {31006, "SideBySide"},    {31000, "SideBySide"}, {0, "SideBySide"},
    };
    for (const auto& [kind, name] : cases)
        EXPECT_EQ(LayoutNameOfKind(kind), name) << kind;
}

TEST(LayoutKindsTest, EachStorageNameGivesItsKindAndAnyOtherNameTheRawSource)
{
    // Names must match whole and in case: one space before or after, a prefix such as "Side" or a
    // longer word falls to 31001. This fallback differs from the one for unknown ids, which is the
    // side-by-side name.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"RawSource", 31001},  {"RawTranslation", 31002}, {"SideBySide", 31003},  {"Interlinear", 31004},
        {"sidebyside", 31001}, {"SideBySide ", 31001},    {" Interlinear", 31001}, {"", 31001},
        {"Side", 31001},       {"InterlinearX", 31001},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(LayoutKindFromName(name), kind) << '"' << name << '"';
}

TEST(LayoutKindsTest, AKindMakesItsLayoutOnlyWhileItHasAMaker)
{
    testing::LayoutLog log;
    // Setting a maker returns the one it replaces, and an empty maker takes the kind's maker away.
    // The old one is kept because the makers outlast this test.
    LayoutMaker interlinear = SetLayoutMaker(31004, {});
    EXPECT_EQ(MakeLayout(31004), nullptr);
    // The maker holds the log by reference, so it has to be taken out again before the test
    // returns.
    EXPECT_FALSE(SetLayoutMaker(31004, [&] { return std::make_unique<testing::TestLayout>(31004, log); }));
    std::unique_ptr<TADocView> made = MakeLayout(31004);
    ASSERT_NE(dynamic_cast<testing::TestLayout*>(made.get()), nullptr);
    EXPECT_EQ(made->GetController(), nullptr) << "a new layout is not attached";
    EXPECT_EQ(MakeLayout(31005), nullptr) << "other kinds keep having none";
    EXPECT_TRUE(SetLayoutMaker(31004, {})) << "the maker it had comes back";
    EXPECT_EQ(MakeLayout(31004), nullptr);
    EXPECT_TRUE(log.lines.empty()) << "making a layout opens nothing";
    // Gives the kind its first maker back, which the next test needs to get a real interlinear
    // layout.
    SetLayoutMaker(31004, std::move(interlinear));
}

TEST(LayoutKindsTest, TheInterlinearKindMakesTheInterlinearLayoutUnattached)
{
    std::unique_ptr<TADocView> made = MakeLayout(kLayoutInterlinear);
    ASSERT_NE(dynamic_cast<TADocView_Interlinear*>(made.get()), nullptr);
    EXPECT_EQ(made->GetController(), nullptr);
    EXPECT_EQ(made->GetViewWindow(), nullptr) << "a made layout has no window before it opens";
}

TEST(LayoutKindsTest, NewViewsStartWithTheRawSource)
{
    EXPECT_EQ(LayoutForNewViews(), kLayoutRawSource);
}

} // namespace
} // namespace editor
