// The writer's files read back as their sources say: dumping a compiled fixture and
// compiling the dump gives the same bytes; the index and the grammatical-form words are in
// the dictionary collation; counts at the format's limits survive; and a file replaced on
// disk leaves an open dictionary reading the old one.
#include "tools/dictc/DictionaryDumper.h"
#include "tools/dictc/test/WriterTestSupport.h"

#include "engine/enja/dict/WordLists.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace dictc;
using enja::compiled::kLayout40;
using enja::compiled::kLayout50;
using enja::compiled::Layout;

// Takes the iterator by value, so the walk moves its own copy. The words come back in the order
// the lookup yields them, which is what the collation test compares.
std::vector<std::string> Headwords(enja::ForwardIterator<enja::Entry_EX> it)
{
    std::vector<std::string> words;
    for (; !it.AtEnd(); it.Advance())
        words.push_back(it.Current().GetHeadword());
    return words;
}

// Starts from a source, not a binary: the source is compiled, the result dumped, and the dump
// compiled again. Equal bytes show that the dump lost nothing the writer stores, and equal dumps
// show that a second pass changes nothing more.
TEST(RoundTrip, DumpsCompileToTheSameBytes)
{
    // Each fixture is compiled both times with the layout it is paired with, since the same source
    // under another layout need not give the same bytes.
    const struct {
        const char* source;
        const Layout* layout;
    } fixtures[] = {{"system.dict", &kLayout50}, {"system40.dict", &kLayout40}};
    for (const auto& fixture : fixtures) {
        const std::string bytes = test::Compile(test::FixtureSource(fixture.source), *fixture.layout);
        const std::string dump = DumpDictionary(test::Open(bytes));
        const std::string again = test::Compile(dump, *fixture.layout);
        EXPECT_EQ(again, bytes) << fixture.source;
        EXPECT_EQ(DumpDictionary(test::Open(again)), dump) << fixture.source;
    }
}

// The source is written just as the dumper prints it, with the same indentation, field order and
// label f1, because the comparison is on the whole text. A field added to the dump needs a line
// here too. "read" stays ahead of "peruse", so the dump follows the source order of the entries
// and not the index order.
TEST(RoundTrip, TheDumpShowsEveryField)
{
    const std::string source = "id 300\nattributes 3 70\nidiom 2 \"!\" -7\nform \"The\"\n"
                               "entry \"read\"\n"
                               "  finepos f1\n    pos 54\n    class 2\n    flags A B C D E F G\n    grade 3\n"
                               "    weight -5\n    subpos \"tr\" \"\" \"x\"\n    item 7 300\n"
                               "    paraphrase \"読m-\"\n      pattern 184\n      weight 9\n      class 3\n"
                               "      flags A\n      word 4000000000\n"
                               "      slot 2 flags 6 codes 5 -6 names \"abc\" \"def\"\n"
                               "      note \"(NP* :+wo:Acc)\"\n      attributes 1 79\n"
                               "entry \"peruse\"\n  finepos\n    cf f1\n";
    EXPECT_EQ(DumpDictionary(test::Open(test::Compile(source))), source);
}

// The byte comparisons of the other tests rest on this: two compilations of one source may not
// differ by anything that changes between runs, such as an address or a hash order.
TEST(RoundTrip, OutputIsTheSameEveryTime)
{
    const std::string source = test::FixtureSource("system.dict");
    EXPECT_EQ(test::Compile(source), test::Compile(source));
}

TEST(RoundTrip, TheIndexAndTheFormsFollowTheDictionaryCollation)
{
    // In byte order "Banana" and "Zebra" would come before "apple".
    const std::string source = "form \"Zebra\"\nform \"apple\"\nform \"Banana\"\n"
                               "entry \"cherry\"\nentry \"Banana\"\nentry \"apple\"\nentry \"Zebra\"\nentry \"banana\"\n";
    const enja::Dictionary_EX dictionary = test::Open(test::Compile(source));
    // An empty prefix matches every headword, so this reads the whole index. "Banana" and "banana"
    // stay two entries side by side, the capital first.
    EXPECT_EQ(Headwords(dictionary.LookupByPrefix("")),
              (std::vector<std::string>{"apple", "Banana", "banana", "cherry", "Zebra"}));
    // Lookup ignores case: no entry is written "BANANA" or "zebra", yet both are found.
    for (const char* word : {"apple", "BANANA", "banana", "cherry", "zebra"})
        EXPECT_FALSE(dictionary.LookupByText(word).AtEnd()) << word;
    for (const char* word : {"zebra", "Apple", "banana"})
        EXPECT_TRUE(dictionary.GetGrammaticalFormWordsInterface()->Contains(word)) << word;
}

// Each FinePOS gets its own index as its POS number, so a reader can tell from the last value
// whether the list was cut or shifted.
std::string EntryWithFinePOSes(int count)
{
    std::string source = "entry \"many\"\n";
    for (int i = 0; i < count; ++i)
        source += "  finepos\n    pos " + std::to_string(i) + "\n";
    return source;
}

TEST(RoundTrip, FinePOSCountsUpToTheFormatsLimitsSurvive)
{
    // 127 and 128 lie on the two sides of what a signed byte holds, so a count read with the wrong
    // sign fails at 128. 254 and 1023 are the largest counts tried for the two layouts.
    const struct {
        int count;
        const Layout* layout;
    } cases[] = {{127, &kLayout40}, {128, &kLayout40}, {254, &kLayout40},
                 {127, &kLayout50}, {128, &kLayout50}, {1023, &kLayout50}};
    for (const auto& c : cases) {
        const enja::Dictionary_EX dictionary = test::Open(test::Compile(EntryWithFinePOSes(c.count), *c.layout));
        int count = 0;
        WORD last = 0;
        for (auto it = dictionary.Begin().Current().GetFinePOSes(); !it.AtEnd(); it.Advance(), ++count)
            last = it.Current().GetSourcePOS();
        EXPECT_EQ(count, c.count) << c.layout->version;
        // The numbering starts at 0, so 1023 FinePOSes must end with 1022.
        EXPECT_EQ(last, c.count - 1) << c.layout->version;
    }
}

// The first dictionary is opened before the second write to the same path and read after it. It
// must still give "old" alone, while a fresh open of the path gives the two new entries.
TEST(RoundTrip, ReplacingTheFileLeavesAnOpenDictionaryReadingTheOldOne)
{
    TempFolder folder;
    const auto path = folder / "system.SDEJ";
    WriteDictionaryFile(ParseSource("entry \"old\"\n", "old.dict"), kLayout50, path);
    const enja::Dictionary_EX before = enja::OpenCompiledDictionaryFile(path);
    WriteDictionaryFile(ParseSource("entry \"new\"\nentry \"newer\"\n", "new.dict"), kLayout50, path);
    EXPECT_EQ(Headwords(before.LookupByPrefix("")), std::vector<std::string>{"old"});
    EXPECT_EQ(Headwords(enja::OpenCompiledDictionaryFile(path).LookupByPrefix("")),
              (std::vector<std::string>{"new", "newer"}));
}

} // namespace
