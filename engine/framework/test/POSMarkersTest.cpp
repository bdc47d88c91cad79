/*
 * Checks the numbering of the part-of-speech marker types and the lifetime of their registered
 * names. A begin marker has an odd type from 43 to 67 and its end marker is the next number, and
 * both share one marker code. The names are counted by user objects, so they stay registered until
 * the last user has gone.
 */
#include "engine/framework/POSMarkers.h"

#include "engine/framework/TokenTypeRegistry.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace framework {
namespace {

TEST(POSMarkers, CodesAndKindsOfEveryMarkerType)
{
    struct Pair {
        std::uint32_t begin;
        std::uint16_t code;
    };
    const std::vector<Pair> pairs{{43, 0x0001}, {45, 0x0002}, {47, 0x0003}, {49, 0x0004}, {51, 0x0005},
                                  {53, 0x0006}, {55, 0x0081}, {57, 0x0041}, {59, 0x0042}, {61, 0x0043},
                                  {63, 0x8000}, {65, 0x0044}, {67, 0x0045}};
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.begin);
        EXPECT_EQ(POSMarkerCode(pair.begin), pair.code);
        EXPECT_EQ(POSMarkerCode(pair.begin + 1), pair.code);
        EXPECT_TRUE(IsPOSBeginMarker(pair.begin));
        EXPECT_FALSE(IsPOSEndMarker(pair.begin));
        EXPECT_TRUE(IsPOSEndMarker(pair.begin + 1));
        EXPECT_FALSE(IsPOSBeginMarker(pair.begin + 1));
    }
    // 42 and 69 stand directly outside the range 43 to 68, so they catch a bound that is off by
    // one.
    for (std::uint32_t type : {0u, 1u, 41u, 42u, 69u, 70u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(POSMarkerCode(type), kNoPOSMarkerCode);
        EXPECT_FALSE(IsPOSMarker(type));
        EXPECT_FALSE(IsPOSBeginMarker(type));
        EXPECT_FALSE(IsPOSEndMarker(type));
    }
    for (std::uint32_t type = 43; type <= 68; ++type)
        EXPECT_TRUE(IsPOSMarker(type)) << type;
}

TEST(POSMarkers, TheNamesAreRegisteredForAsLongAsAnyUserHoldsThem)
{
    // An optional lets the test release this user by hand, after the inner one has gone.
    std::optional<POSTokenTypesUser> first;
    first.emplace();
    {
        const POSTokenTypesUser second;
        EXPECT_EQ(TokenTypeRegistry::IdOfName("POSNoun"), 43u);
        EXPECT_EQ(TokenTypeRegistry::IdOfName("EndPOSNounPhrase"), 58u);
        EXPECT_EQ(TokenTypeRegistry::IdOfName("POSLiteral"), 63u);
        EXPECT_EQ(TokenTypeRegistry::IdOfName("EndPOSAdverbPhrase"), 68u);
        EXPECT_EQ(TokenTypeRegistry::NameOfId(47), "POSAdjective");
    }
    // The inner user has ended here, yet its release must not remove names that the first one
    // still holds.
    EXPECT_EQ(TokenTypeRegistry::NameOfId(66), "EndPOSAdjPhrase");
    first.reset();
    // Releasing more often than initialising counts nothing below zero.
    POSTokenTypesRelease();
    // Had the extra release taken the count to -1, this user would only bring it back to 0.
    const POSTokenTypesUser again;
    EXPECT_EQ(TokenTypeRegistry::IdOfName("POSVerb"), 45u);
}

} // namespace
} // namespace framework
