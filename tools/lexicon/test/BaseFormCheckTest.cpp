// The base-form check over compiled dictionaries: one stored text of every class of the
// Japanese side gives back its dictionary form through the engine's inflection, and an
// entry that does not is named.
#include "tools/lexicon/BaseFormCheck.h"

#include "tools/lexicon/test/CompiledFixture.h"

#include <gtest/gtest.h>

namespace {

using lexicon::test::Compile;
using lexicon::test::Symbols;

// The stored text, the Japanese category that conjugates it, and the form expected back.
struct Word {
    const char* stored;
    const char* category;
    const char* form;
};

// A dictionary of one entry per word, headwords w0, w1, ..., and its expected forms.
std::pair<std::string, std::string> SourceAndForms(const std::vector<Word>& words)
{
    // The source and the list are built from the same words in one loop, so the keys of the list
    // match the compiled paraphrases. The part of speech is VT01 throughout, whatever class the
    // Japanese side has.
    std::string source = "id 1\n", forms;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string headword = "w" + std::to_string(i);
        source += "entry \"" + headword + "\"\n  finepos\n    pos VT01\n  paraphrase \"" + words[i].stored +
                  "\"\n    pattern " + words[i].category + "\n";
        forms += headword + "\tVT01\t" + words[i].category + "\t" + words[i].stored + "\t" + words[i].form + "\n";
    }
    return {source, forms};
}

// Runs the real path from list and source to failures; an empty result means that every word gave
// its form.
std::vector<std::string> Check(const std::vector<Word>& words)
{
    const auto [source, forms] = SourceAndForms(words);
    return lexicon::CheckBaseForms(Compile(source), lexicon::ReadExpectedForms(forms, Symbols()));
}

// The hyphen marks where the ending joins: "書k-" with VCk gives 書く. Words such as 本 are stored
// whole and come back unchanged, while 木製 with NAno gains の.
TEST(BaseFormCheck, EveryClassOfTheJapaneseSideGivesItsDictionaryForm)
{
    const std::vector<Word> words = {
        {"食べ-", "VV", "食べる"},       {"書k-", "VCk", "書く"},         {"行k-", "VCik", "行く"},
        {"泳g-", "VCg", "泳ぐ"},         {"遊b-", "VCb", "遊ぶ"},         {"読m-", "VCm", "読む"},
        {"死n-", "VCn", "死ぬ"},         {"話s-", "VCs", "話す"},         {"待t-", "VCt", "待つ"},
        {"走r-", "VCr", "走る"},         {"あr-", "VCr", "ある"},         {"買w-", "VCw", "買う"},
        {"問w-", "VCww", "問う"},        {"来-", "Vku", "来る"},          {"ku-", "Vku", "くる"},
        {"勉強su-", "Vsu", "勉強する"},  {"世話をsu-", "Vsu", "世話をする"}, {"愛s-", "Vsus", "愛する"},
        {"信zu-", "Vzu", "信ずる"},      {"高-", "ADJ", "高い"},          {"良-", "ADJ", "良い"},
        {"静か", "NAna", "静かな"},      {"木製", "NAno", "木製の"},      {"疲れ-", "ADJTAtevv", "疲れている"},
        {"高ku", "ADV", "高く"},         {"静か-ni", "ADV", "静かに"},    {"本", "N", "本"},
    };
    // Comparing with an empty list, not just testing for emptiness, makes GoogleTest print the
    // failing words.
    EXPECT_EQ(Check(words), std::vector<std::string>());
}

// "書k-" is given the class VCm in place of VCk, so its ending comes out wrong. The correct word
// before it shows that only the bad one is reported, under its own headword w1.
TEST(BaseFormCheck, AnEntryThatDoesNotRebuildIsNamed)
{
    const auto failures = Check({{"食べ-", "VV", "食べる"}, {"書k-", "VCm", "書く"}});
    ASSERT_EQ(failures.size(), 1u);
    // rfind from position 0 tests for a prefix. What the wrong class produces is left open; only
    // the start and the expected form are fixed.
    EXPECT_EQ(failures[0].rfind("w1: \"書k-\" gives ", 0), 0u) << failures[0];
    EXPECT_NE(failures[0].find("not 書く"), std::string::npos) << failures[0];
}

// The expected form equals the stored text here, so the failure can come only from the cleaning.
TEST(BaseFormCheck, AStoredTextThatCleansToNothingFails)
{
    const auto failures = Check({{"xx", "N", "xx"}});
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("cleans to nothing"), std::string::npos) << failures[0];
}

// The first row has four fields and the second a Japanese category the grammar lacks. The third
// ends in a blank line, which must not count as a row.
TEST(BaseFormCheck, ExpectedFormsRefuseBadRows)
{
    EXPECT_THROW(lexicon::ReadExpectedForms("w\tN\tN\t本\n", Symbols()), std::runtime_error);
    EXPECT_THROW(lexicon::ReadExpectedForms("w\tN\tNoSuchCategory\t本\t本\n", Symbols()), std::runtime_error);
    EXPECT_EQ(lexicon::ReadExpectedForms("w\tN\tN\t本\t本\n\n", Symbols()).size(), 1u);
}

} // namespace
