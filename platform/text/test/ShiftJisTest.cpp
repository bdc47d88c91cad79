/*
 * Checks the byte classes of Shift_JIS and the functions that step through a string by whole
 * characters. One sample string and its list of character starts serve the forward, backward and
 * length tests, so the three must agree on the same boundaries. The remaining cases are the edges:
 * a NUL, the start of the string, and a lead byte with nothing after it.
 */
#include "platform/text/ShiftJis.h"
#include "platform/text/test/TextTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using text::test::Bytes;

namespace {

TEST(ShiftJis, ClassifiesLeadAndTrailBytes)
{
    struct Case {
        BYTE b;
        bool lead;
        bool trail;
    };
    // The samples sit at the edges of the ranges: lead bytes are 81–9F and E0–FC, trail bytes
    // 40–7E and 80–FC. Hence 7F is neither, and A0 is a trail byte only.
    const Case cases[] = {
        {0x00, false, false}, {0x3F, false, false}, {0x40, false, true}, {0x5C, false, true},
        {0x7E, false, true},  {0x7F, false, false}, {0x80, false, true}, {0x81, true, true},
        {0x9F, true, true},   {0xA0, false, true},  {0xDF, false, true}, {0xE0, true, true},
        {0xFC, true, true},   {0xFD, false, false}, {0xFF, false, false},
    };
    for (const auto& [b, lead, trail] : cases) {
        EXPECT_EQ(text::IsSjisLeadByte(b), lead) << int(b);
        EXPECT_EQ(text::IsSjisTrailByte(b), trail) << int(b);
    }
}

// a, 表 (95 5C), ャ (83 81) twice, ｱ, 表, 〜 (81 60), ー (81 5B) and b: trail bytes with the
// values of '\', of lead bytes and of ASCII.
const std::string kText =
    Bytes({'a', 0x95, 0x5C, 0x83, 0x81, 0x83, 0x81, 0xB1, 0x95, 0x5C, 0x81, 0x60, 0x81, 0x5B, 'b'});
// Byte offsets into kText, to be changed together with it: 表 takes bytes 1 and 2, so the next
// character starts at 3.
const std::vector<std::size_t> kCharacterStarts = {0, 1, 3, 5, 7, 8, 10, 12, 14};

TEST(ShiftJis, NextStepsOverWholeCharacters)
{
    std::vector<std::size_t> starts;
    for (const char* p = kText.c_str(); *p; p = text::SjisNext(p))
        starts.push_back(static_cast<std::size_t>(p - kText.c_str()));
    EXPECT_EQ(starts, kCharacterStarts);
}

TEST(ShiftJis, NextStopsAtTheNul)
{
    const char empty[] = "";
    EXPECT_EQ(text::SjisNext(empty), empty);
    const char leadBeforeNul[] = "\x82";
    // A step of two would jump over the terminator and leave the string.
    EXPECT_EQ(text::SjisNext(leadBeforeNul), leadBeforeNul + 1);
}

TEST(ShiftJis, PrevStepsBackOverWholeCharacters)
{
    const char* start = kText.c_str();
    std::vector<std::size_t> starts;
    for (const char* p = start + kText.size(); p != start;) {
        p = text::SjisPrev(start, p);
        // Walking backward finds the last start first; inserting at the front restores ascending
        // order.
        starts.insert(starts.begin(), static_cast<std::size_t>(p - start));
    }
    EXPECT_EQ(starts, kCharacterStarts);
    EXPECT_EQ(text::SjisPrev(start, start), start);
}

TEST(ShiftJis, PrevCountsRunsOfLeadByteValuesFromTheStart)
{
    // ャャ is 83 81 83 81: each byte has a lead-byte value, so only counting from the start
    // tells the characters apart.
    const std::string s = Bytes({0x83, 0x81, 0x83, 0x81});
    EXPECT_EQ(text::SjisPrev(s.c_str(), s.c_str() + 4), s.c_str() + 2);
    // With the start moved by one, the bytes pair up as 81 83 and a single 81, so the last
    // character begins at 3.
    EXPECT_EQ(text::SjisPrev(s.c_str() + 1, s.c_str() + 4), s.c_str() + 3);
}

TEST(ShiftJis, CharLengthStaysInsideTheView)
{
    const std::string_view s(kText);
    for (std::size_t i = 0; i + 1 < kCharacterStarts.size(); ++i)
        EXPECT_EQ(text::SjisCharLength(s, kCharacterStarts[i]), kCharacterStarts[i + 1] - kCharacterStarts[i]);
    // The view ends between 95 and 5C, so the lead byte counts as one byte even though its trail
    // byte follows in memory.
    EXPECT_EQ(text::SjisCharLength(s.substr(0, 2), 1), 1u);
    EXPECT_EQ(text::SjisCharLength(s, s.size()), 0u);
    // The explicit length keeps the NUL inside the view; it is no trail byte, so the length is
    // still 1.
    EXPECT_EQ(text::SjisCharLength(std::string_view("\x82\0", 2), 0), 1u);
}

} // namespace
