#include "engine/enja/core/sentence/SentenceSource.h"
#include "engine/framework/TokenTextTable.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enja {
namespace {

using framework::TokenCode;

// Tokens of ASCII, Japanese, an accented letter, an emoji, and one without text.
struct SourceRig {
    framework::TokenTextTable texts;
    std::vector<TokenCode> tokens;
    std::vector<std::u16string> wide = {u"Say", u" ", u"\u5F7C\u5973", u"caf\u00E9", u"\U0001F600!", u""};

    SourceRig()
    {
        for (std::uint32_t serial = 1; serial <= wide.size(); ++serial) {
            const TokenCode code = serial << 8 | framework::kTokenWord;
            if (!wide[serial - 1].empty())
                texts.Add(code, wide[serial - 1]);
            tokens.push_back(code);
        }
    }
};

// The narrow text of each token of the rig: converted where the code page holds the
// characters; the accented letter and the emoji's two units as the first three
// user-defined characters.
std::string ExpectedNarrow(const SourceRig& rig, std::size_t i)
{
    switch (i) {
    case 3: return "caf\xF0\x40";
    case 4: return "\xF0\x41\xF0\x42!";
    default: return text::FromUtf16(rig.wide[i], CP_SHIFT_JIS);
    }
}

TEST(SentenceSource, EachTokensNarrowTextIsItsConvertedText)
{
    SourceRig rig;
    const SentenceSource source(rig.tokens, &rig.texts);
    ASSERT_EQ(source.Size(), rig.tokens.size());
    EXPECT_EQ(source.Tokens(), rig.tokens);
    std::string whole;
    for (std::size_t i = 0; i < source.Size(); ++i) {
        EXPECT_EQ(source.Text(i), rig.wide[i]);
        EXPECT_EQ(source.NarrowText(i), ExpectedNarrow(rig, i)) << i;
        EXPECT_EQ(source.NarrowStart(i), whole.size()) << i;
        whole += ExpectedNarrow(rig, i);
    }
    EXPECT_EQ(source.NarrowStart(source.Size()), source.Narrow().size());
    EXPECT_EQ(source.Narrow(), whole);
}

TEST(SentenceSource, APrefixOfATokenIsMeasuredInNarrowBytes)
{
    SourceRig rig;
    const SentenceSource source(rig.tokens, &rig.texts);
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t units = 0; units <= rig.wide[i].size() + 1; ++units)
            EXPECT_EQ(source.NarrowLengthOf(i, units),
                      text::FromUtf16(std::u16string_view(rig.wide[i]).substr(0, units), CP_SHIFT_JIS).size())
                << i << " " << units;
    // Each unit the code page cannot hold is one stand-in of two bytes.
    for (const auto& [units, bytes] : {std::pair{3u, 3u}, {4u, 5u}, {5u, 5u}})
        EXPECT_EQ(source.NarrowLengthOf(3, units), bytes) << units;
    for (const auto& [units, bytes] : {std::pair{0u, 0u}, {1u, 2u}, {2u, 4u}, {3u, 5u}})
        EXPECT_EQ(source.NarrowLengthOf(4, units), bytes) << units;
}

// Characters the code page cannot hold come back from the narrow text as themselves and
// never as "?".
TEST(SentenceSource, CharactersTheCodePageCannotHoldComeBackAsThemselves)
{
    SourceRig rig;
    const SentenceSource source(rig.tokens, &rig.texts);
    EXPECT_EQ(source.Narrow().find('?'), std::string_view::npos);
    EXPECT_EQ(source.ToUtf16(source.Narrow()), u"Say \u5F7C\u5973caf\u00E9\U0001F600!");
    // A translation moves the stand-ins about; each still gives its own unit back.
    EXPECT_EQ(source.ToUtf16("\xF0\x42\x82\xA0\xF0\x41\xF0\x40"), u"\xDE00\u3042\xD83D\u00E9");
}

TEST(SentenceSource, WithoutATableEveryTextIsEmpty)
{
    const SentenceSource source({1 << 8 | framework::kTokenWord, 2 << 8 | framework::kTokenSpace}, nullptr);
    EXPECT_EQ(source.Size(), 2u);
    EXPECT_TRUE(source.Text(0).empty());
    EXPECT_TRUE(source.NarrowText(1).empty());
    EXPECT_EQ(source.NarrowStart(2), 0u);
    EXPECT_TRUE(SentenceSource().Narrow().empty());
}

} // namespace
} // namespace enja
