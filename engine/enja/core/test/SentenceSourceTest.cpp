#include "engine/enja/core/sentence/SentenceSource.h"
#include "engine/framework/TokenTextTable.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enja {
namespace {

using framework::TokenCode;

// Tokens of ASCII, Japanese, best-fit and unwritable characters, and one without text.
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

TEST(SentenceSource, EachTokensNarrowTextIsItsConvertedText)
{
    SourceRig rig;
    const SentenceSource source(rig.tokens, &rig.texts);
    ASSERT_EQ(source.Size(), rig.tokens.size());
    EXPECT_EQ(source.Tokens(), rig.tokens);
    std::u16string whole;
    for (std::size_t i = 0; i < source.Size(); ++i) {
        EXPECT_EQ(source.Text(i), rig.wide[i]);
        EXPECT_EQ(source.NarrowText(i), text::FromUtf16(rig.wide[i], CP_SHIFT_JIS)) << i;
        EXPECT_EQ(source.NarrowStart(i), text::FromUtf16(whole, CP_SHIFT_JIS).size()) << i;
        whole += rig.wide[i];
    }
    EXPECT_EQ(source.NarrowStart(source.Size()), source.Narrow().size());
    EXPECT_EQ(source.Narrow(), text::FromUtf16(whole, CP_SHIFT_JIS));
}

TEST(SentenceSource, APrefixOfATokenIsMeasuredInNarrowBytes)
{
    SourceRig rig;
    const SentenceSource source(rig.tokens, &rig.texts);
    for (std::size_t i = 0; i < source.Size(); ++i)
        for (std::size_t units = 0; units <= rig.wide[i].size() + 1; ++units)
            EXPECT_EQ(source.NarrowLengthOf(i, units),
                      text::FromUtf16(std::u16string_view(rig.wide[i]).substr(0, units), CP_SHIFT_JIS).size())
                << i << " " << units;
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
