/*
 * Writes numbers to byte arrays, compares the bytes and reads the 32-bit values back.
 */
#include "common/services/BigEndian.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

using namespace client;

TEST(BigEndian, StoresTheHighByteFirst)
{
    std::array<unsigned char, 4> bytes{};
    // 258 is 1 * 256 + 2, so the last two bytes are 01 and 02.
    WriteUInt32BE(bytes.data(), 258);
    EXPECT_EQ(bytes, (std::array<unsigned char, 4>{0x00, 0x00, 0x01, 0x02}));
    EXPECT_EQ(ReadUInt32BE(bytes.data()), 258u);
    WriteUInt32BE(bytes.data(), 0xFEDCBA98u);
    EXPECT_EQ(bytes, (std::array<unsigned char, 4>{0xFE, 0xDC, 0xBA, 0x98}));
    EXPECT_EQ(ReadUInt32BE(bytes.data()), 0xFEDCBA98u);

    const std::array<unsigned char, 2> ff01{0xFF, 0x01};
    // 0xFF * 256 + 1 is 65281; a sign-extended high byte would give another value.
    EXPECT_EQ(ReadUInt16BE(ff01.data()), 65281);
    std::array<unsigned char, 2> written{};
    WriteUInt16BE(written.data(), 0xA1B2);
    EXPECT_EQ(written, (std::array<unsigned char, 2>{0xA1, 0xB2}));
}
