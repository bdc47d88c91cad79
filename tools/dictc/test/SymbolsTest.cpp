// Dictionary sources that name categories, Japanese categories, domains and semantic
// categories through the grammar's symbol map, and the names and sub-POS texts the map
// refuses, each with the file and line.
#include "tools/dictc/test/WriterTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace dictc;
using ::testing::HasSubstr;

// Loaded on the first call and kept until the program ends, so the map is read once and the
// pointer handed to ParseSource stays valid.
const GrammarSymbols& Symbols()
{
    static const GrammarSymbols symbols = GrammarSymbols::Load(DICTC_GRAMMAR_SYMBOLS);
    return symbols;
}

// Differs from test::Compile by passing the symbol map, which is what lets a source use names. The
// file name given here is the one the refusal tests expect in the error.
std::string CompileNamed(std::string_view source)
{
    return CompileDictionary(ParseSource(source, "test.dict", &Symbols()), enja::compiled::kLayout50);
}

TEST(GrammarSymbols, NameTheGrammarsCodes)
{
    EXPECT_EQ(Symbols().Category("VI01"), 51);
    EXPECT_EQ(Symbols().Category("NALLCAPWORD"), 1383);
    EXPECT_EQ(Symbols().JapaneseCategory("Vsu"), 194);
    EXPECT_EQ(Symbols().SemanticCategory("human"), 198);
    EXPECT_EQ(Symbols().Domain("co_occurrence8"), 79);
    // An unknown name gives an empty optional and no exception; the caller decides what to report.
    EXPECT_EQ(Symbols().Category("NoSuchCategory"), std::nullopt);
}

// An empty result means the text is accepted, otherwise it is the message. The second argument
// counts the sub-POS texts from 0, and each category has its own type for each of them: for VT03,
// text 0 takes XVP letters, text 1 a free feature, and text 2 nothing but an empty text.
TEST(GrammarSymbols, CheckSubPOSTextsAgainstTheSlotTypes)
{
    const int verb = *Symbols().Category("VT03");
    EXPECT_EQ(Symbols().CheckSubPOSText(verb, 0, "P1I0__0000"), "");
    // A text may be shorter than its type: four characters pass where the line above has ten.
    EXPECT_EQ(Symbols().CheckSubPOSText(verb, 0, "P1??"), "");
    EXPECT_EQ(Symbols().CheckSubPOSText(verb, 1, "about"), "");
    EXPECT_EQ(Symbols().CheckSubPOSText(verb, 2, ""), "");
    EXPECT_THAT(Symbols().CheckSubPOSText(verb, 0, "X1"), HasSubstr("\"X\" is no letter of XVP field 0 (agr)"));
    EXPECT_THAT(Symbols().CheckSubPOSText(verb, 0, "about"), HasSubstr("a free feature where XVP is expected"));
    EXPECT_THAT(Symbols().CheckSubPOSText(verb, 1, "P1"), HasSubstr("a free feature begins with a lower-case"));
    EXPECT_THAT(Symbols().CheckSubPOSText(verb, 2, "up"), HasSubstr("no feature type for it"));
    // "1S0000" has six characters, one more than the type of ART's first text allows.
    EXPECT_THAT(Symbols().CheckSubPOSText(*Symbols().Category("ART"), 0, "1S0000"), HasSubstr("longer than the 5"));
}

// The three refusals are a row with two fields where a category row has three, a code that is no
// number, and a file that does not exist.
TEST(GrammarSymbols, RefuseALineTheyCannotRead)
{
    EXPECT_THROW(GrammarSymbols::Parse("category\tN\t22\nsemantic\thuman\n", "x.sym"), std::runtime_error);
    EXPECT_THROW(GrammarSymbols::Parse("category\tN\ttwenty\n", "x.sym"), std::runtime_error);
    EXPECT_THROW(GrammarSymbols::Load("/nonexistent/grammar.sym"), std::runtime_error);
}

// Both sources must give identical bytes, so a name leaves no trace in the compiled file. VI01
// stands for 51, technical for 1 and VCr for 186. The sets line becomes the whole slot line: human
// gives 198, and the minus before place gives the negative code -325.
TEST(NamedSource, CompilesToTheBytesOfItsNumberedTwin)
{
    const std::string named = "id 7\n"
                              "entry \"run\"\n"
                              "  finepos\n"
                              "    pos VI01\n"
                              "    subpos \"P1I0__0000\"\n"
                              "    item technical 100\n"
                              "    paraphrase \"走r-\"\n"
                              "      pattern VCr\n"
                              "      sets \"N human -place\"\n";
    const std::string numbered = "id 7\n"
                                 "entry \"run\"\n"
                                 "  finepos\n"
                                 "    pos 51\n"
                                 "    subpos \"P1I0__0000\"\n"
                                 "    item 1 100\n"
                                 "    paraphrase \"走r-\"\n"
                                 "      pattern 186\n"
                                 "      slot 1 flags 3 codes 198 -325\n";
    EXPECT_EQ(CompileNamed(named), test::Compile(numbered));
    // Numbers stay accepted with a symbol map.
    EXPECT_EQ(CompileNamed(numbered), test::Compile(numbered));
}

// One source that must be refused, with the line the error must carry, counted from 1, and a part
// of its message.
struct NamedRefusal {
    const char* name;
    std::string source;
    int line;
    const char* message;
};

// GoogleTest finds this by its name and argument types and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const NamedRefusal& refusal, std::ostream* out) { *out << refusal.name; }

const std::string kFinePOS = "entry \"w\"\n  finepos\n";

const NamedRefusal kNamedRefusals[] = {
    {"an unknown category", kFinePOS + "    pos VI99\n", 3, "unknown category \"VI99\""},
    {"an unknown Japanese category", kFinePOS + "    paraphrase \"本\"\n      pattern Nope\n", 4,
     "unknown Japanese category \"Nope\""},
    {"an unknown domain", kFinePOS + "    item astrology 5\n", 3, "unknown domain \"astrology\""},
    {"an unknown semantic category", kFinePOS + "    paraphrase \"本\"\n      sets \"N humane\"\n", 4,
     "unknown semantic category \"humane\""},
    {"an excluded unknown semantic category", kFinePOS + "    paraphrase \"本\"\n      sets \"N -ghost\"\n", 4,
     "unknown semantic category \"ghost\""},
    {"a letter its field refuses", kFinePOS + "    subpos \"P1Q0\"\n    pos VI01\n", 3,
     "\"Q\" is no letter of XVP field 2"},
    {"a text its category has no type for", kFinePOS + "    pos ADV\n    subpos \"1111\" \"1\"\n", 4,
     "sub-POS text 2"},
};

class NamedRefusalsTest : public ::testing::TestWithParam<NamedRefusal> {};

TEST_P(NamedRefusalsTest, NamesTheFileAndTheLine)
{
    const NamedRefusal& refusal = GetParam();
    // FAIL ends the test when the source compiles. An exception of another type is not caught here
    // and fails the test as well.
    try {
        CompileNamed(refusal.source);
        FAIL() << "compiled";
    } catch (const SourceError& error) {
        EXPECT_EQ(error.File(), "test.dict");
        EXPECT_EQ(error.Line(), refusal.line);
        EXPECT_THAT(error.what(), HasSubstr(refusal.message));
    }
}

INSTANTIATE_TEST_SUITE_P(Symbols, NamedRefusalsTest, ::testing::ValuesIn(kNamedRefusals),
                         [](const ::testing::TestParamInfo<NamedRefusal>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, so "an unknown category" becomes
                             // an_unknown_category. The results must stay distinct. The cast is
                             // needed because isalnum is undefined for negative char values.
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// The same category name and the same sub-POS text meet the opposite fate with the map: VI01
// compiles and "P1Q0" is refused.
TEST(NamedSource, NamesNeedTheSymbolMap)
{
    EXPECT_THROW(test::Compile(kFinePOS + "    pos VI01\n"), SourceError);
    // Without the map the sub-POS texts are not checked.
    EXPECT_NO_THROW(test::Compile(kFinePOS + "    subpos \"P1Q0\"\n"));
}

} // namespace
