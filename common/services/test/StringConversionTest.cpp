#include "common/services/StringConversion.h"

#include <gtest/gtest.h>

#include <string>

namespace client {
namespace {

using namespace std::string_literals;

// Outside input of any length and form converts whole up to its first zero: long texts
// of both kinds of characters, lone CRs, and unpaired surrogates, which become one
// replacement character each ("?" in code page 932, U+FFFD in UTF-8).
TEST(StringConversion, AnyTextConvertsUpToItsFirstZero)
{
    std::u16string longText;
    for (int i = 0; i < 8000; ++i)
        longText += u"日本\rab";
    ASSERT_EQ(longText.size(), 40000u);
    struct Case {
        const char* what;
        std::u16string wide;
        UINT codePage;
        std::string narrow;
    };
    const Case cases[] = {
        {"lone CRs", u"a\rb\r\r", 0, "a\rb\r\r"},
        {"a zero", u"ab\0cd"s, 932, "ab"},
        {"only a zero", u"\0x"s, 0, ""},
        {"a high surrogate alone", u"a\xD800" "b", 0, "a?b"},
        {"a low surrogate alone at the end", u"ab\xDC00", 65001, "ab\xEF\xBF\xBD"},
        {"a surrogate pair in UTF-8", u"\xD83D\xDE00", 65001, "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WideToNarrowCodePage(c.wide, c.codePage), c.narrow);
    }
    for (const UINT codePage : {0u, 932u, 65001u}) {
        SCOPED_TRACE(codePage);
        const std::string narrow = WideToNarrowCodePage(longText, codePage);
        EXPECT_EQ(NarrowToWideString(narrow, codePage), longText);
        EXPECT_EQ(NarrowToWideString(narrow + '\0' + narrow, codePage), longText);
    }
}

} // namespace
} // namespace client
