// The store of what the system dictionary offers a key: worked out once, forgotten only
// when it is full.
#include "platform/jaen-lib/SystemGlossCache.h"

#include <gtest/gtest.h>

namespace {

using jaenlib::SystemGlossCache;
using jaenlib::SystemGlosses;

TEST(SystemGlossCacheTest, AKeysGlossesAreCollectedOnceAndOtherKeysApart)
{
    SystemGlossCache cache;
    int collected = 0;
    // Builds a collector that counts its calls. The gloss is captured by value because the
    // returned lambda outlives the parameter.
    auto collect = [&](std::string gloss) {
        return [&collected, gloss] {
            ++collected;
            return SystemGlosses{{gloss}, true};
        };
    };
    auto first = cache.Find("cat", collect("cat"));
    // Offers a different gloss under a known key: getting "cat" back shows that this collector did
    // not run.
    auto again = cache.Find("cat", collect("other"));
    auto dog = cache.Find("dog", collect("dog"));
    EXPECT_EQ(collected, 2);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->glosses, std::vector<std::string>{"cat"});
    EXPECT_EQ(again->transitive, std::optional<bool>(true));
    EXPECT_EQ(dog->glosses, std::vector<std::string>{"dog"});
}

TEST(SystemGlossCacheTest, AFullStoreStartsAgainAndAnswersHeldElsewhereStayValid)
{
    SystemGlossCache cache;
    int collected = 0;
    auto collect = [&] {
        ++collected;
        return SystemGlosses{{"gloss"}, std::nullopt};
    };
    auto kept = cache.Find("key0", collect);
    // Starts at 1 because "key0" is already stored, which leaves the store exactly full.
    for (std::size_t i = 1; i < SystemGlossCache::kCapacity; ++i)
        cache.Find("key" + std::to_string(i), collect);
    cache.Find("key0", collect);
    EXPECT_EQ(collected, static_cast<int>(SystemGlossCache::kCapacity));
    cache.Find("one more", collect);
    cache.Find("key0", collect);
    // One call is for the new key and one for "key0", which was forgotten when the new key found
    // the store full.
    EXPECT_EQ(collected, static_cast<int>(SystemGlossCache::kCapacity) + 2);
    // `kept` was handed out before the store was emptied and must still be readable.
    EXPECT_EQ(kept->glosses, std::vector<std::string>{"gloss"});
}

} // namespace
