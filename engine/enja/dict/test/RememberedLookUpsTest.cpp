#include "engine/enja/dict/RememberedLookUps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace enja {
namespace {

TEST(RememberedLookUps, KeepsEveryFinishedLookUpAndMissesOfSeveralWordsApart)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const Entry_EX entry = dictionary.AddEntry("apple");
    const struct {
        std::string text;
        bool found;
        bool maybeLonger;
        bool miss; // kept among the misses of several words
    } cases[] = {
        {"apple", true, false, false},
        {"apple pie", true, true, false},
        {"pear", false, false, false},
        {"plum", false, true, false},
        {"apple tart", false, true, true},
        {"fig tree", false, false, true},
    };
    const LookUpStamp stamp{1, 5, nullptr};
    RememberedLookUps remembered;
    remembered.Renew(stamp);
    std::size_t texts = 0;
    std::size_t misses = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RememberedLookUp lookUp;
        if (c.found) {
            lookUp.entries.push_back(entry);
            lookUp.sources.push_back(entry);
        }
        lookUp.maybeLonger = c.maybeLonger;
        EXPECT_EQ(remembered.Find(c.text), nullptr);
        remembered.Remember(c.text, stamp, std::make_shared<const RememberedLookUp>(lookUp));
        ++(c.miss ? misses : texts);
        EXPECT_EQ(remembered.Size(), texts);
        EXPECT_EQ(remembered.MissCount(), misses);
        const std::shared_ptr<const RememberedLookUp> found = remembered.Find(c.text);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->entries.size(), c.found ? 1u : 0u);
        EXPECT_EQ(found->sources.size(), c.found ? 1u : 0u);
        EXPECT_EQ(found->maybeLonger, c.maybeLonger);
    }
    // Only the exact text is found, not a longer or shorter one.
    EXPECT_EQ(remembered.Find("fig tree leaf"), nullptr);
    EXPECT_EQ(remembered.Find("fig"), nullptr);
    EXPECT_TRUE(remembered.Renew(LookUpStamp{2, 5, nullptr}));
    EXPECT_EQ(remembered.Size(), 0u);
    EXPECT_EQ(remembered.MissCount(), 0u);
    EXPECT_EQ(remembered.Find("fig tree"), nullptr);
}

TEST(RememberedLookUps, MissesAreForgottenTogetherWhenTheirRoomIsFull)
{
    const LookUpStamp stamp{1, 5, nullptr};
    RememberedLookUps remembered;
    remembered.Renew(stamp);
    const auto nothing = std::make_shared<const RememberedLookUp>();
    remembered.Remember("pear", stamp, nothing);
    for (std::size_t i = 0; i < MissedTexts::kMostTexts; ++i)
        remembered.Remember("fig " + std::to_string(i), stamp, nothing);
    EXPECT_EQ(remembered.MissCount(), MissedTexts::kMostTexts);
    EXPECT_NE(remembered.Find("fig 0"), nullptr);
    remembered.Remember("plum tree", stamp, nothing);
    EXPECT_EQ(remembered.MissCount(), 1u);
    EXPECT_EQ(remembered.Find("fig 0"), nullptr);
    EXPECT_NE(remembered.Find("plum tree"), nullptr);
    // The other texts stay.
    EXPECT_NE(remembered.Find("pear"), nullptr);
    EXPECT_EQ(remembered.Size(), 1u);
}

TEST(RememberedLookUps, ALookUpMadeUnderAnotherStampIsNotKept)
{
    const LookUpStamp current{2, 5, nullptr};
    const LookUpStamp earlier{1, 5, nullptr};
    RememberedLookUps remembered;
    remembered.Renew(current);
    remembered.Remember("pear", earlier, std::make_shared<const RememberedLookUp>());
    EXPECT_EQ(remembered.Find("pear"), nullptr);
    remembered.Remember("pear tree", earlier, std::make_shared<const RememberedLookUp>());
    EXPECT_EQ(remembered.Find("pear tree"), nullptr);
    remembered.Remember("pear", current, std::make_shared<const RememberedLookUp>());
    EXPECT_NE(remembered.Find("pear"), nullptr);
    EXPECT_TRUE(remembered.Renew(earlier));
    EXPECT_EQ(remembered.Find("pear"), nullptr);
}

} // namespace
} // namespace enja
