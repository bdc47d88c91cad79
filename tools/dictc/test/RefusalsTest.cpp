// What the format cannot hold, and sources that cannot be read, are refused with the
// source's file name and the line that asked for it.
#include "tools/dictc/test/WriterTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace dictc;
using enja::compiled::kLayout40;
using enja::compiled::kLayout50;
using enja::compiled::Layout;
using ::testing::HasSubstr;

std::string Repeat(const std::string& text, int count)
{
    std::string repeated;
    for (int i = 0; i < count; ++i)
        repeated += text;
    return repeated;
}

// One source that must fail: line is where the error has to point, and message is a part of its
// text, not the whole. The layout is held by pointer, so it must outlive the table.
struct Refusal {
    const char* name;
    std::string source;
    const Layout* layout;
    int line;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case.
// Without it the parameter would be shown as raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

const std::string kEntry = "entry \"w\"\n  finepos\n";

const Refusal kRefusals[] = {
    {"more FinePOSes than 5.0 holds", "id 1\nentry \"w\"\n" + Repeat("  finepos\n", 1024), &kLayout50, 2,
     "at most 1023 FinePOSes"},
    {"more FinePOSes than 4.0 holds", "entry \"w\"\n" + Repeat("  finepos\n", 255), &kLayout40, 1,
     "at most 254 FinePOSes"},
    {"more than 63 paraphrases", kEntry + Repeat("    paraphrase \"本\"\n", 64), &kLayout50, 2, "at most 63 paraphrases"},
    {"more than 255 items", kEntry + Repeat("    item 1 1\n", 256), &kLayout50, 2, "at most 255 items"},
    {"an inflection pattern above 511", kEntry + "    paraphrase \"本\"\n      pattern 512\n", &kLayout50, 4,
     "512 lies outside 0 to 511"},
    {"a source POS above 32767", kEntry + "    pos 32768\n", &kLayout50, 3, "outside 0 to 32767"},
    {"a FinePOS class above 7", kEntry + "    class 8\n", &kLayout50, 3, "outside 0 to 7"},
    {"a paraphrase class above 3", kEntry + "    paraphrase \"本\"\n      class 4\n", &kLayout50, 4, "outside 0 to 3"},
    {"a sub-POS text over 100 bytes", kEntry + "\n    subpos \"a\" \"" + std::string(101, 'x') + "\"\n", &kLayout50, 4,
     "at most 100 bytes"},
    {"a 4.0 sub-POS text over 48 bytes", kEntry + "    subpos \"" + std::string(49, 'x') + "\"\n", &kLayout40, 3,
     "at most 48 bytes"},
    {"a 4.0 block the short-layout test would misread",
     kEntry + "    subpos \"a\" \"x____\" \"" + std::string(30, 'y') + "\"\n", &kLayout40, 3, "short layout"},
    {"flag G in 4.0", kEntry + "    flags A G\n", &kLayout40, 3, "no flag G"},
    {"a dictionary attribute bit above 57 in 4.0", "attributes 3 58\n", &kLayout40, 1, "bits 0 to 57"},
    {"a paraphrase attribute bit above 57 in 4.0", kEntry + "    paraphrase \"本\"\n      attributes 58\n", &kLayout40, 4,
     "bits 0 to 57"},
    {"an attribute bit above 79", "attributes 80\n", &kLayout50, 1, "outside 0 to 79"},
    {"more than ten semantic codes",
     kEntry + "    paraphrase \"本\"\n      slot 1 codes 1 2 3 4 5 6 7 8 9 10 11\n", &kLayout50, 4, "at most ten codes"},
    {"a semantic name over 12 bytes", kEntry + "    paraphrase \"本\"\n      slot 2 names \"thirteen-char\"\n", &kLayout50,
     4, "at most 12 bytes"},
    {"a translation that does not inflect", kEntry + "    paraphrase \"yomx-\"\n      pattern 184\n", &kLayout50, 3,
     "does not inflect"},
    {"a CF leader that is not there", kEntry + "    cf nowhere\n", &kLayout50, 3, "no finepos is labelled nowhere"},
    {"a CF leader that is a member", "entry \"a\"\n  finepos a1\nentry \"b\"\n  finepos b1\n    cf a1\n"
                                     "entry \"c\"\n  finepos\n    cf b1\n",
     &kLayout50, 8, "itself a member"},
    {"a CF member with paraphrases", "entry \"a\"\n  finepos a1\n  finepos\n    cf a1\n    paraphrase \"本\"\n",
     &kLayout50, 4, "takes its paraphrases"},
    {"a label given twice", "entry \"a\"\n  finepos x\n  finepos x\n", &kLayout50, 3, "given twice"},
    {"a text without its closing quote", "entry \"a\n", &kLayout50, 1, "no closing quote"},
    {"a text Shift-JIS cannot hold", "entry \"\xC3\xA9t\xC3\xA9\"\n", &kLayout50, 1, "cannot be written in Shift-JIS"},
    {"an unknown statement", kEntry + "    colour 3\n", &kLayout50, 3, "no finepos statement"},
    {"a field before any finepos", "entry \"a\"\n  pos 3\n", &kLayout50, 2, "needs a finepos"},
    {"a number that is none", "id twelve\n", &kLayout50, 1, "is no number"},
};

class RefusalsTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusalsTest, NamesTheFileAndTheLine)
{
    const Refusal& refusal = GetParam();
    try {
        test::Compile(refusal.source, *refusal.layout);
        // FAIL records the failure and returns from the test, so it does not end up in the catch
        // below. An exception of another type is not caught here and fails the test as well.
        FAIL() << "compiled";
    } catch (const SourceError& error) {
        EXPECT_EQ(error.File(), "test.dict");
        EXPECT_EQ(error.Line(), refusal.line);
        // The position is checked twice, through the accessors and in the message, because the two
        // are built separately.
        EXPECT_THAT(error.what(), HasSubstr("test.dict:" + std::to_string(refusal.line) + ": "));
        EXPECT_THAT(error.what(), HasSubstr(refusal.message));
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, RefusalsTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so "flag G in 4.0" becomes "flag_G_in_4_0". Two case
                             // names that differ only in punctuation would clash.
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Texts at the end of the file push the third headword past what a 25-bit field reaches.
TEST(Refusals, AnOffsetBeyond32MiBNamesTheRecordThatNeedsIt)
{
    // 17 MiB, so one note stays below the 32 MiB limit and two together, at 34 MiB, pass it.
    const std::size_t noteBytes = 17u << 20;
    const std::string source = "entry \"a\"\n  finepos\n    paraphrase \"本\"\n      note \"" + std::string(noteBytes, 'x') +
                               "\"\nentry \"b\"\n  finepos\n    paraphrase \"本\"\n      note \"" +
                               std::string(noteBytes, 'y') + "\"\nentry \"c\"\n";
    try {
        test::Compile(source);
        FAIL() << "compiled";
    } catch (const SourceError& error) {
        EXPECT_EQ(error.Line(), 9);
        EXPECT_THAT(error.what(), HasSubstr("32 MiB"));
    }
}

TEST(Refusals, TheSameSourceCompilesWhereTheFormatHoldsIt)
{
    // Flag G and a sub-POS text of 60 bytes are refused by 4.0 only.
    const std::string source = kEntry + "    flags G\n    subpos \"" + std::string(60, 'x') + "\"\n";
    // The source is the same in both calls, so only the layout can make the difference. 60 bytes
    // lie under the 100 that 5.0 allows and over the 48 of 4.0.
    EXPECT_NO_THROW(test::Compile(source, kLayout50));
    EXPECT_THROW(test::Compile(source, kLayout40), SourceError);
}

} // namespace
