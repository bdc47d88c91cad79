#include "engine/enja/core/transfer/Wildcard.h"
#include "engine/enja/dict/test/DictTestSupport.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

using test::Sjis;

struct MatchCase {
    std::string pattern;
    std::string text;
    bool matches;
    WildcardCaptures captures;
};

TEST(WildcardMatch, MatchesWholeCharactersAndCapturesEachWildcard)
{
    const std::string yomu = Sjis(u8"読");
    const std::string so = Sjis(u8"ソ"); // second byte is a backslash
    const MatchCase cases[] = {
        {"a*c", "abbc", true, {{1, 1, 3}}},
        {"*", "", true, {{0, 0, 0}}},
        {"a*", "abc", true, {{1, 1, 3}}},
        {"*b*", "abcb", true, {{0, 0, 1}, {2, 2, 4}}},
        {"a?c", "abc", true, {{1, 1, 2}}},
        {"??", "ab", true, {{0, 0, 1}, {1, 1, 2}}},
        {"a*c", "abd", false, {}},
        {"abc", "ab", false, {}},
        {"ab", "abc", false, {}},
        {"\\*", "*", true, {}},
        {"\\*", "a", false, {}},
        {"\\?x", "?x", true, {}},
        {"a\\", "a\\", true, {}}, // a closing backslash stands for itself
        {"a\\", "a", false, {}},
        {"?", yomu, true, {{0, 0, 2}}},
        {"??", yomu, false, {}},
        {"*\xC7", yomu, false, {}}, // a star never takes half a character
        {"\x93*", yomu, false, {}}, // a lead byte takes the star as its second byte
        {"x" + yomu + "*", "x" + yomu + yomu, true, {{3, 3, 5}}},
        {so + "?", so + "a", true, {{2, 2, 3}}},
        {"**", "ab", true, {{0, 0, 0}, {1, 0, 2}}},
        {"?", "\x93", true, {{0, 0, 1}}}, // a lone lead byte at the end is one character
    };
    for (const MatchCase& c : cases) {
        WildcardCaptures captures;
        EXPECT_EQ(WildcardMatchCaptures(captures, c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
        EXPECT_EQ(captures, c.captures) << c.pattern << " / " << c.text;
        EXPECT_EQ(WildcardMatch(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
    }
}

TEST(WildcardMatchCaptures, AppendsToTheListOnlyOnSuccess)
{
    WildcardCaptures captures{{9, 9, 9}};
    EXPECT_FALSE(WildcardMatchCaptures(captures, "a*c", "abd"));
    EXPECT_EQ(captures, (WildcardCaptures{{9, 9, 9}}));
    EXPECT_TRUE(WildcardMatchCaptures(captures, "a*c", "abc"));
    EXPECT_EQ(captures, (WildcardCaptures{{9, 9, 9}, {1, 1, 2}}));
}

TEST(WildcardMatch, ManyStarsOnALongTextEndWithoutBacktrackingForever)
{
    const std::string text(3000, 'a');
    EXPECT_FALSE(WildcardMatch("*a*a*a*a*a*a*a*a*a*a*b", text));
    EXPECT_TRUE(WildcardMatch("*a*a*a*a*a*a*a*a*a*a", text));
}

TEST(WildcardRewrite, BuildsTheReplacementFromTheCaptures)
{
    const std::string yomu = Sjis(u8"読");
    const std::string so = Sjis(u8"ソ");
    struct Case {
        std::string pattern;
        std::string replacement;
        std::string text;
        std::string result;
    };
    const Case cases[] = {
        {"a*c", "x\\1y", "abbc", "xbby"},
        {"*-*", "\\2-\\1", "ab-cd", "cd-ab"},
        {"a*c", "\\0\\3", "abbc", "03"},        // no capture 0, no capture 3
        {"a*c", "\\1", "zzz", "zzz"},           // no match: the text as it was
        {"?*", "\\\\1", "ab", "\\1"},           // an escaped backslash is no reference
        {"?*", "\\x\\*", "ab", "x*"},
        {"?*", "x\\", "ab", "x\\"},             // a closing backslash is copied
        {"*", so + "1", "ab", so + "1"},        // a second byte 0x5C is not an escape
        {"*m-", "\\1m-u", yomu + "m-", yomu + "m-u"},
        {"?", "[\\1]", yomu, "[" + yomu + "]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardRewrite(c.pattern, c.replacement, c.text), c.result) << c.pattern << " / " << c.replacement;
}

} // namespace
} // namespace enja
