/*
 * Pins down the affix tables by row number and then checks the functions that read a template's
 * fields: feature conditions and outputs, Japanese texts, semantic slots, preferences and category
 * names. The readers are tried on literal strings where possible and otherwise on rows of the real
 * tables. Inserting or moving a row therefore breaks checks here that have nothing to do with that
 * row's content.
 */
#include "engine/enja/front/AffixTables.h"
#include "engine/enja/front/test/RewriteTestSupport.h"
#include "engine/enja/tables/NameTables.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

TEST(AffixTables, HaveTheirRowCountsAndGroups)
{
    // The sizes are asserted, not just expected, because the fixed indices below are unchecked and
    // would read outside a shorter table.
    ASSERT_EQ(PrefixRules().size(), 210u);
    ASSERT_EQ(SuffixRules().size(), 60u);
    ASSERT_EQ(FirstWordRules().size(), 10u);
    // Mac and Mc share a group; the direct pair begins another.
    EXPECT_TRUE(PrefixRules()[0].groupStart);
    EXPECT_FALSE(PrefixRules()[1].groupStart);
    EXPECT_TRUE(PrefixRules()[2].groupStart && PrefixRules()[2].affixTemplate->direct);
    EXPECT_STREQ(PrefixRules()[3].surfaceSide, "mc");
    EXPECT_STREQ(PrefixRules()[125].surfaceSide, "under");
    EXPECT_STREQ(PrefixRules()[209].surfaceSide, "re");
    EXPECT_TRUE(SuffixRules()[44].affixTemplate->direct);
    EXPECT_STREQ(SuffixRules()[44].surfaceSide, "ski");
    EXPECT_EQ(SuffixRules()[44].affixTemplate->preference, -94);
    // This stem side turns a word in "ss" into a text that no dictionary is expected to hold,
    // which keeps the row's group from stripping a lone "s".
    EXPECT_STREQ(SuffixRules()[8].stemSide, "xxjxxj");
    // The addresses are compared: the first-word table points at the suffix table's template and
    // has no copy of its own.
    EXPECT_EQ(FirstWordRules()[0].affixTemplate, SuffixRules()[45].affixTemplate);
    // With an empty stem side, matching a prefix row only removes letters and never puts others in
    // their place.
    for (const auto& rule : PrefixRules())
        EXPECT_TRUE(rule.prefix && *rule.stemSide == '\0');
}

TEST(AffixTables, VerbPrefixesCoverTheirCategories)
{
    int re = 0;
    for (const auto& rule : PrefixRules()) {
        if (std::string_view(rule.surfaceSide) == "re")
            ++re;
    }
    EXPECT_EQ(re, 13 + 4 + 1);
    // Rows 4 to 125 run through the verb categories of each prefix: auto, co, counter and
    // cyber with 13, double with 3, micro and mis with 13, out and over with 3, then re.
    const AffixRule& replay = PrefixRules()[4 + 4 * 13 + 3 + 2 * 13 + 2 * 3 + 1];
    // The sum above is 92: the "re" rows start at 91, and VT01 is the second of them.
    EXPECT_STREQ(replay.surfaceSide, "re");
    EXPECT_STREQ(replay.affixTemplate->stemCategory, "VT01");
    EXPECT_EQ(std::string(replay.affixTemplate->japanese), "+" + Sjis(u8"再び"));
    EXPECT_EQ(std::string(replay.affixTemplate->outputs[0]), std::string(32, '$') + "1");
    EXPECT_TRUE(replay.affixTemplate->adjustPreference && replay.affixTemplate->relative);
}

TEST(AffixTemplateReaders, FeatureConditionsMatchAsPatterns)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool holds;
    };
    // A star fits any character, and text beyond the pattern is ignored. The long pattern tests
    // the first and the twelfth character, so 1 there passes and 2 fails. Where the text is too
    // short, an underscore still fits but a 1 does not.
    const Case cases[] = {
        {"", "anything", true},       {"S**********1", "SSSC1101110100_", true},
        {"S**********1", "SSSC1101110200_", false}, {"***1", "ab", false},
        {"**__", "ab", true},         {"**", "abcdef", true},
        {"a*c", "abc", true},         {"a*c", "abd", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FeatureConditionHolds(c.pattern, c.text), c.holds) << c.pattern << " " << c.text;
}

TEST(AffixTemplateReaders, FeatureOutputsWriteOverTheStemString)
{
    struct Case {
        const char* output;
        const char* stem;
        const char* result;
    };
    // A dollar sign keeps the stem's character at that place, giving a question mark if there is
    // none or if it is "#"; the last case shows "." and "*" keeping it too. Other characters
    // overwrite. In the long case CPP replaces SSS, the next four places keep C110, 02131 is
    // written, and the stem's remaining 00_ follows. NO empties the result, while an empty output
    // leaves the stem unchanged.
    const Case cases[] = {
        {"NO", "SSSC1", ""},
        {"", "SSSC1", "SSSC1"},
        {"$$$1", "ab", "ab?1"},
        {"CPP$$$$02131", "SSSC1101110100_", "CPPC1100213100_"},
        {"$", "#", "?"},
        {"x.*$y", "abcde", "xbcdy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FeatureOutput(c.output, c.stem), c.result) << c.output << " " << c.stem;
    // The result is cut at 100 characters, however long the output is.
    EXPECT_EQ(FeatureOutput(std::string(120, 'z'), "a").size(), 100u);
}

TEST(AffixTemplateReaders, JapaneseTemplatesPlaceTheAffix)
{
    const std::string stem = Sjis(u8"遊ぶ");
    // A leading plus puts the affix's text before the stem's translation, a minus puts it after,
    // and "@" stands for the translation itself.
    EXPECT_EQ(RenderJapanese("+" + Sjis(u8"再び"), stem, "replay", "play"), Sjis(u8"再び遊ぶ"));
    EXPECT_EQ(RenderJapanese("-" + Sjis(u8"王国"), stem, "w", "s"), Sjis(u8"遊ぶ王国"));
    EXPECT_EQ(RenderJapanese("@", stem, "plays", "play"), stem);
    // The name forms use the English word or stem and ignore the translation. The angle brackets
    // are dropped, but the braces stay in the result.
    EXPECT_EQ(RenderJapanese("<{WORD}>", stem, "McDonald", "Donald"), "{McDonald}");
    EXPECT_EQ(RenderJapanese("x<{STEM}>y", stem, "McDonald", "Donald"), "x{Donald}y");
    // An empty template gives an empty second text even when the stem has one; the stem's text is
    // carried over only through "@".
    EXPECT_EQ(RenderSecondText("", "(NP* :+wo:Acc)"), "");
    EXPECT_EQ(RenderSecondText("@ (PREP)", "(NP*)"), "(NP*) (PREP)");
}

TEST(AffixTemplateReaders, SemanticSetsComeFromCategoriesOrSlots)
{
    SemanticSlots slots{};
    const AffixTemplate& kingdom = *SuffixRules()[55].affixTemplate;
    ASSERT_TRUE(TemplateSemanticSlots(kingdom, slots));
    EXPECT_EQ(slots[0].SlotFlags(), 3);
    EXPECT_EQ(slots[0].codes[0], *SemanticCategoryCode("place"));
    EXPECT_EQ(slots[0].CodeCount(), 1);

    const AffixTemplate& esque = *SuffixRules()[56].affixTemplate;
    // The slots still hold the result of the call before. Five codes, not six, show that the set
    // is replaced and not added to.
    ASSERT_TRUE(TemplateSemanticSlots(esque, slots));
    EXPECT_EQ(slots[0].SlotFlags(), 5);
    EXPECT_EQ(slots[0].CodeCount(), 5);
    EXPECT_EQ(slots[0].codes[4], *SemanticCategoryCode("all"));

    // The 7 is a marker: a template without semantic data must return false and leave the caller's
    // slots as they were.
    SemanticSlots untouched{};
    untouched[1].codes[0] = 7;
    EXPECT_FALSE(TemplateSemanticSlots(*PrefixRules()[4].affixTemplate, untouched));
    EXPECT_EQ(untouched[1].codes[0], 7);
}

// A derived preference stays within 16 bits instead of wrapping around.
TEST(AffixTemplateReaders, PreferenceChangeSaturates)
{
    const AffixTemplate& prefix = *PrefixRules()[4].affixTemplate; // -6144, relative
    // The change is relative, so the sum is -36144 and is held at the 16-bit minimum.
    EXPECT_EQ(TemplatePreference(prefix, -30000), -32768);
    EXPECT_EQ(TemplatePreference(prefix, 1000), 1000 - 6144);
    const AffixTemplate& plural = *SuffixRules()[0].affixTemplate; // no change
    EXPECT_EQ(TemplatePreference(plural, -30000), -30000);
    const AffixTemplate& direct = *PrefixRules()[2].affixTemplate; // set to 10856
    // This template sets the preference outright, so the stem's value has no influence; adding
    // would have given -19144.
    EXPECT_EQ(TemplatePreference(direct, -30000), 10856);
    EXPECT_EQ(SaturatedPreference(40000), 32767);
}

TEST(AffixTemplateReaders, CategoryNamesResolveThroughTheGrammarTables)
{
    EXPECT_EQ(CategoryIndexOf("VT01"), kTransitive);
    EXPECT_EQ(CategoryIndexOf("N'"), kNoun);
    // An empty name and an unknown one both give 0, so a caller cannot tell a missing category
    // from a misspelt one.
    EXPECT_EQ(CategoryIndexOf(""), 0);
    EXPECT_EQ(CategoryIndexOf("NoSuchCategory"), 0);
    EXPECT_EQ(DerivedCategoryIndex(*SuffixRules()[58].affixTemplate), kAdverb);
    EXPECT_FALSE(DerivedCategoryMarked(*SuffixRules()[58].affixTemplate));
    // For this plural row the reader hands back the code it was passed.
    EXPECT_EQ(TemplateCode(*SuffixRules()[0].affixTemplate, 134), 134);
}

} // namespace
} // namespace enja::test
