// The one-pass conversions of an ICU converter give for every pair of bytes and every
// character what converting each on its own gives.
#include "platform/text/IcuConverter.h"
#include "platform/text/ShiftJis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using text::codecs::IcuConverter;

constexpr const char* kShiftJisTable = "ibm-943_P15A-2003";

TEST(IcuConverter, DecodingPairsInOnePassAgreesWithDecodingEachAlone)
{
    const IcuConverter icu(kShiftJisTable);
    // Every lead byte with every second byte, trail bytes or not, so that mapped pairs lie
    // next to unmapped and ill-formed ones.
    std::string pairs;
    for (unsigned lead = 0; lead < 0x100; ++lead) {
        if (!text::IsSjisLeadByte(static_cast<BYTE>(lead)))
            continue;
        for (unsigned second = 0; second < 0x100; ++second) {
            pairs += static_cast<char>(lead);
            pairs += static_cast<char>(second);
        }
    }
    const std::vector<char16_t> decoded = icu.DecodePairs(pairs);
    ASSERT_EQ(decoded.size(), pairs.size() / 2);
    std::size_t mapped = 0;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const std::string_view pair = std::string_view(pairs).substr(2 * i, 2);
        ASSERT_EQ(decoded[i], icu.DecodeOne(pair))
            << std::hex << static_cast<unsigned>(static_cast<unsigned char>(pair[0])) << ' '
            << static_cast<unsigned>(static_cast<unsigned char>(pair[1]));
        mapped += decoded[i] != u'\uFFFF';
    }
    EXPECT_GT(mapped, 7000u);
    EXPECT_GT(decoded.size() - mapped, 5000u);
}

TEST(IcuConverter, EncodingCharactersInOnePassAgreesWithEncodingEachAlone)
{
    const IcuConverter icu(kShiftJisTable);
    // Every BMP character, those without bytes among those with one or two.
    std::vector<char16_t> characters;
    for (unsigned c = 0; c < 0x10000; ++c)
        if (c < 0xD800 || c > 0xDFFF)
            characters.push_back(static_cast<char16_t>(c));
    const std::vector<std::string> encoded = icu.EncodeEach(characters);
    ASSERT_EQ(encoded.size(), characters.size());
    std::size_t withBytes = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        ASSERT_EQ(encoded[i], icu.EncodeOne(characters[i])) << std::hex << static_cast<unsigned>(characters[i]);
        withBytes += !encoded[i].empty();
    }
    EXPECT_GT(withBytes, 7000u);
    EXPECT_LT(withBytes, characters.size() / 2);
}

TEST(IcuConverter, OnePassConversionsOfNothingGiveNothing)
{
    const IcuConverter icu(kShiftJisTable);
    EXPECT_TRUE(icu.DecodePairs("").empty());
    EXPECT_TRUE(icu.EncodeEach({}).empty());
}

} // namespace
