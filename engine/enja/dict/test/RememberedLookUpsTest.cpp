/*
 * Checks which look-up results are kept and for how long. Remember keeps a result if
 * IsWorthKeeping accepts it and its stamp equals the one last given to Renew; Find then returns
 * the shared result, or null. Renewing with another stamp drops what was kept.
 */
#include "engine/enja/dict/RememberedLookUps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace enja {
namespace {

TEST(RememberedLookUps, KeepsWhatFoundEntriesAndSingleWordsThatFoundNothing)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const Entry_EX entry = dictionary.AddEntry("apple");
    // A result is refused where nothing was found and the text has several words. maybeLonger does
    // not decide it: with the flag true, "plum" is kept and "apple tart" is not.
    const struct {
        std::string text;
        bool found;
        bool maybeLonger;
        bool kept;
    } cases[] = {
        {"apple", true, false, true},
        {"apple pie", true, true, true},
        {"pear", false, false, true},
        {"plum", false, true, true},
        {"apple tart", false, true, false}, // several words that found nothing
        {"fig tree", false, false, false},
    };
    const LookUpStamp stamp{1, 5, nullptr};
    RememberedLookUps remembered;
    // The store needs its stamp first, since Remember turns away results made under another one.
    remembered.Renew(stamp);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RememberedLookUp lookUp;
        if (c.found) {
            lookUp.entries.push_back(entry);
            lookUp.sources.push_back(entry);
        }
        lookUp.maybeLonger = c.maybeLonger;
        EXPECT_EQ(RememberedLookUps::IsWorthKeeping(c.text, lookUp), c.kept);
        remembered.Remember(c.text, stamp, std::make_shared<const RememberedLookUp>(lookUp));
        const std::shared_ptr<const RememberedLookUp> found = remembered.Find(c.text);
        ASSERT_EQ(found != nullptr, c.kept);
        if (found) {
            EXPECT_EQ(found->entries.size(), c.found ? 1u : 0u);
            EXPECT_EQ(found->maybeLonger, c.maybeLonger);
        }
    }
}

TEST(RememberedLookUps, ALookUpMadeUnderAnotherStampIsNotKept)
{
    const LookUpStamp current{2, 5, nullptr};
    const LookUpStamp earlier{1, 5, nullptr};
    RememberedLookUps remembered;
    remembered.Renew(current);
    // The stamps differ in their first number alone, 1 against 2, and that is enough for a
    // refusal.
    remembered.Remember("pear", earlier, std::make_shared<const RememberedLookUp>());
    EXPECT_EQ(remembered.Find("pear"), nullptr);
    remembered.Remember("pear", current, std::make_shared<const RememberedLookUp>());
    EXPECT_NE(remembered.Find("pear"), nullptr);
    EXPECT_TRUE(remembered.Renew(earlier));
    EXPECT_EQ(remembered.Find("pear"), nullptr);
}

} // namespace
} // namespace enja
