/*
 * Checks a store that maps whole texts to a flag: Find gives nothing for a text that was not added
 * and the flag for one that was. The second test fills the store up to kMostTexts and then adds
 * one more new text, which empties it first, so a caller must expect earlier texts to be gone
 * after an Add.
 */
#include "engine/enja/dict/MissedTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace enja {
namespace {

TEST(MissedTexts, FindsExactlyTheTextsAddedWithTheirFlag)
{
    MissedTexts missed;
    EXPECT_EQ(missed.Find("fig tree"), std::nullopt);
    missed.Add("fig tree", false);
    missed.Add("apple tart", true);
    missed.Add("fig tree", true); // kept already: stays as it was
    missed.Add("", true);
    // Four adds leave two texts: the repeat of "fig tree" is not counted, nor is the empty text,
    // which Find below reports as absent.
    EXPECT_EQ(missed.Size(), 2u);
    const struct {
        const char* text;
        std::optional<bool> expected;
    } cases[] = {
        {"fig tree", false}, {"apple tart", true}, {"fig", std::nullopt},
        {"fig tree ", std::nullopt}, {"Fig tree", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(missed.Find(c.text), c.expected);
    }
}

TEST(MissedTexts, KeepsEveryTextWhileTheTableGrows)
{
    MissedTexts missed;
    const auto text = [](std::size_t i) { return "word " + std::to_string(i); };
    // Every third flag is true, so growth that kept the texts but mixed up their flags would fail
    // as well.
    for (std::size_t i = 0; i < MissedTexts::kMostTexts; ++i)
        missed.Add(text(i), i % 3 == 0);
    ASSERT_EQ(missed.Size(), MissedTexts::kMostTexts);
    for (std::size_t i = 0; i < MissedTexts::kMostTexts; ++i)
        ASSERT_EQ(missed.Find(text(i)), std::optional<bool>(i % 3 == 0)) << text(i);
    EXPECT_EQ(missed.Find(text(MissedTexts::kMostTexts)), std::nullopt);
    // One more forgets all the others.
    missed.Add("last one", true);
    EXPECT_EQ(missed.Size(), 1u);
    EXPECT_EQ(missed.Find(text(0)), std::nullopt);
    EXPECT_EQ(missed.Find("last one"), true);
    missed.Clear();
    EXPECT_EQ(missed.Size(), 0u);
    EXPECT_EQ(missed.Find("last one"), std::nullopt);
}

} // namespace
} // namespace enja
