/*
 * Checks when two readings count as agreeing, using a small category table installed in place of
 * the built-in one. The fixture turns category names into codes and adds readings to one
 * dictionary; the tests then compare pairs, first by gross part of speech and then, for
 * prepositions, by a class taken from the second key.
 */
#include "engine/enja/core/prepare/ReadingAgreement.h"
#include "engine/enja/front/test/RewriteTestSupport.h"
#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

// A name's position is its category code, so NP is 2; reordering the names changes the codes.
const char* const kNames[] = {"<<BAD>>", "N",    "NP",   "V",  "VT",   "ADJ", "ADJP",  "AUX",  "PP",
                              "PPGR",    "PP4",  "ADV",  "PREP", "CONJ", "CONJX", "INTERJ"};
const GrossPOSEntry kGross[] = {{27, "N"},  {28, "V"},    {29, "ADJ"},  {30, "AUX"},   {31, "PP"},
                                {32, "ADV"}, {33, "PREP"}, {34, "CONJ"}, {35, "INTERJ"}};

WORD Code(std::string_view name)
{
    for (WORD code = 0; code < std::size(kNames); ++code)
        if (name == kNames[code])
            return code;
    return 15000; // a phrase code without a name
}

class ReadingAgreement : public ::testing::Test {
protected:
    ReadingAgreement()
    {
        set_.categoryNames = kNames;
        set_.grossPOS = kGross;
        InstallGrammarTables(set_);
    }
    // Puts the built-in tables back for later tests. This body runs before the member set_ is
    // destroyed, so the replacement happens while set_ still exists.
    ~ReadingAgreement() override { InstallGrammarTables(BuiltInGrammarTables()); }

    // A reading of the category whose second construction key is the given text.
    FinePOS_EX Reading(std::string_view category, std::string_view prepositionKey = {})
    {
        return AddSense(dictionary_, "w", {Code(category), SourceSubPOS::From("", prepositionKey), 0, {"x"}});
    }

    GrammarTableSet set_;
    Dictionary_EX dictionary_ = DictionaryNumbered(1);
};

TEST_F(ReadingAgreement, TheSecondCategoryMustFitTheFirstsGrossPartOfSpeech)
{
    struct Case {
        const char* first;
        const char* second;
        bool agree;
    };
    // Equal categories are not enough: AUX with AUX and INTERJ with INTERJ disagree. Nor is a
    // shared beginning, since PP agrees with PP but not with PPGR.
    const std::vector<Case> cases = {
        {"N", "NP", true},      {"N", "V", false},      {"NP", "N", true},      {"V", "VT", true},
        {"VT", "ADJ", false},   {"ADJ", "ADJP", true},  {"AUX", "AUX", false},  {"PP", "PP", true},
        {"PP", "PPGR", false},  {"PP", "PP4", false},   {"ADV", "ADV", true},   {"CONJ", "CONJ", true},
        {"CONJ", "CONJX", false}, {"INTERJ", "INTERJ", false}, {"N", "phrase", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadingsAgree(Reading(c.first), Reading(c.second)), c.agree) << c.first << " " << c.second;
}

TEST_F(ReadingAgreement, PrepositionsAgreeByTheirClasses)
{
    struct Case {
        const char* first;
        const char* second;
        bool agree;
    };
    // A '1' as fourth character adds 1 to the class and a '1' as fifth adds 2, so "xxx11" is 3.
    // Classes 1 and 3 share a bit and agree, 1 and 2 share none, and a first reading of class 0
    // agrees with class 2.
    const std::vector<Case> cases = {
        {"xxx1x", "xxx01", false}, // 1 and 2
        {"xxx1x", "xxx11", true},  // 1 and 3
        {"xxx0x", "xxx01", true},  // 0 and 2
        {"xxx1", "xxx1x", true},   // a short key: 1 and 1
        {"", "xxx01", true},       // no key: 0 and 2
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadingsAgree(Reading("PREP", c.first), Reading("PREP", c.second)), c.agree)
            << c.first << " " << c.second;
    EXPECT_EQ(PrepositionClass(Reading("PREP", "xxx11")), 3);
    EXPECT_EQ(PrepositionClass(Reading("PREP", "xxx")), 0);
}

} // namespace
} // namespace enja::test
