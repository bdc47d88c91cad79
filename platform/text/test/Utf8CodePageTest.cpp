/*
 * Checks UTF-8 conversion for well-formed text, for malformed bytes and for unpaired surrogates.
 * Bad input is converted twice: without the fail flag it must yield U+FFFD at exact places, and
 * with the flag the call must return 0 and set ERROR_NO_UNICODE_TRANSLATION. One table of invalid
 * sequences serves both modes. The last test covers arguments that UTF-8 does not accept, which
 * fail even though the text is valid.
 */
#include "platform/base/HResult.h"
#include "platform/base/LastError.h"
#include "platform/text/CodePage.h"
#include "platform/text/Conversion.h"
#include "platform/text/test/TextTestSupport.h"

#include <gtest/gtest.h>

using text::test::Bytes;
using text::test::Hex;

namespace {

TEST(Utf8CodePage, ConvertsEveryLengthOfSequenceBothWays)
{
    // The rows reach the limits of the encoding: U+FFFF is a noncharacter but still converts, and
    // F4 8F BF BF is the highest code point, a surrogate pair in UTF-16.
    const std::pair<std::string, std::u16string> cases[] = {
        {"a", u"a"},
        {Bytes({0xC3, 0xA9}), u"é"},
        {Bytes({0xE3, 0x81, 0x82}), u"あ"},
        {Bytes({0xEF, 0xBF, 0xBF}), u"\uFFFF"},
        {Bytes({0xF0, 0x9F, 0x98, 0x80}), u"\U0001F600"},
        {Bytes({0xF4, 0x8F, 0xBF, 0xBF}), u"\U0010FFFF"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(text::FromUtf8(bytes), text) << Hex(bytes);
        EXPECT_EQ(text::ToUtf8(text), bytes) << Hex(text);
    }
}

// Each maximal subpart of an invalid sequence becomes one U+FFFD.
const std::pair<std::string, std::u16string> kInvalidSequences[] = {
    {Bytes({0xC0, 0x80}), u"\uFFFD\uFFFD"},
    {Bytes({0xE0, 0x80, 0x80}), u"\uFFFD\uFFFD\uFFFD"},
    {Bytes({0xED, 0xA0, 0x80}), u"\uFFFD\uFFFD\uFFFD"},
    {Bytes({0xF4, 0x90, 0x80, 0x80}), u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {Bytes({0xF8, 0x88}), u"\uFFFD\uFFFD"},
    {Bytes({0xE3, 0x81}), u"\uFFFD"},
    {Bytes({0xE3, 0x81, 0x41}), u"\uFFFDA"},
    {Bytes({0xF0, 0x9F, 0x98}), u"\uFFFD"},
    {Bytes({0x61, 0xF1, 0x80, 0x80, 0xE1, 0x80, 0xC2, 0x62, 0x80, 0x63, 0x80, 0xBF, 0x64}),
     u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
};

// E3 81 is a correct beginning of a three-byte sequence, so both bytes share one U+FFFD. In ED A0
// 80 the second byte is already out of range after ED, so each of the three bytes gets its own. In
// the longest row, F1 80 80, E1 80 and C2 give three replacements before b.
TEST(Utf8CodePage, InvalidSequencesBecomeReplacementCharacters)
{
    for (const auto& [bytes, text] : kInvalidSequences) {
        bool replaced = false;
        EXPECT_EQ(text::ToUtf16(bytes, CP_UTF8, &replaced), text) << Hex(bytes);
        EXPECT_TRUE(replaced);
    }
}

TEST(Utf8CodePage, InvalidSequencesFailWithTheFailFlag)
{
    for (const auto& [bytes, text] : kInvalidSequences) {
        // The longest expected text has ten units, so a return of 0 cannot come from a buffer that
        // is too small.
        char16_t out[16];
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                                      out, 16),
                  0)
            << Hex(bytes);
        EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
    }
}

TEST(Utf8CodePage, LoneSurrogatesBecomeReplacementCharactersUnlessTheFailFlagIsGiven)
{
    const std::string replacement = Bytes({0xEF, 0xBF, 0xBD});
    // A low surrogate followed by a high one is no pair; each is replaced separately, which gives
    // six bytes.
    const std::pair<std::u16string, std::string> cases[] = {
        {u"a\xD800", "a" + replacement},
        {u"\xDC00z", replacement + "z"},
        {u"\xDC00\xD800", replacement + replacement},
    };
    for (const auto& [text, bytes] : cases) {
        const int length = static_cast<int>(text.size());
        char out[16];
        const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out, 16, nullptr, nullptr);
        EXPECT_EQ(std::string(out, n), bytes) << Hex(text);

        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, out, 16, nullptr,
                                      nullptr),
                  0);
        EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION) << Hex(text);
    }
}

// A default character and a used-default pointer are each refused on their own, so each call
// passes only one of them.
TEST(Utf8CodePage, RefusesADefaultChar)
{
    const char16_t text[] = u"a";
    char out[4];
    BOOL usedDefault = FALSE;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, 1, out, 4, "?", nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // The first call leaves the very code expected from the second, so without this reset the last
    // check could pass on a stale value.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, 1, out, 4, nullptr, &usedDefault), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

} // namespace
