/*
 * Tests the option store without starting the library. Set keeps a value as given and Get returns
 * it unchanged, while Effective gives the value to act on, which is the default when the one set
 * is empty or unknown. DictionaryNames splits a dictionary option into its names. The table of
 * defaults serves both the first test and the one on copies.
 */
#include "platform/jaen-lib/Options.h"

#include "platform/jaen-lib/ErrorCode.h"

#include <gtest/gtest.h>

namespace jaenlib {
namespace {

struct DefaultCase {
    const char* name;
    const char* value;
};

// Every option with the default value the engine sends.
const DefaultCase kDefaults[] = {
    {"MULTIDIC_SRCH_MODE", "Merge_All"}, {"META_HEADER_FIX", "Null"}, {"PARS_SAHEN", "present"},
    {"BCON_DELIM", "Null"},              {"SOKUON_MODE", "ON3"},      {"GENE_LIST", "imperative"},
    {"TRAN_NO_SUBJ", "passive"},         {"GENE_IMP", "do"},          {"IMP_SUBJ", "should"},
    {"TRAN_CST", "make"},                {"GENE_ARTCL", "Default"},   {"ENGM_COMPN", "hyphen"},
    {"TRAN_ABBR", "yes"},                {"TRAN_SAHEN", "verb"},      {"TRAN_RENGO", "noun"},
    {"TRAN_TEIRU_PF", "perfective"},     {"TRAN_TEIRU_PG", "progressive"}, {"TRAN_SARETA", "past"},
    {"GENE_NADONO", "such_as"},          {"ENGM_TITLE_CAP", "head"},  {"TRAN_NIHA", "how"},
    {"TRAN_SAHEN_TITLE", "noun"},        {"KATA_ROMAN", "OFF"},       {"DOCU_KIND", "Null"},
};

TEST(OptionsTest, StartsWithTheEngineDefaultsAndKeepsThemWhenSetAgain)
{
    Options options;
    for (const DefaultCase& c : kDefaults) {
        SCOPED_TRACE(c.name);
        // This must be an ASSERT, since the next line dereferences the pointer.
        ASSERT_NE(options.Get(c.name), nullptr);
        EXPECT_EQ(*options.Get(c.name), c.value);
        options.Set(c.name, c.value);
        EXPECT_EQ(options.Effective(c.name), c.value);
    }
}

TEST(OptionsTest, EmptyAndUnknownValuesAreKeptAsSetAndActLikeTheDefault)
{
    Options options;
    // After each of these Get still returns the odd value, while Effective answers "Default".
    for (const char* value : {"", "<DO-NOT-USE>", "no-such-value"}) {
        options.Set("GENE_ARTCL", value);
        EXPECT_EQ(*options.Get("GENE_ARTCL"), value);
        EXPECT_EQ(options.Effective("GENE_ARTCL"), "Default");
    }
    options.Set("GENE_ARTCL", "none");
    EXPECT_EQ(options.Effective("GENE_ARTCL"), "none");
}

// A value set acts on its own option only, and a copy of the options goes its own way.
TEST(OptionsTest, EachOptionAndEachCopyKeepsItsOwnValue)
{
    Options options;
    options.Set("GENE_ARTCL", "the");
    // The copy is taken while the value is "the", so it must keep that when the original moves on
    // to "none".
    Options copy = options;
    options.Set("GENE_ARTCL", "none");
    copy.Set("TRAN_CST", "let");
    EXPECT_EQ(options.Effective("GENE_ARTCL"), "none");
    EXPECT_EQ(options.Effective("TRAN_CST"), "make");
    EXPECT_EQ(copy.Effective("GENE_ARTCL"), "the");
    EXPECT_EQ(copy.Effective("TRAN_CST"), "let");
    for (const DefaultCase& c : kDefaults) {
        // The two options changed above are skipped. The string_view makes this a comparison of
        // text, where two plain pointers would be compared by address.
        if (std::string_view(c.name) != "GENE_ARTCL" && std::string_view(c.name) != "TRAN_CST") {
            EXPECT_EQ(options.Effective(c.name), c.value) << c.name;
            EXPECT_EQ(copy.Effective(c.name), c.value) << c.name;
        }
    }
}

TEST(OptionsTest, NamesOutsideTheKnownOnesAreRefused)
{
    Options options;
    // The lower-case name shows that case counts, and "DICT_OTHER" that a familiar prefix is not
    // enough.
    for (const char* name : {"", "gene_artcl", "DICT_OTHER", "HTML"}) {
        SCOPED_TRACE(name);
        try {
            options.Set(name, "x");
            // FAIL returns from the test, so an accepted name ends it here. The catch is written
            // out because the error code is checked as well as the type.
            FAIL() << "accepted";
        } catch (const LibraryError& error) {
            EXPECT_EQ(error.Code(), kUnknownOption);
        }
        EXPECT_THROW(options.Get(name), LibraryError);
    }
}

TEST(OptionsTest, DictionaryListsSplitAtSlashesWithoutThePlaceholder)
{
    Options options;
    EXPECT_EQ(*options.Get("DICT_TM"), "<DO-NOT-USE>");
    EXPECT_TRUE(options.DictionaryNames("DICT_TM").empty());
    // The empty piece between the two slashes is dropped, so three names come back, in the order
    // given and with their case kept.
    options.Set("DICT_USER", "LEARN_/MYDICT//transac");
    EXPECT_EQ(options.DictionaryNames("DICT_USER"), (std::vector<std::string>{"LEARN_", "MYDICT", "transac"}));
    options.Set("DICT_TECH", "");
    EXPECT_TRUE(options.DictionaryNames("DICT_TECH").empty());
}

} // namespace
} // namespace jaenlib
