#include "engine/enja/core/sentence/NarrowStandIns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enja {
namespace {

struct StandInCase {
    const char* name;
    std::u16string text;
    std::string narrow;
    std::vector<std::uint32_t> bytesBefore;
};

TEST(NarrowStandIns, UnitsTheCodePageCannotHoldStandAsUserDefinedCharacters)
{
    // A hex escape takes in every hex digit after it, so the literal is split before "b": "\x41b"
    // would be a single escape.
    const StandInCase cases[] = {
        {"ASCII", u"Go!", "Go!", {0, 1, 2}},
        {"Japanese the code page holds", u"\u5F7C!", "\x94\xDE!", {0, 2}},
        {"an emoji, unit by unit", u"a\U0001F4DAb", "a\xF0\x40\xF0\x41" "b", {0, 1, 3, 5}},
        {"the same emoji twice shares its stand-ins", u"\U0001F4DA\U0001F4DA", "\xF0\x40\xF0\x41\xF0\x40\xF0\x41",
         {0, 2, 4, 6}},
        {"a Korean syllable", u"\uD55C.", "\xF0\x40.", {0, 2}},
        {"a lone surrogate", u"\xDC00", "\xF0\x40", {0}},
        {"a user-defined character of the text is none of the stand-ins", u"\uE000\U0001F600",
         "\xF0\x40\xF0\x41\xF0\x42", {0, 2, 4}},
    };
    for (const StandInCase& c : cases) {
        NarrowStandIns standIns;
        // In the last row this reserves the text's own U+E000, F0 40, so the emoji's two halves
        // move on to F0 41 and F0 42.
        standIns.NoteOwnCharacters(c.text);
        std::string narrow;
        std::vector<std::uint32_t> bytesBefore;
        standIns.AppendNarrow(narrow, c.text, &bytesBefore);
        EXPECT_EQ(narrow, c.narrow) << c.name;
        EXPECT_EQ(bytesBefore, c.bytesBefore) << c.name;
        EXPECT_EQ(standIns.ToUtf16(narrow), c.text) << c.name;
    }
}

TEST(NarrowStandIns, BytesBeforeCountFromWhereTheTextStarts)
{
    NarrowStandIns standIns;
    std::string narrow = "abc";
    std::vector<std::uint32_t> bytesBefore;
    standIns.AppendNarrow(narrow, u"\U0001F600x", &bytesBefore);
    EXPECT_EQ(narrow, "abc\xF0\x40\xF0\x41x");
    EXPECT_EQ(bytesBefore, (std::vector<std::uint32_t>{0, 2, 4}));
}

TEST(NarrowStandIns, WithEveryUserDefinedCharacterTakenAUnitBecomesAMiddleDot)
{
    std::u16string own;
    for (std::size_t k = 0; k < NarrowStandIns::kStandInCount; ++k)
        own += static_cast<char16_t>(NarrowStandIns::kFirstStandIn + k);
    NarrowStandIns standIns;
    standIns.NoteOwnCharacters(own);
    std::string narrow;
    // The emoji is two UTF-16 units, so two dots are written, and ToUtf16 can no longer restore
    // it.
    standIns.AppendNarrow(narrow, u"\U0001F600");
    EXPECT_EQ(narrow, "\x81\x45\x81\x45");
    EXPECT_EQ(standIns.ToUtf16(narrow), u"\u30FB\u30FB");
}

} // namespace
} // namespace enja
