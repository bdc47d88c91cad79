/*
 * Exercises MultiByteToWideChar and WideCharToMultiByte at their edges: size queries, terminating
 * NULs, tight buffers, bad arguments and flags that depend on the code page. Many cases share
 * kSjis and kText, the same two characters as three bytes and as two units, so the expected counts
 * follow from them. A failure is checked by the return of 0 and by the last error, which is reset
 * before the call so that an old code cannot satisfy the check.
 */
#include "platform/base/HResult.h"
#include "platform/base/LastError.h"
#include "platform/text/CodePage.h"
#include "platform/text/test/TextTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using text::test::Bytes;

namespace {

// Fills buffers that are larger than the capacity passed. The converted text does not contain this
// value, so a write past the capacity shows.
constexpr char kGuard = '\x5A';
constexpr char16_t kWideGuard = u'\x5A5A';

// "あa" in Shift-JIS and in UTF-16.
const std::string kSjis = Bytes({0x82, 0xA0, 'a'});
const std::u16string kText = u"あa";

TEST(CodePageApi, KnowsItsCodePages)
{
    for (UINT codePage : {932u, 1252u, 20932u, 50220u, 50221u, 50222u, 51932u, 65001u})
        EXPECT_TRUE(IsValidCodePage(codePage)) << codePage;
    // 0 is refused here although the conversions accept it as CP_ACP.
    for (UINT codePage : {0u, 437u, 936u, 1200u, 65000u})
        EXPECT_FALSE(IsValidCodePage(codePage)) << codePage;
}

TEST(CodePageApi, ZeroLengthOutputAsksForTheSizeNeeded)
{
    // The result counts units of the output: UTF-16 units here, bytes in the two calls below.
    EXPECT_EQ(MultiByteToWideChar(CP_SHIFT_JIS, 0, kSjis.data(), 3, nullptr, 0), 2);
    EXPECT_EQ(WideCharToMultiByte(CP_SHIFT_JIS, 0, kText.data(), 2, nullptr, 0, nullptr, nullptr), 3);
    // Nine bytes: three to switch to the double-byte set, two for あ, three to switch back to ASCII
    // and one for a.
    EXPECT_EQ(WideCharToMultiByte(CP_ISO2022JP, 0, kText.data(), 2, nullptr, 0, nullptr, nullptr), 9);
}

TEST(CodePageApi, MinusOneLengthConvertsAndCountsTheTerminatingNul)
{
    char16_t wide[8];
    // With -1 the function finds the end itself and converts the NUL too, hence one unit more than
    // the two of the text.
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, kSjis.c_str(), -1, wide, 8), 3);
    // The explicit length keeps the NUL in the compared string; built from the pointer alone, it
    // would end before it.
    EXPECT_EQ(std::u16string(wide, 3), kText + u'\0');

    char narrow[8];
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, kText.c_str(), -1, narrow, 8, nullptr, nullptr), 4);
    EXPECT_EQ(std::string(narrow, 4), kSjis + '\0');
}

TEST(CodePageApi, CpAcpIsShiftJis)
{
    // One pair and one single byte, so three bytes give two units. The two results are compared
    // with each other, not with fixed characters.
    const std::string bytes = Bytes({0x87, 0x40, 0xA0});
    char16_t acp[4], sjis[4];
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, bytes.data(), 3, acp, 4), 2);
    ASSERT_EQ(MultiByteToWideChar(CP_SHIFT_JIS, 0, bytes.data(), 3, sjis, 4), 2);
    EXPECT_EQ(std::u16string(acp, 2), std::u16string(sjis, 2));
}

TEST(CodePageApi, ExactlySizedBufferIsEnough)
{
    char16_t wide[2];
    EXPECT_EQ(MultiByteToWideChar(CP_SHIFT_JIS, 0, kSjis.data(), 3, wide, 2), 2);
    char narrow[3];
    EXPECT_EQ(WideCharToMultiByte(CP_SHIFT_JIS, 0, kText.data(), 2, narrow, 3, nullptr, nullptr), 3);
}

TEST(CodePageApi, TooSmallBufferFailsWithoutWritingPastItsEnd)
{
    // With room for 1 byte あ itself does not fit; with 2 it fits but the a after it does not.
    for (int capacity : {1, 2}) {
        std::vector<char> narrow(8, kGuard);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(WideCharToMultiByte(CP_SHIFT_JIS, 0, kText.data(), 2, narrow.data(), capacity, nullptr, nullptr),
                  0);
        EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
        // Only the bytes past the capacity are checked, since a failed call may already have
        // written the part that fits.
        for (std::size_t i = static_cast<std::size_t>(capacity); i < narrow.size(); ++i)
            EXPECT_EQ(narrow[i], kGuard) << "byte " << i << " with room for " << capacity;
    }
    std::vector<char16_t> wide(8, kWideGuard);
    SetLastError(ERROR_SUCCESS);
    // The text needs two units and is given room for one.
    EXPECT_EQ(MultiByteToWideChar(CP_SHIFT_JIS, 0, kSjis.data(), 3, wide.data(), 1), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    for (std::size_t i = 1; i < wide.size(); ++i)
        EXPECT_EQ(wide[i], kWideGuard) << "unit " << i;
}

TEST(CodePageApi, InputIsNotReadPastItsLength)
{
    // Exactly sized heap blocks, so reading beyond them shows up under the address sanitizer.
    const auto lead = std::make_unique<char[]>(1);
    // A lead byte makes the decoder want a trail byte, which would lie outside the block.
    lead[0] = '\x82';
    char16_t wide[4];
    ASSERT_EQ(MultiByteToWideChar(CP_SHIFT_JIS, 0, lead.get(), 1, wide, 4), 1);
    // U+30FB, the katakana middle dot, stands for bytes that cannot be decoded in this code page.
    EXPECT_EQ(wide[0], u'\u30FB');

    const auto highSurrogate = std::make_unique<char16_t[]>(1);
    // A high surrogate likewise calls for a second unit that is not there.
    highSurrogate[0] = u'\xD83D';
    char narrow[4];
    // The lone surrogate becomes U+FFFD, which takes three bytes in UTF-8.
    ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, highSurrogate.get(), 1, narrow, 4, nullptr, nullptr), 3);
}

// Arguments for one failing call, applied to both functions. The two null flags put nullptr in
// place of the real source or buffer.
struct BadCall {
    const char* what;
    UINT codePage;
    DWORD flags;
    int srcLen;
    bool nullSource;
    int dstLen;
    bool nullDestination;
};

// Each row spoils one argument and keeps the others valid, so the failure can be put down to that
// one. A source length of 3 suits both texts, as the two units of kText are followed by a NUL. The
// null buffer is paired with a length because with length 0 it would be a size query.
const BadCall kBadCalls[] = {
    {"unknown code page", 437, 0, 3, false, 8, false},
    {"null source", CP_SHIFT_JIS, 0, 3, true, 8, false},
    {"empty source", CP_SHIFT_JIS, 0, 0, false, 8, false},
    {"negative source length", CP_SHIFT_JIS, 0, -2, false, 8, false},
    {"negative buffer length", CP_SHIFT_JIS, 0, 3, false, -1, false},
    {"null buffer with a length", CP_SHIFT_JIS, 0, 3, false, 8, true},
    {"unknown flag", CP_SHIFT_JIS, 0x1000, 3, false, 8, false},
};

TEST(CodePageApi, BadArgumentsFailWithInvalidParameter)
{
    for (const BadCall& call : kBadCalls) {
        char16_t wide[8];
        char narrow[8];
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(MultiByteToWideChar(call.codePage, call.flags, call.nullSource ? nullptr : kSjis.data(),
                                      call.srcLen, call.nullDestination ? nullptr : wide, call.dstLen),
                  0)
            << call.what;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << call.what;

        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(WideCharToMultiByte(call.codePage, call.flags, call.nullSource ? nullptr : kText.data(),
                                      call.srcLen, call.nullDestination ? nullptr : narrow, call.dstLen,
                                      nullptr, nullptr),
                  0)
            << call.what;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << call.what;
    }
}

TEST(CodePageApi, FlagsAreCheckedAgainstTheCodePage)
{
    char16_t wide[8];
    char narrow[8];
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", 1, wide, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // The same flag is accepted for Shift-JIS, so the refusal above comes from the code page and
    // not from the flag.
    EXPECT_EQ(MultiByteToWideChar(CP_SHIFT_JIS, MB_PRECOMPOSED, "a", 1, wide, 8), 1);

    SetLastError(ERROR_SUCCESS);
    // This call and the next each pair a flag with a code page it does not apply to; the text
    // itself is plain ASCII and could not cause the failure.
    EXPECT_EQ(WideCharToMultiByte(CP_SHIFT_JIS, WC_ERR_INVALID_CHARS, u"a", 1, narrow, 8, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_NO_BEST_FIT_CHARS, u"a", 1, narrow, 8, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(CodePageApi, UsedDefaultCharIsClearedWhenEverythingMapped)
{
    char narrow[8];
    // Starts as TRUE, so the test fails if the call leaves the variable untouched.
    BOOL usedDefault = TRUE;
    EXPECT_EQ(WideCharToMultiByte(CP_SHIFT_JIS, 0, kText.data(), 2, narrow, 8, nullptr, &usedDefault), 3);
    EXPECT_EQ(usedDefault, FALSE);
}

} // namespace
