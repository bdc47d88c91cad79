#include "engine/enja/userdict/UDGrammarNotation.h"

#include "engine/enja/dict/KanaRomaji.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

std::string Kana(const char* romaji) { return KanaFromRomaji(romaji); }

TEST(UDGrammarNotation, ClassTableHasItsRowsInOrder)
{
    const auto& rows = UDGrammarClassTable();
    ASSERT_EQ(rows.size(), 65u);
    EXPECT_STREQ(rows[7].name, "UD_INTR");
    EXPECT_STREQ(rows[13].name, "UD_TRANS");
    EXPECT_STREQ(rows[60].name, "INTR_REPORTING_PPL");
    EXPECT_STREQ(rows[64].name, "PP");
}

TEST(UDGrammarNotation, GrammarClassFollowsCapitalsAndPastParticiples)
{
    auto name = [](UDPOSDescriptor d, std::string_view participle, std::string_view form) {
        return std::string(UDGrammarClassTable()[FindGrammarClassRow(d, participle, form)].name);
    };
    EXPECT_EQ(name({kUDNoun, 0}, "", "London"), "UD_PN_SING");
    EXPECT_EQ(name({kUDNoun, 0}, "", "book"), "UD_N");
    EXPECT_EQ(name({kUDNoun, 1}, "", "Books"), "UD_PN_PL");
    EXPECT_EQ(name({kUDVerb, 1, 1}, "taken", "took"), "TRANS_PAST");
    EXPECT_EQ(name({kUDVerb, 2, 1}, "taken", "taken"), "TRANS_PPL_ONLY");
    EXPECT_EQ(name({kUDVerb, 1, 1}, "", "cut"), "UD_TRANS_PPL");
}

TEST(UDGrammarNotation, TranslationClasses)
{
    EXPECT_EQ(TranslationClassForPOS(kUDVerb, 0, 0, 0), -1);
    EXPECT_EQ(TranslationClassForPOS(kUDNoun, 0, 0, 0), 2);
    EXPECT_EQ(TranslationClassForPOS(kUDPrepPhrase, 0, 0, 0), 0);
    EXPECT_EQ(TranslationClassForPOS(kUDPreposition, 0, 2, 0), 6);
}

TEST(UDGrammarNotation, CaseFramePatterns)
{
    UDPOSDescriptor vtPrep{kUDVerb, 3, 2};
    EXPECT_EQ(BuildCaseFramePattern(vtPrep, {Kana("wo"), Kana("ni")}),
              "(NP* :+wo:Acc) (?ADVP*) (NP* :+ni:PostP) (PREP :=DEL03)");
    EXPECT_EQ(BuildCaseFramePattern(vtPrep, {Kana("wo")}), "(NP* :+wo:Acc) (?ADVP*)  (PREP :=DEL03)");
    EXPECT_EQ(BuildCaseFramePattern({kUDVerb, 0, 1}, {Kana("ga")}), "(NP* :+ga:Nom)");
    EXPECT_EQ(BuildCaseFramePattern({kUDVerb, 0, 5}, {Kana("ga")}), "");
    EXPECT_EQ(BuildCaseFramePattern({kUDVerb, 0, 1}, {"<x>"}), "(NP* :+wo:Acc)");
    EXPECT_EQ(BuildCaseFramePattern({kUDVerb, 0, 0}, {Kana("wo")}), "");
}

TEST(UDGrammarNotation, PostpositionMenus)
{
    EXPECT_EQ(PostpositionMenuForPOS({kUDVerb, 0, 9}).size(), 3u);
    const auto& adjective = PostpositionMenuForPOS({kUDAdjective, 0, 0, 0, 2});
    ASSERT_EQ(adjective.size(), 10u);
    EXPECT_EQ(adjective.front(), Kana("wo"));
    EXPECT_EQ(adjective.back(), Kana("ga"));
    EXPECT_TRUE(PostpositionMenuForPOS({kUDVerb, 0, 7}).empty());
    EXPECT_TRUE(PostpositionMenuForPOS({kUDNoun}).empty());
}

} // namespace
} // namespace enja
