#include "platform/text/CodePage.h"
#include "platform/text/Conversion.h"
#include "platform/text/test/TextTestSupport.h"

#include <gtest/gtest.h>

using text::test::Bytes;
using text::test::Hex;

namespace {

TEST(Windows1252CodePage, MapsCharactersBothWays)
{
    const std::pair<std::string, std::u16string> cases[] = {
        {"Az\x1A\x7F", u"Az\u001A\u007F"},
        {Bytes({0x80, 0x9F, 0xE9, 0xFF}), u"€Ÿéÿ"},
        {Bytes({0x81, 0x8D, 0x8F, 0x90, 0x9D}), u"\u0081\u008D\u008F\u0090\u009D"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(text::ToUtf16Strict(bytes, CP_WINDOWS_1252), text) << Hex(bytes);
        EXPECT_EQ(text::FromUtf16Strict(text, CP_WINDOWS_1252), bytes) << Hex(text);
    }
}

TEST(Windows1252CodePage, WritesBestFitUnlessAskedNotTo)
{
    const std::u16string text = u"\uFF21\uFF41"; // ＡＡ full-width
    char out[4];
    BOOL usedDefault = TRUE;
    int n = WideCharToMultiByte(CP_WINDOWS_1252, 0, text.data(), 2, out, 4, nullptr, &usedDefault);
    EXPECT_EQ(std::string(out, n), "Aa");
    EXPECT_EQ(usedDefault, FALSE);
    n = WideCharToMultiByte(CP_WINDOWS_1252, WC_NO_BEST_FIT_CHARS, text.data(), 2, out, 4, nullptr,
                            &usedDefault);
    EXPECT_EQ(std::string(out, n), "??");
    EXPECT_EQ(usedDefault, TRUE);
}

TEST(Windows1252CodePage, CharactersWithoutMappingBecomeTheDefaultChar)
{
    const std::u16string text = u"aあ\U0001F600";
    char out[8];
    BOOL usedDefault = FALSE;
    int n = WideCharToMultiByte(CP_WINDOWS_1252, 0, text.data(), static_cast<int>(text.size()), out, 8, "_",
                                &usedDefault);
    EXPECT_EQ(std::string(out, n), "a__");
    EXPECT_EQ(usedDefault, TRUE);
}

} // namespace
