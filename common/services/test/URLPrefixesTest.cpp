/*
 * Checks how dictionary and memory locations are told apart by their URL prefix and how a plain
 * path is turned into a file URL. Matching is by exact case and from the very first character, in
 * narrow and in wide text alike.
 */
#include "common/services/URLPrefixes.h"

#include <gtest/gtest.h>

#include <string>

namespace client {
namespace {

struct PrefixCase {
    std::string text;
    bool file;
    bool builtin;
};

TEST(URLPrefixesTest, PrefixesMatchExactlyInNarrowAndWideText)
{
    const PrefixCase cases[] = {
        {"file:///dict.ejud", true, false},
        {"file:///", true, false},
        {"File:///dict.ejud", false, false},
        {"FILE:///dict.ejud", false, false},
        {"file://dict.ejud", false, false},
        {" file:///dict.ejud", false, false},
        {"builtin://main.dic", false, true},
        {"builtin://", false, true},
        {"Builtin://main.dic", false, false},
        {"builtin:/main.dic", false, false},
        {"", false, false},
        {"dict.ejud", false, false},
    };
    for (const PrefixCase& c : cases) {
        // Copying char by char into UTF-16 is correct only for ASCII text, so new rows in this
        // table must stay ASCII.
        const std::u16string wide(c.text.begin(), c.text.end());
        EXPECT_EQ(IsFileURL(c.text), c.file) << c.text;
        EXPECT_EQ(IsFileURL(wide), c.file) << c.text;
        EXPECT_EQ(IsBuiltinURL(c.text), c.builtin) << c.text;
        EXPECT_EQ(IsBuiltinURL(wide), c.builtin) << c.text;
    }
}

TEST(URLPrefixesTest, AWideCharacterThatTruncatesToAPrefixByteDoesNotMatch)
{
    // U+0166 has 'f' (0x66) as its low byte.
    EXPECT_FALSE(IsFileURL(std::u16string_view(u"\u0166ile:///x")));
}

TEST(URLPrefixesTest, PathsBecomeFileURLs)
{
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"/home/user/memory.tma", u"file:///home/user/memory.tma"},
        {u"/", u"file:///"},
        {u"file:///home/user/memory.tma", u"file:///home/user/memory.tma"},
        {u"C:\\Data\\memory.tma", u"file:///C:\\Data\\memory.tma"},
        {u"relative/memory.tma", u"file:///relative/memory.tma"},
        {u"File:///x.tma", u"file:///File:///x.tma"},
        {u"/home/a b/メモリ.tma", u"file:///home/a b/メモリ.tma"},
        {u"", u"file:///"},
    };
    for (const auto& [path, url] : cases)
        EXPECT_EQ(ToFileURL(path), url);
}

} // namespace
} // namespace client
