/*
 * Checks which names base::IsPlainName takes as a single path component, in UTF-16 and, where the
 * name is ASCII, in narrow characters too.
 */
#include "platform/base/PlainName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(PlainName, AcceptsOnlyOneBareName)
{
    struct Case {
        std::u16string name;
        bool plain;
    };
    // The last name is built with its length, since a bare literal would end at the null in its
    // middle.
    const Case cases[] = {
        {u"a.WQUEJ", true},
        {u"user dictionary", true},
        {u"...", true},
        {u".hidden", true},
        {u"\u8f9e\u66f8", true},
        {u"", false},
        {u".", false},
        {u"..", false},
        {u"a/b", false},
        {u"a\\b", false},
        {u"/abs", false},
        {std::u16string(u"a\0b", 3), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::IsPlainName(c.name), c.plain) << std::string(c.name.begin(), c.name.end());
        // Above 0x7F, the narrowing below would cut off bits and test a different name.
        const bool ascii = std::all_of(c.name.begin(), c.name.end(), [](char16_t ch) { return ch < 0x80; });
        if (ascii) {
            const std::string narrow(c.name.begin(), c.name.end());
            EXPECT_EQ(base::IsPlainName(narrow), c.plain) << narrow;
        }
    }
}
