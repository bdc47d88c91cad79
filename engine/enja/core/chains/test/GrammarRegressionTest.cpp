// English into Japanese through the plain chain as the engine starts it: the compiled
// grammar's tables installed by the core's start-up call. Each of the grammar's sentence
// tables (the regression table and one table for each part of the grammar) gives
// sentences, their output styles and their Japanese, and has its own dictionary (compiled
// through the grammar's symbol map) as the run's one dictionary. A line may also name
// nodes that the sentence's transferred tree must hold, each with its children.
#include "engine/enja/core/TranslationCore.h"
#include "engine/enja/core/chains/XQEJBTranslator.h"
#include "engine/enja/core/chains/test/MarkedTexts.h"
#include "engine/enja/core/chains/test/TestSinks.h"
#include "engine/enja/core/test/CoreSentence.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/front/EnglishSentenceEndFinder.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/framework/test/TestSources.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace enja {
namespace {

using framework::testing::TextSource;
using testing::FakePreferences;
using testing::FancySink;
using testing::Written;

// The run settings' politeness of each style name of the table.
const std::map<std::string, std::int32_t> kStyles = {{"Da", 0}, {"Desu", 1}, {"Dearu", 2}};

struct RegressionLine {
    int line = 0;
    std::string english;
    std::string style;
    std::string japanese;
    std::string tree;  // nodes of the transferred tree, "LABEL(CHILD ...)" each, ";" between
};

// A long sentence for the bounds tests: head, then piece `times` times, then tail.
std::u16string Repeated(std::u16string_view head, std::u16string_view piece, int times, std::u16string_view tail)
{
    std::u16string text(head);
    for (int i = 0; i < times; ++i)
        text += piece;
    text += tail;
    return text;
}

// The names of the grammar's tables, from the comma list the build gives.
std::vector<std::string> TableNames()
{
    std::vector<std::string> names;
    std::string list = GRAMMAR_TABLES;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        names.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

std::string TablePath(const std::string& table) { return std::string(GRAMMAR_TESTS_SOURCE) + "/" + table + ".tsv"; }

std::string DictionaryPath(const std::string& table)
{
    return std::string(GRAMMAR_TESTS_BINARY) + "/" + table + ".SDEJ";
}

// The table's lines after its comments and its heading, each split at its tabs: English,
// style, Japanese and, when a fourth column follows, the nodes of the tree.
std::vector<RegressionLine> ReadRegressionTable(const std::string& path)
{
    std::vector<RegressionLine> lines;
    std::ifstream file(path, std::ios::binary);
    bool heading = true;
    int number = 0;
    for (std::string text; std::getline(file, text);) {
        ++number;
        if (text.empty() || text[0] == '#')
            continue;
        if (heading) {
            heading = false;
            continue;
        }
        RegressionLine line;
        line.line = number;
        const std::size_t first = text.find('\t');
        const std::size_t second = text.find('\t', first + 1);
        if (first != std::string::npos && second != std::string::npos) {
            line.english = text.substr(0, first);
            line.style = text.substr(first + 1, second - first - 1);
            const std::size_t third = text.find('\t', second + 1);
            line.japanese = text.substr(second + 1, third - second - 1);
            if (third != std::string::npos)
                line.tree = text.substr(third + 1);
        }
        lines.push_back(line);
    }
    return lines;
}

class GrammarChain : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeTranslationCore(BuiltInGrammarTables()); }

    struct Run {
        std::vector<Written> written;
        UndefinedWordMap undefined;
    };

    using AuxiliaryVerbs = std::array<std::int32_t, framework::RunSettings::kAuxiliaryVerbCount>;

    static Run Translate(const std::u16string& text, std::int32_t politeness = 0,
                         const std::string& table = "regression", const AuxiliaryVerbs& auxiliaryVerbs = {})
    {
        return TranslateWith(DictionaryPath(table), text, politeness, auxiliaryVerbs);
    }

    static Run TranslateWith(const std::string& dictionaryPath, const std::u16string& text, std::int32_t politeness,
                             const AuxiliaryVerbs& auxiliaryVerbs = {})
    {
        framework::RunSettings settings;
        settings.dictionaries = MakeRunDictionaries({OpenCompiledDictionaryFile(dictionaryPath)});
        settings.politeness = politeness;
        settings.auxiliaryVerbs = auxiliaryVerbs;
        FakePreferences preferences;
        auto source = TextSource::Create(std::vector<std::u16string>{text});
        auto sink = FancySink::Create();
        XQEJBTranslator chain(preferences, source.Get(), static_cast<IFancyTranslationSink*>(sink.Get()), nullptr,
                              settings);
        chain.ApplySettingsAndRun();
        return {sink->written, chain.UndefinedWords()};
    }

    // Each sentence, through the system dictionary, gives one non-empty text without a run
    // of ASCII letters: Japanese, whole or in fragments.
    static void ExpectJapaneseForEach(std::span<const std::u16string> sentences);

    // The auxiliary-verb choices' positions in the block.
    enum : std::size_t { Can = 0, Canbe, Cannot, Cannotbe, Could, Couldbe, Couldnot, Couldnotbe, May, Maybe, Maynot,
                         Maynotbe, Might, Mightbe, Mightnot, Mightnotbe, Must, Mustbe, Mustnot, Mustnotbe, Will, Would,
                         Shall, Shallnot, Should, Shouldbe, Shouldnot, Shouldnotbe };

    struct ChoiceCase {
        const char16_t* english;
        std::size_t choice;
        std::int32_t value;
        std::int32_t politeness;
        const char16_t* japanese;
    };

    // Each case through the modals table's dictionary with one auxiliary-verb choice set.
    static void ExpectChoicesGive(const std::vector<ChoiceCase>& cases)
    {
        for (const ChoiceCase& c : cases) {
            AuxiliaryVerbs choices{};
            choices[c.choice] = c.value;
            const Run run = Translate(c.english, c.politeness, "modals", choices);
            ASSERT_EQ(run.written.size(), 1u);
            EXPECT_EQ(run.written[0].output, c.japanese)
                << text::ToUtf8(c.english) << " " << c.choice << "=" << c.value << " (" << c.politeness << ")";
        }
    }

    struct SystemCase {
        const char16_t* english;
        std::int32_t politeness;
        const char16_t* japanese;
    };

    // Each case through the plain chain with the system dictionary the build made.
    static void ExpectSystemDictionaryGives(const std::vector<SystemCase>& cases)
    {
        for (const SystemCase& c : cases) {
            const Run run = TranslateWith(LEXICON_DICTIONARY, c.english, c.politeness);
            ASSERT_EQ(run.written.size(), 1u) << text::ToUtf8(c.english);
            const std::u16string& japanese = run.written[0].output;
            EXPECT_EQ(japanese, c.japanese) << text::ToUtf8(c.english) << " (" << c.politeness << ")";
        }
    }
};

// A node as "LABEL(CHILD ...)": its category name and those of its children ("_" for a
// node without one).
std::string Shape(const ParseNode& node)
{
    const auto name = [](const ParseNode& n) {
        const char* text = n.kind != 0 ? GrammarTables().CategoryName(n.kind) : nullptr;
        return std::string(text ? text : "_");
    };
    std::string shape = name(node) + "(";
    for (const ParseNode* child = node.FirstChild(); child; child = child->Next())
        shape += (child == node.FirstChild() ? "" : " ") + name(*child);
    return shape + ")";
}

// The shapes of a tree's nodes, in preorder.
void CollectShapes(const ParseNode* node, std::vector<std::string>& shapes)
{
    for (; node; node = node->Next()) {
        shapes.push_back(Shape(*node));
        CollectShapes(node->FirstChild(), shapes);
    }
}

// The shapes that a table line names, split at its ";".
std::vector<std::string> NamedShapes(const std::string& column)
{
    std::vector<std::string> shapes;
    for (std::size_t start = 0; start < column.size();) {
        const std::size_t end = std::min(column.find(';', start), column.size());
        std::string shape = column.substr(start, end - start);
        shape.erase(0, shape.find_first_not_of(' '));
        shape.erase(shape.find_last_not_of(' ') + 1);
        shapes.push_back(shape);
        start = end + 1;
    }
    return shapes;
}

// The shapes of the sentence's tree after the transfer stages, through the core with the
// table's dictionary.
std::vector<std::string> TransferredShapes(const std::string& table, const std::u16string& english)
{
    const Dictionary_EX dictionary = MakeCompositeDictionary({OpenCompiledDictionaryFile(DictionaryPath(table))});
    test::CoreSentence sentence(dictionary, english);
    std::vector<std::string> shapes;
    if (!sentence.Parsed())
        return shapes;
    const ParseTree tree = sentence.Transfer();
    CollectShapes(tree.get(), shapes);
    return shapes;
}

class GrammarRegression : public GrammarChain, public ::testing::WithParamInterface<std::string> {};

// The texts of a sentence's alignment records: source word and Japanese word, by their
// UTF-16 extents in the two texts.
std::vector<std::pair<std::u16string, std::u16string>> Aligned(const std::u16string& source, const Written& written)
{
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
    for (const client::DictSourceEntry& entry : written.entries) {
        std::u16string english;
        std::u16string japanese;
        for (const client::TextRange& range : entry.SourceRanges())
            english += source.substr(range.start, range.length);
        for (const client::TextRange& range : entry.TargetRanges())
            japanese += written.output.substr(range.start, range.length);
        pairs.emplace_back(english, japanese);
    }
    return pairs;
}

TEST_P(GrammarRegression, EveryLineOfTheTableGivesItsJapanese)
{
    const std::vector<RegressionLine> lines = ReadRegressionTable(TablePath(GetParam()));
    ASSERT_FALSE(lines.empty()) << "no lines in " << TablePath(GetParam());
    for (const RegressionLine& line : lines) {
        const auto style = kStyles.find(line.style);
        ASSERT_NE(style, kStyles.end()) << "line " << line.line << ": no style \"" << line.style << "\"";
        ASSERT_FALSE(line.english.empty() || line.japanese.empty()) << "line " << line.line << " is incomplete";
        const std::u16string english = text::FromUtf8(line.english);
        const Run run = Translate(english, style->second, GetParam());
        ASSERT_EQ(run.written.size(), 1u) << "line " << line.line << ": " << line.english;
        EXPECT_EQ(text::ToUtf8(run.written[0].output), line.japanese)
            << "line " << line.line << ": " << line.english << " (" << line.style << ")";
        EXPECT_EQ(run.written[0].consumed, static_cast<std::int32_t>(english.size())) << line.english;
        if (line.tree.empty())
            continue;
        const std::vector<std::string> shapes = TransferredShapes(GetParam(), english);
        std::string all = shapes.empty() ? " nothing: the sentence was not analysed" : "";
        for (const std::string& shape : shapes)
            all += " " + shape;
        for (const std::string& shape : NamedShapes(line.tree))
            EXPECT_NE(std::find(shapes.begin(), shapes.end(), shape), shapes.end())
                << "line " << line.line << ": " << line.english << " has no " << shape << " among" << all;
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, GrammarRegression, ::testing::ValuesIn(TableNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST_F(GrammarChain, EachTranslatedWordHasItsAlignmentRecord)
{
    const std::u16string source = u"The boy reads a book.";
    const Run run = Translate(source);
    ASSERT_EQ(run.written.size(), 1u);
    const std::vector<std::pair<std::u16string, std::u16string>> expected = {
        {u"boy", u"少年"}, {u"book", u"本"}, {u"reads", u"読む"}, {u".", u"。"}};
    EXPECT_EQ(Aligned(source, run.written[0]), expected);
    // The particles and the emptied article translate no word of their own.
    EXPECT_EQ(run.written[0].entries.size(), expected.size());
}

TEST_F(GrammarChain, AModalFollowsTheAuxiliaryVerbChoice)
{
    ExpectChoicesGive({
        {u"The boy can read the book.", Can, 0, 0, u"少年は本が読める。"},
        {u"The boy can read the book.", Can, 1, 0, u"少年は本を読むことができる。"},
        {u"The boy can read the book.", Can, 1, 1, u"少年は本を読むことができます。"},
        {u"The boy cannot read the book.", Cannot, 1, 0, u"少年は本を読むことができない。"},
        {u"The boy cannot eat an apple.", Cannot, 1, 1, u"少年はりんごを食べることができません。"},
        {u"The boy could read the book.", Could, 1, 0, u"少年は本を読むことができた。"},
        {u"The boy could study.", Could, 1, 1, u"少年は勉強することができました。"},
        {u"The boy couldn't read the book.", Couldnot, 1, 0, u"少年は本を読むことができなかった。"},
        {u"The boy couldn't eat an apple.", Couldnot, 1, 1, u"少年はりんごを食べることができませんでした。"},
        {u"The boy can read the book.", Can, 2, 0, u"少年は本を読むかもしれない。"},
        {u"The boy can read the book.", Can, 3, 0, u"少年は本を読むことがある。"},
        {u"The boy can read the book.", Can, 3, 1, u"少年は本を読むことがあります。"},
        {u"The boy cannot read the book.", Cannot, 2, 0, u"少年は本を読むことはありえない。"},
        {u"The boy could read the book.", Could, 2, 0, u"少年は本を読んだかもしれない。"},
        {u"The boy could read the book.", Could, 3, 0, u"少年は本を読むことがあった。"},
        {u"The boy could read the book.", Could, 4, 1, u"少年は本を読むことができるでしょう。"},
        {u"The boy could read the book.", Could, 6, 0, u"少年は本を読むことがありえる。"},
        {u"The boy couldn't read the book.", Couldnot, 3, 0, u"少年は本が読めない。"},
        {u"The boy may read the book.", May, 1, 0, u"少年は本を読むことができる。"},
        {u"The boy may read the book.", May, 2, 0, u"少年は本を読んでもよい。"},
        {u"The boy may eat an apple.", May, 2, 1, u"少年はりんごを食べてもよいです。"},
        {u"The boy may read the book.", May, 4, 0, u"少年は本を読むべきだ。"},
        {u"The boy may read the book.", May, 5, 0, u"少年は本を読む場合がある。"},
        {u"The boy may study.", May, 6, 1, u"少年は勉強することがあります。"},
        {u"The boy may not read the book.", Maynot, 3, 0, u"少年は本を読まなくてもよい。"},
        {u"The boy may not read the book.", Maynot, 3, 1, u"少年は本を読まなくてもよいです。"},
        {u"The boy may not read the book.", Maynot, 5, 0, u"少年は本を読んではいけない。"},
        {u"The boy may not read the book.", Maynot, 6, 1, u"少年は本を読まない場合があります。"},
        {u"The boy may not read the book.", May, 2, 0, u"少年は本を読まないかもしれない。"},
        {u"The boy might not read the book.", Mightnot, 2, 0, u"少年は本を読まないでもよい。"},
        {u"The boy might not read the book.", Mightnot, 3, 1, u"少年は本を読まないかもしれませんでした。"},
        {u"The boy might read the book.", Might, 2, 0, u"少年は本を読んでもよい。"},
        {u"The boy might read the book.", Might, 3, 0, u"少年は本を読んだかもしれない。"},
        {u"The boy might eat an apple.", Might, 3, 1, u"少年はりんごを食べたかもしれません。"},
        {u"The boy might eat an apple.", Might, 4, 0, u"少年はりんごを食べてもよかった。"},
        {u"The boy must read the book.", Must, 2, 0, u"少年は本を読まなければいけない。"},
        {u"The boy must read the book.", Must, 3, 0, u"少年は本を読むに違いない。"},
        {u"The boy must read the book.", Must, 4, 0, u"少年は本を読む必要がある。"},
        {u"The boy mustn't read the book.", Mustnot, 1, 0, u"少年は本を読んではならない。"},
        {u"The boy must not eat an apple.", Mustnot, 1, 1, u"少年はりんごを食べてはなりません。"},
        {u"The boy mustn't read the book.", Mustnot, 2, 0, u"少年は本を読んではいけない。"},
        {u"The boy mustn't read the book.", Mustnot, 3, 0, u"少年は本を読まないでください。"},
        {u"The boy will read the book.", Will, 0, 0, u"少年は本を読む。"},
        {u"The boy will read the book.", Will, 1, 0, u"少年は本を読むであろう。"},
        {u"The boy will read the book.", Will, 2, 0, u"少年は本を読むだろう。"},
        {u"The boy will read the book.", Will, 2, 1, u"少年は本を読むでしょう。"},
        {u"The boy would read the book.", Would, 1, 0, u"少年は本を読むであろう。"},
        {u"The boy shall read the book.", Shall, 3, 0, u"少年は本を読むべきだ。"},
        {u"The boy should read the book.", Should, 1, 0, u"少年は本を読むべきだ。"},
        {u"The boy should eat an apple.", Should, 1, 1, u"少年はりんごを食べるべきです。"},
        {u"The boy should study.", Should, 1, 2, u"少年は勉強するべきである。"},
        {u"The boy should read the book.", Should, 2, 0, u"少年は本を読むはずだ。"},
        {u"The boy should read the book.", Should, 3, 1, u"少年は本を読む必要があります。"},
        {u"The boy should not read the book.", Shouldnot, 3, 0, u"少年は本を読むはずがない。"},
        {u"The boy should not read the book.", Shouldnot, 3, 1, u"少年は本を読むはずがありません。"},
        {u"The boy should not read the book.", Shouldnot, 4, 0, u"少年は本を読まないでください。"},
        {u"The boy shall not read the book.", Shallnot, 1, 0, u"少年は本を読まないであろう。"},
        // A choice for another modal leaves this one automatic.
        {u"The boy must read the book.", Can, 2, 0, u"少年は本を読まなければならない。"},
        {u"The boy may read the book.", Might, 2, 0, u"少年は本を読むかもしれない。"},
        // The choices of a modal before a verb leave the modal with "be" as it is.
        {u"The boy must be a student.", Must, 2, 0, u"少年は学生に違いない。"},
        {u"The book may be new.", May, 2, 0, u"本は新しいかもしれない。"},
    });
}

TEST_F(GrammarChain, AModalWithBeFollowsTheChoiceOfItsBeForm)
{
    ExpectChoicesGive({
        {u"The boy can be a student.", Canbe, 2, 0, u"少年は学生であることができる。"},
        {u"The book can be new.", Canbe, 3, 1, u"本は新しいかもしれません。"},
        {u"The boy cannot be a student.", Cannotbe, 3, 0, u"少年は学生でありえない。"},
        {u"The boy could be a student.", Couldbe, 3, 0, u"少年は学生だったかもしれない。"},
        {u"The book could be new.", Couldbe, 3, 1, u"本は新しかったかもしれません。"},
        {u"The boy could be a student.", Couldbe, 1, 1, u"少年は学生でありえました。"},
        {u"The boy couldn't be a student.", Couldnotbe, 1, 1, u"少年は学生のはずがありませんでした。"},
        {u"The boy may be a student.", Maybe, 3, 0, u"少年は学生でもよい。"},
        {u"The book may be new.", Maybe, 3, 1, u"本は新しくてもよいです。"},
        {u"The boy may be a student.", Maybe, 4, 0, u"少年は学生の場合がある。"},
        {u"The book may be new.", Maybe, 5, 0, u"本は新しくあることがある。"},
        {u"The boy may not be a student.", Maynotbe, 3, 0, u"少年は学生でなくてもよい。"},
        {u"The book might be new.", Mightbe, 3, 0, u"本は新しかったかもしれない。"},
        {u"The boy might not be a student.", Mightnotbe, 6, 1, u"少年は学生でないことがあります。"},
        {u"The boy must be a student.", Mustbe, 2, 0, u"少年は学生でなければならない。"},
        {u"The book must be new.", Mustbe, 3, 1, u"本は新しくなければいけません。"},
        {u"The boy must not be a student.", Mustnotbe, 3, 0, u"少年は学生のはずがない。"},
        {u"The boy should be a student.", Shouldbe, 1, 1, u"少年は学生であるべきです。"},
        {u"The boy should not be a student.", Shouldnotbe, 2, 0, u"少年は学生であってはいけない。"},
        {u"The boy will be a student.", Will, 3, 0, u"少年は学生だ。"},
        {u"The boy will be a student.", Will, 1, 1, u"少年は学生でしょう。"},
        {u"The book will not be new.", Will, 3, 0, u"本は新しくない。"},
        {u"The boy will not be a student.", Will, 3, 1, u"少年は学生でありません。"},
        {u"The book will be new.", Will, 1, 0, u"本は新しいであろう。"},
        // The choice of a modal before a verb leaves the modal with "be" as it is, and the
        // choice of the "be" form leaves the modal before a verb.
        {u"The boy could be a student.", Could, 2, 0, u"少年は学生かもしれない。"},
        {u"The boy could read the book.", Couldbe, 3, 0, u"少年は本が読めた。"},
    });
}

// The runs of ASCII letters of a text.
std::vector<std::u16string> LetterRuns(std::u16string_view text)
{
    std::vector<std::u16string> runs;
    std::u16string run;
    for (char16_t c : text) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            run += c;
        } else if (!run.empty()) {
            runs.push_back(std::move(run));
            run.clear();
        }
    }
    if (!run.empty())
        runs.push_back(std::move(run));
    return runs;
}

void GrammarChain::ExpectJapaneseForEach(std::span<const std::u16string> sentences)
{
    for (const std::u16string& english : sentences) {
        SCOPED_TRACE(text::ToUtf8(english));
        const Run run = TranslateWith(LEXICON_DICTIONARY, english, 0);
        ASSERT_EQ(run.written.size(), 1u);
        EXPECT_FALSE(run.written[0].output.empty());
        EXPECT_TRUE(LetterRuns(run.written[0].output).empty()) << text::ToUtf8(run.written[0].output);
    }
}

// Sentences the grammar does not cover, over the system dictionary, which has every word
// and mark they use but the made-up ones (the grammar tables' own dictionaries lack the
// brackets and quotes, and a sentence of too many undefined words is written as it stands):
// every input sentence gives one sentence, and no English letters come out but those of the
// words the run reported undefined.
TEST_F(GrammarChain, BadInputStillGivesJapanese)
{
    // 119 words: the most the core analyses is 120
    const std::u16string longSentence = Repeated(u"", u"the boy reads ", 39, u"a book.");
    struct Case {
        std::u16string english;
        std::size_t sentences;
    };
    const Case cases[] = {
        {longSentence, 1},                                            // as many words as the core takes
        {u"((([[[\"\"\"book\"\"\"]]])))", 1},                       // runs of brackets and quotes
        {u"Qwxz zzyqv plorb.", 1},                                    // unknown words only
        {u"Book", 1},                                                 // one word
        {u"?!.", 1},                                                  // punctuation only
        {u"The the the boy boy reads reads.", 1},                     // ungrammatical
        {u"Reads the boy a book.", 1},                                // a fragment with a verb
        {u"The boy reads \"a book\". A boy reads (a book). Book?", 3}, // marks inside sentences
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.english));
        const Run run = TranslateWith(LEXICON_DICTIONARY, c.english, 0);
        EXPECT_EQ(run.written.size(), c.sentences);
        std::vector<std::u16string> undefined;
        for (const auto& [serial, word] : run.undefined)
            undefined.push_back(word);
        for (const Written& written : run.written) {
            EXPECT_FALSE(written.output.empty());
            for (const std::u16string& letters : LetterRuns(written.output))
                EXPECT_NE(std::find(undefined.begin(), undefined.end(), letters), undefined.end())
                    << text::ToUtf8(written.output);
        }
    }
}

// A sentence of dictionary words comes out with no English letters: every translation is
// conjugated and written in kana, whatever slot it ends in (an adjective no clause gives a
// tense, the cut negatives of have).
TEST_F(GrammarChain, SentencesOfKnownWordsGiveNoLetters)
{
    const std::u16string sentences[] = {
        u"Set the value to false.",         u"Turn it off or set it to false.", u"Leave the box open.",
        u"We haven't eaten.",               u"The train hasn't come yet.",       u"My brother hadn't seen the film.",
    };
    for (const std::u16string& english : sentences) {
        const Run run = TranslateWith(LEXICON_DICTIONARY, english, 0);
        ASSERT_EQ(run.written.size(), 1u) << text::ToUtf8(english);
        EXPECT_TRUE(run.undefined.empty()) << text::ToUtf8(english);
        EXPECT_TRUE(LetterRuns(run.written[0].output).empty())
            << text::ToUtf8(english) << " -> " << text::ToUtf8(run.written[0].output);
    }
}

// Zeros and unpaired surrogates are characters like any other to the chain: each is written
// where it stood, untranslated, and every sentence around it is translated as it is on its
// own (a sentence end before the mark is still found).
TEST_F(GrammarChain, ZerosAndUnpairedSurrogatesPassThroughAndTheTextAroundThemIsTranslated)
{
    const auto written = [](const std::u16string& text) {
        std::u16string output;
        for (const Written& sentence : TranslateWith(LEXICON_DICTIONARY, text, 0).written)
            output += sentence.output;
        return output;
    };
    for (const testing::MarkedText& marked : testing::MarkedTexts()) {
        SCOPED_TRACE(marked.name);
        testing::ExpectMarksInPlace(marked, written);
    }
}

// A sentence of more words than the core analyses (120) is written as it stands.
TEST_F(GrammarChain, ASentenceOfTooManyWordsIsWrittenAsItStands)
{
    const std::u16string english = Repeated(u"", u"the boy reads ", 40, u"a book.");
    const Run run = TranslateWith(LEXICON_DICTIONARY, english, 0);
    ASSERT_EQ(run.written.size(), 1u);
    EXPECT_EQ(run.written[0].output, english);
}

// The word limit counts words, not the commas between them: a labelled paragraph of 117
// words and 8 commas is translated.
TEST_F(GrammarChain, AParagraphUnderTheWordLimitIsTranslatedWhateverItsCommas)
{
    const std::u16string english =
        u"c) Deliver the printed manual in, or bound in, a sturdy paper binder (including a simple cardboard box), "
        u"together with a signed letter, valid for at least two months and valid for as long as you sell spare "
        u"copies or phone help for that binder model, to give anyone who holds the printed manual either (1) a copy "
        u"of the full index for all the chapters in the binder that is named in this letter, on a plain paper sheet "
        u"commonly used for office work, for a price no more than your fair cost of quickly making this copy of the "
        u"index, or (2) access to read the full index from a public library at no cost.";
    const Run run = TranslateWith(LEXICON_DICTIONARY, english, 0);
    ASSERT_EQ(run.written.size(), 1u);
    EXPECT_NE(run.written[0].output, english);
    EXPECT_TRUE(std::any_of(run.written[0].output.begin(), run.written[0].output.end(),
                            [](char16_t c) { return c >= 0x3041 && c <= 0x30FF; }))
        << text::ToUtf8(run.written[0].output);
}

TEST_F(GrammarChain, AnUnknownWordIsReported)
{
    const Run run = Translate(u"The boy reads a xyzzy.");
    ASSERT_EQ(run.undefined.size(), 1u);
    EXPECT_EQ(run.undefined.begin()->second, u"xyzzy");
    EXPECT_TRUE(Translate(u"A boy reads the book.").undefined.empty());
}

// Verbs whose irregular forms list a variant past (wrought, spelt, learnt, burnt) are read in
// their regular past as well, alone, with an object and as a phrasal verb, in both styles.
TEST_F(GrammarChain, TheSystemDictionaryReadsTheRegularPastBesideAVariantOne)
{
    ExpectSystemDictionaryGives({
        {u"He worked.", 0, u"彼は働いた。"},
        {u"They worked.", 1, u"彼らは働きました。"},
        {u"He worked it out.", 0, u"彼はそれを解決した。"},
        {u"She learned English.", 0, u"彼女は英語を学んだ。"},
        {u"He burned the letter.", 1, u"彼は手紙を燃やしました。"},
        {u"The girl spilled the milk.", 0, u"女の子は牛乳をこぼした。"},
        {u"They cursed.", 0, u"彼らは呪った。"},
        {u"He works.", 0, u"彼は働く。"},
        {u"He stopped.", 0, u"彼は止まった。"},
    });
}

// Clauses over the system dictionary the build made: its forms of "be" and "do" give the
// clause its tense (with "not" or "n't" its negation), and its pronouns agree with their verbs.
TEST_F(GrammarChain, TheSystemDictionaryGivesClausesTheirTenseNegationAndAgreement)
{
    ExpectSystemDictionaryGives({
        {u"The book was new.", 0, u"本は新しかった。"},
        {u"The book was new.", 1, u"本は新しかったです。"},
        {u"The book is new.", 0, u"本は新しい。"},
        {u"The book was not new.", 0, u"本は新しくなかった。"},
        {u"The boy was not happy.", 0, u"少年は嬉しくなかった。"},
        {u"They were new.", 0, u"彼らは新しかった。"},
        {u"I was happy.", 0, u"私は嬉しかった。"},
        {u"We are happy.", 0, u"私たちは嬉しい。"},
        {u"She is happy.", 0, u"彼女は嬉しい。"},
        {u"The book wasn't new.", 0, u"本は新しくなかった。"},
        {u"They weren't happy.", 0, u"彼らは嬉しくなかった。"},
        {u"She doesn't read.", 0, u"彼女は読まない。"},
        {u"She didn't read.", 0, u"彼女は読まなかった。"},
        {u"She didn't read.", 1, u"彼女は読みませんでした。"},
        {u"They don't read.", 0, u"彼らは読まない。"},
    });
}

// Wh-questions over the system dictionary: its question words, fronted, take their places in
// the inner clause — a place before "be" or the verb phrase, a reason, a manner, a time, a
// question determiner with its noun as the object — in both styles.
TEST_F(GrammarChain, TheSystemDictionaryGivesWhQuestionsTheirJapaneseOrder)
{
    ExpectSystemDictionaryGives({
        {u"Where is her book?", 0, u"彼女の本はどこにあるか？"},
        {u"Where is my dog?", 1, u"私の犬はどこにいますか？"},
        {u"Where was her dog?", 0, u"彼女の犬はどこにいたか？"},
        {u"Why did she go?", 1, u"彼女はなぜ行きましたか？"},
        {u"Why must she go?", 0, u"彼女はなぜ行かなければならないのか？"},
        {u"How does she go to school?", 0, u"彼女はどうやって学校に行くか？"},
        {u"When does she go to school?", 1, u"彼女はいつ学校に行きますか？"},
        {u"Which book does she read?", 0, u"彼女はどの本を読むか？"},
    });
}

// The case frames of frequent verbs in the system dictionary's hand rows, in real clauses:
// each frame gives its complement the particle of the Japanese verb and drops the English
// preposition.
TEST_F(GrammarChain, TheSystemDictionaryFramesGiveTheirComplementsTheirParticles)
{
    ExpectSystemDictionaryGives({
        // ni, no and wo for an object
        {u"She met her friend.", 0, u"彼女は友達に会った。"},
        {u"She looks after her child.", 0, u"彼女は子供の世話をする。"},
        {u"He answered my question.", 0, u"彼は私の質問に答えた。"},
        // the preposition dropped, its noun phrase marked by the verb's particle
        {u"He looked at my picture.", 0, u"彼は私の絵を見た。"},
        {u"He waited for his friend.", 1, u"彼は友達を待ちました。"},
        {u"We arrived at our station.", 0, u"私たちは駅に着いた。"},
        {u"He plays with my dog.", 0, u"彼は私の犬と遊ぶ。"},
        {u"They talked about my book.", 0, u"彼らは私の本について話した。"},
        {u"He looked like his father.", 0, u"彼は父に似ていた。"},
        // two complements: the object with wo, the preposition's noun phrase with ni
        {u"He put his book on my desk.", 0, u"彼は本を私の机に置いた。"},
        {u"She puts her key in my bag.", 0, u"彼女は鍵を私の袋に入れる。"},
        // the frames in a command
        {u"Put your book on my desk.", 0, u"あなたの本を私の机に置きなさい。"},
    });
}

// Commands with let's, negative modals and "there is no" or "there is not" over the system
// dictionary: its rows of let's, mustn't, won't, couldn't, no and not reach the grammar's
// shapes, in each style.
TEST_F(GrammarChain, TheSystemDictionaryGivesCohortativesNegativeModalsAndThereIsNo)
{
    ExpectSystemDictionaryGives({
        {u"Let's read my book.", 0, u"私の本を読もう。"},
        {u"Let us go to my house.", 1, u"私の家に行きましょう。"},
        {u"She mustn't read my book.", 0, u"彼女は私の本を読んではいけない。"},
        {u"She mustn't read my book.", 1, u"彼女は私の本を読んではいけません。"},
        {u"She won't read my book.", 0, u"彼女は私の本を読まないだろう。"},
        {u"She won't read my book.", 1, u"彼女は私の本を読まないでしょう。"},
        {u"She couldn't read my book.", 1, u"彼女は私の本が読めませんでした。"},
        {u"There is no water.", 0, u"水がない。"},
        {u"There was no water in my room.", 1, u"私の部屋に水がありませんでした。"},
        {u"There isn't any water.", 0, u"水がない。"},
        {u"There is not a book on the desk.", 0, u"机の上に本がない。"},
        {u"There wasn't a cat in my room.", 1, u"私の部屋に猫がいませんでした。"},
    });
}

// Everyday clauses over the system dictionary are analysed whole: its articles and
// determiners join their nouns, so that a clause with an object or a noun predicate is one
// clause and not a phrase (the object takes wo, the subject ha or ga); the shapes of "be"
// and possessive "have" beat the dictionary's plain verb readings; adverbs, clauses and
// infinitives as objects, and subordinate clauses find their places (a subordinate clause
// keeps its verb plain in the polite style and gives its subject ga).
TEST_F(GrammarChain, TheSystemDictionaryGivesEverydayClausesTheirShapes)
{
    ExpectSystemDictionaryGives({
        {u"He reads a book.", 0, u"彼は本を読む。"},
        {u"The boy didn't read the book.", 0, u"少年は本を読まなかった。"},
        {u"The boy read a book.", 1, u"少年は本を読みました。"},
        {u"A boy reads the book.", 0, u"少年が本を読む。"},
        {u"I am a student.", 0, u"私は学生だ。"},
        {u"The boy was a student.", 1, u"少年は学生でした。"},
        {u"She is not a student.", 0, u"彼女は学生ではない。"},
        {u"They drank some water.", 0, u"彼らはいくつかの水を飲んだ。"},
        {u"The book was very new.", 0, u"本はとても新しかった。"},
        {u"The boy often reads a book.", 0, u"少年はよく本を読む。"},
        {u"I have a book.", 0, u"私は本を持っている。"},
        {u"She had a book.", 0, u"彼女は本を持っていた。"},
        {u"I think that the book is new.", 0, u"私は本は新しいと思う。"},
        {u"I think he is a student.", 0, u"私は彼は学生だと思う。"},
        {u"I think he is a student.", 1, u"私は彼は学生だと思います。"},
        {u"I think the book was new.", 1, u"私は本は新しかったと思います。"},
        {u"I think she didn't read the book.", 1, u"私は彼女は本を読まなかったと思います。"},
        {u"I was happy because he read the book.", 0, u"彼が本を読んだので私は嬉しかった。"},
        {u"I was happy because he read the book.", 1, u"彼が本を読んだので私は嬉しかったです。"},
        {u"When I was a student, I read the book.", 0, u"私が学生だったとき、私は本を読んだ。"},
        {u"When I was a student, I read the book.", 1, u"私が学生だったとき、私は本を読みました。"},
        {u"He began to read the book.", 0, u"彼は本を読むことを始めた。"},
        {u"He began to read the book.", 1, u"彼は本を読むことを始めました。"},
        {u"She came here to read the book.", 0, u"彼女は本を読むためにここに来た。"},
    });
}

// A pronoun is read as a pronoun, not as the noun that the dictionary also gives its word
// (he as doushi, it as oni): the grammar prefers the pronoun's noun phrase.
TEST_F(GrammarChain, TheSystemDictionaryGivesPronounsTheirPronounReading)
{
    ExpectSystemDictionaryGives({
        {u"He can read the book.", 0, u"彼は本が読める。"},
        {u"It was a book.", 0, u"それは本だった。"},
        {u"He is a student.", 1, u"彼は学生です。"},
    });
}

// A time word or another adverb after an adjective predicate goes before the adjective, not
// into a noun phrase with it (忙しい今日だ), in each tense and style.
TEST_F(GrammarChain, TheSystemDictionaryPutsAnAdverbAfterAnAdjectiveBeforeIt)
{
    ExpectSystemDictionaryGives({
        {u"I am busy today.", 0, u"私は今日忙しい。"},
        {u"The room was cold yesterday.", 0, u"部屋は昨日寒かった。"},
        {u"He is happy now.", 1, u"彼は今嬉しいです。"},
        {u"We were busy yesterday.", 1, u"私たちは昨日忙しかったです。"},
    });
}

// A personal pronoun names a person, so "be" of place after it is iru, in each tense,
// style and polarity; a thing's place keeps aru.
TEST_F(GrammarChain, TheSystemDictionaryGivesPersonalPronounsTheBeOfPeople)
{
    ExpectSystemDictionaryGives({
        {u"I am in the kitchen.", 0, u"私は台所にいる。"},
        {u"We were in the room.", 1, u"私たちは部屋にいました。"},
        {u"She is not in the park.", 0, u"彼女は公園にいない。"},
        {u"They were in the park.", 0, u"彼らは公園にいた。"},
        {u"The book is in the room.", 0, u"本は部屋にある。"},
    });
}

// Over the built system dictionary, verbs with a to-infinitive take their Japanese forms and
// "please" before or after a command gives the polite request in every style.
TEST_F(GrammarChain, TheSystemDictionaryGivesInfinitivesAndPleaseTheirJapanese)
{
    ExpectSystemDictionaryGives({
        {u"She wants to read.", 0, u"彼女は読みたがっている。"},
        {u"I wanted to sleep.", 1, u"私は眠りたかったです。"},
        {u"She has to go.", 0, u"彼女は行かなければならない。"},
        {u"They tried to sleep.", 0, u"彼らは眠ろうとした。"},
        {u"We are going to read.", 0, u"私たちは読むつもりだ。"},
        {u"She likes to read.", 1, u"彼女は読むのが好きです。"},
        {u"I would like to sleep.", 0, u"私は眠りたい。"},
        {u"Please read.", 0, u"読んでください。"},
        {u"Please sleep.", 2, u"眠ってください。"},
        {u"Sleep, please.", 1, u"眠ってください。"},
        {u"Go, please.", 0, u"行ってください。"},
    });
}

// Over the built system dictionary, frequent everyday words take their everyday Japanese:
// no loanword or rare sense first, quantities and hours of the clock read as a whole, and
// a negative adverb negating its verb.
TEST_F(GrammarChain, TheSystemDictionaryGivesEverydayWordsTheirEverydayJapanese)
{
    ExpectSystemDictionaryGives({
        {u"I hurt my toe.", 0, u"私は足の指を傷つけた。"},
        {u"He hardly eats.", 0, u"彼はほとんど食べない。"},
        {u"We meet at three o'clock.", 0, u"私たちは三時に会う。"},
        {u"He gave me a present.", 0, u"彼はプレゼントをくれた。"},
        {u"She studies hard.", 0, u"彼女は一生懸命勉強する。"},
        {u"He has a lot of books.", 0, u"彼はたくさんの本を持っている。"},
        {u"He has many books.", 0, u"彼は多くの本を持っている。"},
        {u"I got a letter from my friend.", 0, u"私は友達から手紙をもらった。"},
        {u"Tom is my best friend.", 0, u"トムは私の最高の友達だ。"},
        {u"The old man lives alone.", 0, u"老人は一人で住んでいる。"},
        {u"We should go home.", 0, u"私たちは帰った方がいい。"},
        {u"This is my first visit to Japan.", 0, u"これは私の最初の訪日だ。"},
        {u"Take a picture.", 0, u"写真を撮りなさい。"},
    });
}

// Can, could and be able to over the system dictionary: the verb's potential, its object
// taking ga, in each verb class and in both styles, and the verbs whose potentials are
// words of their own.
TEST_F(GrammarChain, TheSystemDictionaryGivesCanTheVerbsPotential)
{
    ExpectSystemDictionaryGives({
        {u"I can swim.", 0, u"私は泳げる。"},
        {u"She can speak French.", 0, u"彼女はフランス語が話せる。"},
        {u"He can drive a car.", 1, u"彼は車が運転できます。"},
        {u"Can you come tomorrow?", 0, u"あなたは明日来られるか？"},
        {u"I could not sleep.", 1, u"私は眠れませんでした。"},
        {u"I can't see it.", 0, u"私はそれが見えない。"},
        {u"I can hear you.", 0, u"私はあなたが聞こえる。"},
        {u"I cannot do it.", 1, u"私はそれができません。"},
        {u"She was able to swim.", 0, u"彼女は泳げた。"},
    });
}

TEST_F(GrammarChain, TheSystemDictionaryGivesModalsWithBeAndMoreInfinitivesTheirJapanese)
{
    ExpectSystemDictionaryGives({
        {u"She can be a teacher.", 0, u"彼女は先生でありうる。"},
        {u"It cannot be true.", 1, u"それは本当のはずがありません。"},
        {u"It could be true.", 0, u"それは本当かもしれない。"},
        {u"He must not be a teacher.", 0, u"彼は先生であってはならない。"},
        {u"It will be cold.", 1, u"それは寒いでしょう。"},
        {u"She does not have to go.", 0, u"彼女は行かなくてもいい。"},
        {u"You don't have to read the book.", 1, u"あなたは本を読まなくてもいいです。"},
        {u"He need not go.", 0, u"彼は行かなくてもいい。"},
        {u"She does not need to go.", 0, u"彼女は行く必要がない。"},
        {u"I want you to read the book.", 0, u"私はあなたに本を読んでほしい。"},
        {u"She wants him to come.", 1, u"彼女は彼に来てほしいです。"},
        {u"I would like you to come.", 0, u"私はあなたに来てほしい。"},
        {u"I would like you to read the book.", 1, u"私はあなたに本を読んでほしいです。"},
        {u"He is able to swim.", 0, u"彼は泳げる。"},
        {u"She was able to read the book.", 1, u"彼女は本が読めました。"},
        {u"He was not able to swim.", 0, u"彼は泳げなかった。"},
        {u"I used to read books.", 0, u"私は本を読んだものだ。"},
        {u"I used to read books.", 1, u"私は本を読んだものです。"},
        {u"She went to the city in order to study.", 0, u"彼女は勉強するために都会に行った。"},
        {u"She went to the city in order to study.", 1, u"彼女は勉強するために都会に行きました。"},
    });
}

// Phrasal verbs over the system dictionary: a transitive one takes its particle before or
// after the object, which its frame marks; an intransitive one is a headword of its own;
// one with a particle and a preposition takes the preposition's noun phrase as its object.
TEST_F(GrammarChain, TheSystemDictionaryGivesPhrasalVerbsTheirJapanese)
{
    ExpectSystemDictionaryGives({
        {u"She gave up her plan.", 0, u"彼女は計画を諦めた。"},
        {u"He turned the radio off.", 1, u"彼はラジオを消しました。"},
        {u"I put on my coat.", 0, u"私はコートを着た。"},
        {u"She took off her shoes.", 1, u"彼女は靴を脱ぎました。"},
        {u"She picked up the pen.", 0, u"彼女はペンを拾った。"},
        {u"Turn off the radio.", 0, u"ラジオを消しなさい。"},
        {u"I am looking forward to the party.", 0, u"私はパーティーを楽しみにしている。"},
        {u"He gave up.", 0, u"彼は諦めた。"},
        {u"I got up early.", 0, u"私は早く起きた。"},
        {u"They went out.", 1, u"彼らは出かけました。"},
        {u"He came back.", 0, u"彼は戻った。"},
    });
}

// Adjectives the system dictionary writes with a verb's te-form and iru conjugate as that
// verb, in each tense, negated and in the polite style; "be" gives no Japanese of its own.
TEST_F(GrammarChain, TheSystemDictionaryConjugatesAdjectivesWrittenWithTeIru)
{
    ExpectSystemDictionaryGives({
        {u"I am hungry.", 0, u"私はお腹が空いている。"},
        {u"She was interested.", 0, u"彼女は興味を持っていた。"},
        {u"The shop is open.", 1, u"店は開いています。"},
        {u"You are wrong.", 1, u"あなたは間違っています。"},
        {u"The boy was not hungry.", 0, u"少年はお腹が空いていなかった。"},
        {u"He was asleep.", 1, u"彼は眠っていました。"},
        {u"The boy was not hungry.", 1, u"少年はお腹が空いていませんでした。"},
        {u"I am not hungry.", 1, u"私はお腹が空いていません。"},
        {u"When I was hungry, I read the book.", 1, u"私がお腹が空いていたとき、私は本を読みました。"},
    });
}

// An adjective with a preposition of its own gives the phrase's noun the particle of the
// Japanese adjective (ga, ni, wo, de) instead of the preposition's adverbial reading.
TEST_F(GrammarChain, TheSystemDictionaryGivesAnAdjectivesPhraseTheAdjectivesParticle)
{
    ExpectSystemDictionaryGives({
        {u"He was afraid of dogs.", 0, u"彼は犬が怖かった。"},
        {u"She is good at tennis.", 1, u"彼女はテニスが上手です。"},
        {u"I am interested in music.", 0, u"私は音楽に興味を持っている。"},
        {u"She is fond of cats.", 0, u"彼女は猫が好きだ。"},
        {u"He is proud of his son.", 1, u"彼は息子を誇りに思っています。"},
        {u"He is bad at math.", 0, u"彼は数学が下手だ。"},
        {u"She is aware of the problem.", 0, u"彼女は問題に気づいている。"},
        {u"I was not aware of the danger.", 1, u"私は危険に気づいていませんでした。"},
        {u"Were you tired of the work?", 0, u"あなたは仕事に飽きていたか？"},
        {u"He is ashamed of his mistake.", 0, u"彼は間違いを恥じている。"},
        {u"The children are excited about the trip.", 1, u"子供は旅行に興奮しています。"},
        {u"I am disappointed with the result.", 0, u"私は成果に失望している。"},
        {u"I am happy with my new car.", 0, u"私は新車に満足している。"},
        {u"He is familiar with the town.", 0, u"彼は町に詳しい。"},
    });
}

// The system dictionary gives the participles of transitive verbs their transitive reading,
// so "be" with a participle is the passive, with or without its agent.
TEST_F(GrammarChain, TheSystemDictionaryGivesParticiplesThePassive)
{
    ExpectSystemDictionaryGives({
        {u"The book was written by him.", 0, u"本は彼に書かれた。"},
        {u"The house was built by my father.", 1, u"家は私の父に建てられました。"},
        {u"My bag was stolen.", 0, u"私の袋は盗まれた。"},
        {u"The letter was sent yesterday.", 0, u"手紙は昨日送られた。"},
        // With nothing between the subject and the verb, the subject takes no object particle.
        {u"The door was opened.", 0, u"ドアは開けられた。"},
        {u"The car was washed.", 0, u"車は洗われた。"},
    });
}

// Over the built system dictionary, a question or an exclamation ends at its own mark: the
// mark's row is no idiom that would carry the sentence on past it, so nothing follows the
// Japanese mark.
TEST_F(GrammarChain, TheSystemDictionaryEndsASentenceAtItsQuestionOrExclamationMark)
{
    ExpectSystemDictionaryGives({
        {u"Is this your book?", 0, u"これはあなたの本か？"},
        {u"Where is the station?", 1, u"駅はどこにありますか？"},
        {u"He is a student!", 0, u"彼は学生だ！"},
        {u"She reads the book!", 1, u"彼女は本を読みます！"},
    });
}

// Over the built system dictionary, a time word or phrase after the verb phrase is a clause
// adverb before the verb phrase, object and all, and not a noun joined to the object; after
// a noun predicate it opens the clause.
TEST_F(GrammarChain, TheSystemDictionaryPutsATimeWordBeforeTheVerbPhrase)
{
    ExpectSystemDictionaryGives({
        {u"He reads a book today.", 0, u"彼は今日本を読む。"},
        {u"She will read the letter tomorrow.", 0, u"彼女は明日手紙を読む。"},
        {u"The girl studies English every day.", 1, u"女の子は毎日英語を勉強します。"},
        {u"She went to the station yesterday.", 0, u"彼女は昨日駅に行った。"},
        {u"We met the teacher this morning.", 1, u"私たちは今朝先生に会いました。"},
        {u"He was a student last year.", 0, u"去年彼は学生だった。"},
        {u"He is a teacher now.", 0, u"今彼は先生だ。"},
    });
}

// Over the built system dictionary, "too" closing a clause gives its subject "mo" and no
// word of its own, with a verb, an adjective or a noun predicate; so does "either" closing a
// negated clause.
TEST_F(GrammarChain, TheSystemDictionaryGivesTheSubjectOfAClauseEndingInTooMo)
{
    ExpectSystemDictionaryGives({
        {u"She reads the book too.", 0, u"彼女も本を読む。"},
        {u"He is busy too.", 1, u"彼も忙しいです。"},
        {u"My brother was a student too.", 0, u"私の兄弟も学生だった。"},
        {u"I do not know either.", 0, u"私も知らない。"},
        {u"She does not eat meat either.", 1, u"彼女も肉を食べません。"},
        {u"He was not a student either.", 0, u"彼も学生ではなかった。"},
    });
}

// More wh-questions over the system dictionary: "who" as the subject of be, a negated object,
// the noun phrase of a preposition (through the verb's frame where it has one), how old,
// how many and how much, the particle of "where" after living and going, "why" with no in
// the plain style; yes/no questions that are negated, past or progressive.
TEST_F(GrammarChain, TheSystemDictionaryGivesGapsOfBePrepositionsAndDegreesTheirJapanese)
{
    ExpectSystemDictionaryGives({
        {u"Who is in the room?", 0, u"誰が部屋にいるか？"},
        {u"Who is happy?", 1, u"誰が嬉しいですか？"},
        {u"What don't you read?", 0, u"あなたは何を読まないか？"},
        {u"Who did you go with?", 0, u"あなたは誰と一緒に行ったか？"},
        {u"Where do you come from?", 1, u"あなたはどこから来ますか？"},
        {u"What are you looking at?", 0, u"あなたは何を見ているか？"},
        {u"Who are you waiting for?", 1, u"あなたは誰を待っていますか？"},
        {u"How old are you?", 1, u"あなたは何歳ですか？"},
        {u"How many students came?", 0, u"何人の学生が来たか？"},
        {u"Where do you live?", 0, u"あなたはどこに住んでいるか？"},
        {u"Where did you go?", 0, u"あなたはどこへ行ったか？"},
        {u"Why don't you come?", 0, u"あなたはなぜ来ないのか？"},
        {u"Why don't you come?", 1, u"あなたはなぜ来ませんか？"},
        // yes/no questions: negated, past and progressive, one style throughout
        {u"Don't you like dogs?", 1, u"あなたは犬が好きではありませんか？"},
        {u"Is he not a student?", 0, u"彼は学生ではないか？"},
        {u"Aren't they happy?", 0, u"彼らは嬉しくないか？"},
        {u"Was he a student?", 0, u"彼は学生だったか？"},
        {u"Are you reading?", 1, u"あなたは読んでいますか？"},
        {u"How much money do you have?", 1, u"あなたはどのくらいのお金を持っていますか？"},
    });
}

// Over the built system dictionary, an adjective translated by a verb form is conjugated as
// that verb: no copula after it, the clause's tense and style on it, and its plain form
// before a noun.
TEST_F(GrammarChain, TheSystemDictionaryConjugatesAdjectivesTranslatedByVerbForms)
{
    ExpectSystemDictionaryGives({
        {u"I am hungry.", 0, u"私はお腹が空いている。"},
        {u"The hungry boy reads a book.", 0, u"お腹が空いている少年は本を読む。"},
        {u"I am tired.", 0, u"私は疲れている。"},
        {u"She was tired.", 1, u"彼女は疲れていました。"},
        {u"The tired man sleeps.", 0, u"疲れている男は眠る。"},
        {u"The window is open.", 0, u"窓は開いている。"},
        {u"The door was open.", 2, u"ドアは開いていた。"},
        {u"The shop is not open.", 1, u"店は開いていません。"},
        {u"Your answer is wrong.", 0, u"あなたの答えは間違っている。"},
        {u"The train was crowded.", 0, u"列車は込んでいた。"},
    });
}

// A verb that only a fragment holds, with no clause to give it a tense, is still written as
// a word: its dictionary form, with no romanised stem left in the Japanese.
TEST_F(GrammarChain, TheSystemDictionaryLeavesNoBareVerbStemInAFragment)
{
    for (const char16_t* english : {u"It's time to go.", u"It's time to read.", u"It's time to swim."}) {
        for (std::int32_t politeness : {0, 1}) {
            const Run run = TranslateWith(LEXICON_DICTIONARY, english, politeness);
            ASSERT_EQ(run.written.size(), 1u) << text::ToUtf8(english);
            const std::u16string& japanese = run.written[0].output;
            const auto isLatinLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
            EXPECT_TRUE(std::none_of(japanese.begin(), japanese.end(), isLatinLetter))
                << text::ToUtf8(english) << " gives " << text::ToUtf8(japanese);
        }
    }
}

// A verb that ends a fragment before a bracket, a quotation, a dash, a semicolon or a colon
// takes no tense or style from the clause of the fragment after it, and a verb in an
// infinitive none from the clause around it: in every style such a verb is written whole in
// its dictionary form, never as the polite stem without its "masu".
TEST_F(GrammarChain, TheSystemDictionaryWritesAVerbBeforePunctuationWhole)
{
    struct Case {
        const char16_t* english;
        const char16_t* verb;  // the verb as it must stand, with what follows it
    };
    const std::vector<Case> cases = {
        {u"She says (he runs).", u"言う（"},
        {u"She says [he runs].", u"言う［"},
        {u"She says \"he runs\".", u"言う「"},
        {u"She says\u2014he runs.", u"言う―"},
        {u"She says; he runs.", u"言う；"},
        {u"She says: he runs.", u"言う："},
        {u"They know what to do with the money.", u"やる"},
    };
    for (const Case& c : cases) {
        for (std::int32_t politeness : {0, 1, 2}) {
            const Run run = TranslateWith(LEXICON_DICTIONARY, c.english, politeness);
            ASSERT_EQ(run.written.size(), 1u) << text::ToUtf8(c.english);
            const std::u16string& japanese = run.written[0].output;
            EXPECT_NE(japanese.find(c.verb), std::u16string::npos)
                << text::ToUtf8(c.english) << " (" << politeness << ") gives " << text::ToUtf8(japanese);
        }
    }
}

// A numbered heading keeps its number as a label with a full stop of its own, not the
// sentence's, and its words are translated, the first one found in lower case as a
// sentence's first word is; a number that ends a sentence keeps the sentence's full stop.
TEST_F(GrammarChain, TheSystemDictionaryTranslatesANumberedHeadingAfterItsLabel)
{
    struct Case {
        const char16_t* english;
        const char16_t* label;  // how the Japanese begins
        const char16_t* word;   // a word of the heading's Japanese
    };
    const std::vector<Case> cases = {
        {u"0. Definitions.", u"０．", u"定義"},
        {u"1. Introduction", u"１．", u"序説"},
        {u"2. Terms and Conditions.", u"２．", u"条件"},
        {u"10. Read the book.", u"１０．", u"本"},
    };
    const auto isLatinLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    for (const Case& c : cases) {
        for (std::int32_t politeness : {0, 1}) {
            const Run run = TranslateWith(LEXICON_DICTIONARY, c.english, politeness);
            ASSERT_EQ(run.written.size(), 1u) << text::ToUtf8(c.english);
            const std::u16string& japanese = run.written[0].output;
            const std::string shown = text::ToUtf8(c.english) + " gives " + text::ToUtf8(japanese);
            EXPECT_TRUE(japanese.starts_with(c.label)) << shown;
            EXPECT_NE(japanese.find(c.word), std::u16string::npos) << shown;
            EXPECT_TRUE(std::none_of(japanese.begin(), japanese.end(), isLatinLetter)) << shown;
        }
    }
    for (const char16_t* english : {u"5.", u"The price is 5."}) {
        const Run run = TranslateWith(LEXICON_DICTIONARY, english, 0);
        ASSERT_EQ(run.written.size(), 1u) << text::ToUtf8(english);
        EXPECT_TRUE(run.written[0].output.ends_with(u"５。")) << text::ToUtf8(run.written[0].output);
    }
}

// A sentence without a final mark (a heading, a line of its own) ends where its last word
// does: the line end that stands in for its mark writes no blank after it.
TEST_F(GrammarChain, TheSystemDictionaryWritesNoBlankAfterASentenceWithoutAFinalMark)
{
    for (const char16_t* english : {u"1. Introduction", u"He runs", u"The boy reads a book", u"He runs\nShe walks\n"}) {
        for (std::int32_t politeness : {0, 1}) {
            const Run run = TranslateWith(LEXICON_DICTIONARY, english, politeness);
            std::u16string japanese;
            for (const Written& sentence : run.written)
                japanese += sentence.output;
            ASSERT_FALSE(japanese.empty()) << text::ToUtf8(english);
            EXPECT_EQ(japanese.find(u" \r"), std::u16string::npos) << text::ToUtf8(japanese);
            EXPECT_NE(japanese.back(), u' ') << text::ToUtf8(japanese);
        }
    }
}

// A relative clause goes before its noun, whatever its pronoun: the pronoun and its
// particle give no Japanese, the clause's subject takes ga, and its verb stays plain in the
// polite style. Too before an adjective gives sugiru.
TEST_F(GrammarChain, TheSystemDictionaryPutsRelativeClausesBeforeTheirNouns)
{
    ExpectSystemDictionaryGives({
        {u"This is the book that the boy read.", 0, u"これは少年が読んだ本だ。"},
        {u"This is the book that the boy read.", 1, u"これは少年が読んだ本です。"},
        {u"The boy who reads the book is happy.", 0, u"本を読む少年は嬉しい。"},
        {u"I know the man who lives in that house.", 0, u"私はその家に住んでいる男を知っている。"},
        {u"The letter that she wrote was long.", 0, u"彼女が書いた手紙は長かった。"},
        {u"The car which he bought is red.", 1, u"彼が買った車は赤いです。"},
        {u"This is the house where he lives.", 0, u"これは彼が住んでいる家だ。"},
        {u"I remember the day when we met.", 0, u"私は私たちが会った日を覚えている。"},
        {u"This box is too big.", 0, u"この箱は大きすぎる。"},
        {u"The book was too long.", 1, u"本は長すぎました。"},
    });
}

// A relative clause without a pronoun goes before its noun as one with a pronoun does, its
// subject taking ga; a perfect in a relative clause, an adverb between have and the
// participle too, gives the verb's plain past in both styles.
TEST_F(GrammarChain, TheSystemDictionaryPutsRelativeClausesWithoutAPronounBeforeTheirNouns)
{
    ExpectSystemDictionaryGives({
        {u"The book she bought is new.", 0, u"彼女が買った本は新しい。"},
        {u"I know the man you saw.", 0, u"私はあなたが見た男を知っている。"},
        {u"The letter he wrote was long.", 1, u"彼が書いた手紙は長かったです。"},
        {u"The book I have read is old.", 1, u"私が読んだ本は古いです。"},
        {u"It is the best movie I have ever seen.", 0, u"それは私が今までに見た最高の映画だ。"},
        {u"The boy who has read the book is a student.", 1, u"本を読んだ少年は学生です。"},
    });
}

// A cardinal before a noun of things takes the counter of the noun's kind and no; people
// keep 人 and a noun of time the bare cardinal.
TEST_F(GrammarChain, TheSystemDictionaryGivesCountedNounsTheirCounters)
{
    ExpectSystemDictionaryGives({
        {u"He has two cats.", 0, u"彼は二匹の猫を飼っている。"},
        {u"I bought three books.", 1, u"私は三冊の本を買いました。"},
        {u"He bought two cars.", 0, u"彼は二台の車を買った。"},
        {u"She ate two apples.", 0, u"彼女は二つのりんごを食べた。"},
        {u"Two students read the book.", 0, u"二人の学生が本を読んだ。"},
    });
}

// A pronoun in its object form and a bare infinitive after a verb of perceiving make a
// clause before no wo, its subject taking ga; a verb of thinking keeps to.
TEST_F(GrammarChain, TheSystemDictionaryPutsWhatIsPerceivedBeforeNoWo)
{
    ExpectSystemDictionaryGives({
        {u"I heard her sing a song.", 0, u"私は彼女が歌を歌うのを聞いた。"},
        {u"We watched them play soccer.", 1, u"私たちは彼らがサッカーをするのを見ました。"},
        {u"I thought it was true.", 0, u"私はそれは本当だったと思った。"},
    });
}

// An adjective between as and as compares its subject with the noun phrase: to onaji kurai,
// or hodo and the negated adjective when the comparison is negated.
TEST_F(GrammarChain, TheSystemDictionaryGivesComparisonsOfEqualsTheirJapanese)
{
    ExpectSystemDictionaryGives({
        {u"I am as busy as you.", 0, u"私はあなたと同じくらい忙しい。"},
        {u"I am as busy as you.", 1, u"私はあなたと同じくらい忙しいです。"},
        {u"My room was not as cold as his room.", 0, u"私の部屋は彼の部屋ほど寒くなかった。"},
        {u"This car is not as new as my car.", 1, u"この車は私の車ほど新しくないです。"},
    });
}

// A clause of result after a comma and so keeps its place after the first clause, which
// takes node and the comma.
TEST_F(GrammarChain, TheSystemDictionaryClosesTheClauseBeforeSoWithNode)
{
    ExpectSystemDictionaryGives({
        {u"I was tired, so I went to bed.", 0, u"私は疲れていたので、私は寝た。"},
        {u"He was sick, so he did not go to school.", 0, u"彼は病気だったので、彼は学校に行かなかった。"},
        {u"He was sick, so he did not go to school.", 1, u"彼は病気でしたので、彼は学校に行きませんでした。"},
    });
}

// Noun phrases joined by and take to, by or ka, and a comma list keeps its commas; verb
// phrases joined by and put the first in its te-form, the last taking the clause's tense
// and style, also after a place, where played stays the verb and no noun phrase of its
// participle joins the place; clauses joined by and put a verb's clause in its te-form, by but take ga.
TEST_F(GrammarChain, TheSystemDictionaryJoinsCoordinatedPhrases)
{
    ExpectSystemDictionaryGives({
        {u"He has a dog and a cat.", 0, u"彼は犬と猫を飼っている。"},
        {u"The boy reads a book and writes a letter.", 0, u"少年は本を読んで手紙を書く。"},
        {u"The boy reads a book and writes a letter.", 1, u"少年は本を読んで手紙を書きます。"},
        {u"She sings and dances.", 0, u"彼女は歌って踊る。"},
        {u"We ate dinner and watched TV.", 1, u"私たちは夕食を食べてテレビを見ました。"},
        {u"We went to the park and played tennis.", 0, u"私たちは公園に行ってテニスをした。"},
        {u"She went to the station and played the piano.", 1, u"彼女は駅に行ってピアノを弾きました。"},
        {u"She read the letter, and he wrote a book.", 0, u"彼女は手紙を読んで、彼は本を書いた。"},
        {u"He read the book but she wrote a letter.", 0, u"彼は本を読んだが、彼女は手紙を書いた。"},
        {u"I called him but he did not answer.", 1, u"私は彼を呼びましたが、彼は答えませんでした。"},
        {u"I like apples, oranges and bananas.", 0, u"私はりんご、オレンジとバナナが好きだ。"},
        {u"He bought a pen, a book, a bag or a cup.", 0, u"彼はペン、本、袋かカップを買った。"},
    });
}

// Long coordinations, relative clauses nested three deep and long comma lists, over the
// system dictionary: each gives one Japanese sentence, whole or in fragments, with no
// English letters left.
TEST_F(GrammarChain, LongCoordinationsNestedRelativeClausesAndListsStillGiveJapanese)
{
    const std::u16string verbPhrases = Repeated(u"The boy reads a book", u" and writes a letter", 20, u".");
    std::u16string clauses = u"The boy read a book";
    for (int i = 0; i < 12; ++i)
        clauses += i % 2 ? u", but the girl wrote a letter" : u" and the man bought a car";
    clauses += u".";
    const std::u16string list = Repeated(u"He bought a pen", u", a book", 48, u" and a cup.");
    const std::u16string nouns = Repeated(u"The boy", u" and the girl", 30, u" read the book.");
    const std::u16string sentences[] = {
        verbPhrases,
        clauses,
        list,
        nouns,
        u"This is the book that the boy who knows the girl whom the man who lives here met read.",
        u"The man who bought the car which the girl that I know sold is a doctor.",
        u"Apples, oranges, and, bananas.",
        u"And the boy, but.",
        u"The book that.",
        u"The boy who.",
    };
    ExpectJapaneseForEach(sentences);
}

TEST_F(GrammarChain, TheSystemDictionaryGivesNumbersTheirJapaneseGrouping)
{
    ExpectSystemDictionaryGives({
        {u"The boy paid 12 thousand yen.", 0, u"少年は１万２千円を払った。"},
        {u"The city has 1.5 million people.", 0, u"都会は１５０万人がいる。"},
        {u"The boy has 3 students.", 1, u"少年は３人の学生がいます。"},
        {u"I have 100 dollars.", 0, u"私は１００ドルを持っている。"},
        {u"1990 was a good year.", 0, u"１９９０年は良い年だった。"},
    });
}

TEST_F(GrammarChain, TheSystemDictionaryNegatesPossessionAndAWholePerfect)
{
    ExpectSystemDictionaryGives({
        {u"The boy does not have a book.", 0, u"少年は本を持っていない。"},
        {u"She didn't have a car.", 1, u"彼女は車を持っていませんでした。"},
        {u"I have not seen him.", 0, u"私は彼を見ていない。"},
        {u"She had not eaten the apple.", 0, u"彼女はりんごを食べていなかった。"},
    });
}

TEST_F(GrammarChain, TheSystemDictionaryGivesComparisonsYoriAndSuperlativesIchiban)
{
    ExpectSystemDictionaryGives({
        {u"This book is bigger than that book.", 0, u"この本はその本より大きい。"},
        {u"Tokyo is bigger than Osaka.", 1, u"東京は大阪より大きいです。"},
        {u"He is taller than his father.", 0, u"彼は父より背が高い。"},
        {u"This book is more interesting than the book.", 0, u"この本は本より面白い。"},
        {u"A bigger dog came.", 0, u"大きい犬が来た。"},
        {u"He is the tallest boy.", 0, u"彼は一番背が高い少年だ。"},
    });
}

// Prefer with to compares its object with the phrase of to, which takes yori; to elsewhere
// keeps ni.
TEST_F(GrammarChain, TheSystemDictionaryGivesPreferTheComparedPhraseWithYori)
{
    ExpectSystemDictionaryGives({
        {u"I prefer tea to coffee.", 0, u"私はコーヒーより茶を好む。"},
        {u"She prefers dogs to cats.", 1, u"彼女は猫より犬を好みます。"},
        {u"He preferred the city to the country.", 0, u"彼は国より都会を好んだ。"},
        {u"I went to the city.", 0, u"私は都会に行った。"},
    });
}

// A comparison clause of a subject and do, can or be, or of an adverb of time, fills the
// slot before the comparative with the subject or the time and yori; after a verb phrase
// the comparative goes before it as an adverb. Older and longer are comparatives too, older
// of a person toshiue and of a thing furui.
TEST_F(GrammarChain, TheSystemDictionaryGivesComparisonClausesYoriBeforeTheComparative)
{
    ExpectSystemDictionaryGives({
        {u"She is taller than I am.", 0, u"彼女は私より背が高い。"},
        {u"He runs faster than I do.", 0, u"彼は私より速く走る。"},
        {u"My brother runs faster than I can.", 1, u"私の兄弟は私より速く走ります。"},
        {u"He came earlier than I did.", 0, u"彼は私より早く来た。"},
        {u"She swims faster than her brother.", 0, u"彼女は兄弟より速く泳ぐ。"},
        {u"She speaks more slowly than her mother.", 1, u"彼女は母よりゆっくり話します。"},
        {u"He came earlier than usual.", 0, u"彼はいつもより早く来た。"},
        {u"She is more beautiful than ever.", 1, u"彼女は今までより美しいです。"},
        {u"He is older than I am.", 0, u"彼は私より年上だ。"},
        {u"He is older than I am.", 1, u"彼は私より年上です。"},
        {u"This house is older than that house.", 0, u"この家はその家より古い。"},
        {u"This river is longer than that river.", 1, u"この川はその川より長いです。"},
    });
}

// Long runs and broken pieces of comparison clauses still give Japanese.
TEST_F(GrammarChain, LongAndBrokenComparisonClausesStillGiveJapanese)
{
    // 119 words: under the core's 120
    const std::u16string faster = Repeated(u"He runs faster than I do", u" and she swims faster than he can", 16, u".");
    const std::vector<std::u16string> sentences = {faster, u"Faster than I do.", u"He runs than I do.",
                                                   u"He runs faster than I do than I do.", u"Than I am."};
    ExpectJapaneseForEach(sentences);
}

// A superlative with in or of and a noun phrase takes the phrase first with de or no naka
// de, as a predicate or before its noun; most is mottomo.
TEST_F(GrammarChain, TheSystemDictionaryGivesSuperlativesTheirGroupOrPlaceFirst)
{
    ExpectSystemDictionaryGives({
        {u"He is the tallest in his class.", 0, u"彼はクラスで一番背が高い。"},
        {u"This is the biggest city in Japan.", 0, u"これは日本で一番大きい都会だ。"},
        {u"This is the most beautiful flower in the garden.", 1, u"これは庭で最も美しい花です。"},
        {u"She is the most famous singer in the world.", 0, u"彼女は世界で最も有名な歌手だ。"},
        {u"She is the most beautiful.", 0, u"彼女は最も美しい。"},
    });
}

// Long runs and broken pieces of superlatives still give Japanese.
TEST_F(GrammarChain, LongAndBrokenSuperlativesStillGiveJapanese)
{
    // 117 words: under the core's 120
    const std::u16string tallest =
        Repeated(u"He is the tallest in his class", u" and she is the most beautiful girl in the town", 11, u".");
    const std::vector<std::u16string> sentences = {tallest, u"The tallest in.", u"The most in the garden.",
                                                   u"He is the most.", u"She is the youngest of of the girls."};
    ExpectJapaneseForEach(sentences);
}

// A comparison of equals after a verb phrase goes before it with to onaji kurai, or with
// dekiru dake after possible or a clause of can, the adjective in its adverbial form.
TEST_F(GrammarChain, TheSystemDictionaryGivesComparisonsOfEqualsAfterAVerbTheirJapanese)
{
    ExpectSystemDictionaryGives({
        {u"He ran as fast as he could.", 0, u"彼はできるだけ速く走った。"},
        {u"Come as soon as you can.", 1, u"できるだけすぐに来てください。"},
        {u"She runs as fast as her brother.", 0, u"彼女は兄弟と同じくらい速く走る。"},
        {u"He speaks as slowly as I do.", 0, u"彼は私と同じくらいゆっくり話す。"},
        {u"He drove as carefully as possible.", 1, u"彼はできるだけ注意深く運転しました。"},
    });
}

// Long runs and broken pieces of comparisons of equals after a verb still give Japanese.
TEST_F(GrammarChain, LongAndBrokenComparisonsOfEqualsAfterAVerbStillGiveJapanese)
{
    // 119 words: under the core's 120
    const std::u16string fast = Repeated(u"He ran as fast as he could", u" and she swam as fast as possible", 16, u".");
    const std::vector<std::u16string> sentences = {fast, u"As fast as he could.", u"He ran as as he could.",
                                                   u"He ran as fast as.", u"As possible as possible."};
    ExpectJapaneseForEach(sentences);
}

// Much or far before a comparative is zutto after the compared phrase's yori; more and a
// noun with than takes the comparison before it and is ooku no.
TEST_F(GrammarChain, TheSystemDictionaryGivesDegreesAndQuantitiesOfComparisons)
{
    ExpectSystemDictionaryGives({
        {u"This book is much bigger than that book.", 0, u"この本はその本よりずっと大きい。"},
        {u"This book is far more interesting than that book.", 1, u"この本はその本よりずっと面白いです。"},
        {u"He has more books than I do.", 0, u"彼は私より多くの本を持っている。"},
        {u"I have more money than you.", 1, u"私はあなたより多くのお金を持っています。"},
    });
}

// Long runs and broken pieces of degrees and quantities of comparisons still give Japanese.
TEST_F(GrammarChain, LongAndBrokenDegreesAndQuantitiesOfComparisonsStillGiveJapanese)
{
    // 115 words: under the core's 120
    const std::u16string more =
        Repeated(u"He has more books than I do", u" and this book is much bigger than that book", 12, u".");
    const std::vector<std::u16string> sentences = {more, u"Much bigger than.", u"More books than.",
                                                   u"He has more more books than than I do.", u"Far more than far."};
    ExpectJapaneseForEach(sentences);
}

// Get with a comparative puts it before naru in its ku-form; a comparative joined by and to
// itself is one with masumasu; the weather's it with a comparative of the weather is
// dropped and the comparative takes the weather's word.
TEST_F(GrammarChain, TheSystemDictionaryGivesGrowingComparativesBeforeNaru)
{
    ExpectSystemDictionaryGives({
        {u"It is getting colder and colder.", 0, u"ますます寒くなっている。"},
        {u"The days are getting longer.", 0, u"日は長くなっている。"},
        {u"The days are getting longer and longer.", 1, u"日はますます長くなっています。"},
        {u"She is getting better and better.", 0, u"彼女はますます良くなっている。"},
        {u"It became warmer.", 0, u"暖かくなった。"},
        {u"The room got quieter.", 1, u"部屋は静かになりました。"},
        {u"I get up early.", 0, u"私は早く起きる。"},
    });
}

// Long runs and broken pieces of growing comparatives still give Japanese.
TEST_F(GrammarChain, LongAndBrokenGrowingComparativesStillGiveJapanese)
{
    // 110 words: under the core's 120
    const std::u16string colder =
        Repeated(u"It is getting colder and colder", u" and the days are getting longer and longer", 13, u".");
    const std::vector<std::u16string> sentences = {colder, u"Colder and colder.", u"It is getting and colder.",
                                                   u"It is getting colder and colder and colder.", u"Getting longer and."};
    ExpectJapaneseForEach(sentences);
}

// Than with a whole clause puts the clause first in the plain style with yori, think and
// expect as omou and yosou suru, the subject I dropped.
TEST_F(GrammarChain, TheSystemDictionaryGivesAComparedClauseBeforeYori)
{
    ExpectSystemDictionaryGives({
        {u"It is bigger than I thought.", 0, u"それは思ったより大きい。"},
        {u"The test was easier than I thought.", 1, u"試験は思ったより簡単でした。"},
        {u"The book was more interesting than I expected.", 1, u"本は予想したより面白かったです。"},
        {u"He is older than you think.", 0, u"彼はあなたが思うより年上だ。"},
        {u"There were more people than I expected.", 0, u"予想したより多くの人がいた。"},
        {u"He runs faster than I do.", 0, u"彼は私より速く走る。"},
    });
}

// Long runs and broken pieces of compared clauses still give Japanese.
TEST_F(GrammarChain, LongAndBrokenComparedClausesStillGiveJapanese)
{
    // 114 words: under the core's 120
    const std::u16string bigger =
        Repeated(u"It is bigger than I thought", u" and the book was more interesting than he expected", 12, u".");
    const std::vector<std::u16string> sentences = {bigger, u"Than I thought.", u"It is bigger than than I thought.",
                                                   u"It is bigger than I thought than I expected.", u"Bigger than thought."};
    ExpectJapaneseForEach(sentences);
}

// Be, less and an adjective with than and a noun phrase give the phrase with hodo and the
// negated adjective.
TEST_F(GrammarChain, TheSystemDictionaryGivesALesserComparisonHodoAndTheNegatedAdjective)
{
    ExpectSystemDictionaryGives({
        {u"This book is less interesting than that book.", 0, u"この本はその本ほど面白くない。"},
        {u"He is less tall than his brother.", 1, u"彼は兄弟ほど背が高くないです。"},
        {u"This problem was less difficult than that problem.", 0, u"この問題はその問題ほど難しくなかった。"},
    });
}

// Long runs and broken pieces of lesser comparisons still give Japanese.
TEST_F(GrammarChain, LongAndBrokenLesserComparisonsStillGiveJapanese)
{
    // 116 words: under the core's 120
    const std::u16string less = Repeated(u"This book is less interesting than that book",
                                         u" and he is less tall than his brother", 12, u".");
    const std::vector<std::u16string> sentences = {less, u"Less interesting than.", u"This book is less than.",
                                                   u"This book is less less interesting than than that book.",
                                                   u"Less than less."};
    ExpectJapaneseForEach(sentences);
}

// Would rather and 'd rather with a bare infinitive give mushiro and the verb's tai.
TEST_F(GrammarChain, TheSystemDictionaryGivesWouldRatherMushiroAndTai)
{
    ExpectSystemDictionaryGives({
        {u"I would rather stay home.", 0, u"私はむしろ家にいたい。"},
        {u"I'd rather go by bus.", 1, u"私はむしろバスで行きたいです。"},
        {u"I would rather study English.", 0, u"私はむしろ英語を勉強したい。"},
        {u"I'd better go.", 0, u"私は行った方がいい。"},
    });
}

// Long runs and broken pieces of would rather still give Japanese.
TEST_F(GrammarChain, LongAndBrokenWouldRatherStillGivesJapanese)
{
    // 110 words: under the core's 120
    const std::u16string rather =
        Repeated(u"I would rather stay home", u" and she would rather read a book", 15, u".");
    const std::vector<std::u16string> sentences = {rather, u"Rather stay.", u"I would rather.",
                                                   u"I would rather rather go.", u"Would rather would rather."};
    ExpectJapaneseForEach(sentences);
}

// A superlative with of, the and a cardinal takes the counted group first with no naka de,
// people counted with nin and things with tsu.
TEST_F(GrammarChain, TheSystemDictionaryGivesASuperlativeItsCountedGroupFirst)
{
    ExpectSystemDictionaryGives({
        {u"She is the youngest of the three.", 0, u"彼女は三人の中で一番若い。"},
        {u"He is the tallest of the five.", 1, u"彼は五人の中で一番背が高いです。"},
        {u"This is the biggest of the three.", 0, u"これは三つの中で一番大きい。"},
        {u"She is the youngest of the three girls.", 0, u"彼女は三人の女の子の中で一番若い。"},
    });
}

// Long runs and broken pieces of superlatives in a counted group still give Japanese.
TEST_F(GrammarChain, LongAndBrokenSuperlativesInACountedGroupStillGiveJapanese)
{
    // 111 words: under the core's 120
    const std::u16string youngest =
        Repeated(u"She is the youngest of the three", u" and this is the biggest of the five", 13, u".");
    const std::vector<std::u16string> sentences = {youngest, u"The youngest of the three.", u"She is the youngest of the.",
                                                   u"She is the youngest of the three of the five.",
                                                   u"Of the three of the three."};
    ExpectJapaneseForEach(sentences);
}

// Twice as ... as gives the compared noun phrase, no and nibai before the adjective; this
// one and that one are kore and are.
TEST_F(GrammarChain, TheSystemDictionaryGivesTwiceAsNibaiAfterTheComparedPhrase)
{
    ExpectSystemDictionaryGives({
        {u"This box is twice as big as that one.", 0, u"この箱はあれの二倍大きい。"},
        {u"This box is twice as big as that box.", 1, u"この箱はその箱の二倍大きいです。"},
        {u"That one is mine.", 0, u"あれは私のものだ。"},
        {u"I want this one.", 0, u"私はこれが欲しい。"},
    });
}

// Long runs and broken pieces of multiplied comparisons still give Japanese.
TEST_F(GrammarChain, LongAndBrokenMultipliedComparisonsStillGiveJapanese)
{
    // 119 words: under the core's 120
    const std::u16string twice =
        Repeated(u"This box is twice as big as that one", u" and that room is twice as quiet as this one", 11, u".");
    const std::vector<std::u16string> sentences = {twice, u"Twice as big as.", u"This box is twice as as that one.",
                                                   u"This box is twice twice as big as that one.", u"As twice as."};
    ExpectJapaneseForEach(sentences);
}

TEST_F(GrammarChain, TheSystemDictionaryGivesStativesAndHaveToAfterAModalOrInAQuestion)
{
    ExpectSystemDictionaryGives({
        {u"I live in Tokyo.", 0, u"私は東京に住んでいる。"},
        {u"She knew the answer.", 1, u"彼女は答えを知っていました。"},
        {u"I don't know.", 0, u"私は知らない。"},
        {u"Do you have to go?", 0, u"あなたは行かなければならないか？"},
        {u"He will have to read the book.", 1, u"彼は本を読まなければなりません。"},
        {u"She is not married.", 0, u"彼女は結婚していない。"},
        {u"The shop is closed today.", 1, u"店は今日閉まっています。"},
    });
}

// "is" + noun after a subject with a phrase or a relative clause stays the copula, not
// the verb iru with a "ni" frame; the locative "be" keeps iru.
TEST_F(GrammarChain, TheSystemDictionaryKeepsTheCopulaAfterALongSubject)
{
    ExpectSystemDictionaryGives({
        {u"The boy in the room is a student.", 0, u"部屋の少年は学生だ。"},
        {u"The girl who knows him is a student.", 1, u"彼を知っている女の子は学生です。"},
        {u"The woman who lives here is a doctor.", 0, u"ここに住んでいる女性は医者だ。"},
        {u"The boy is in the room.", 0, u"少年は部屋にいる。"},
        {u"The girl who knows him will be a doctor.", 0, u"彼を知っている女の子は医者だろう。"},
        {u"The boy in the room is not a student.", 0, u"部屋の少年は学生ではない。"},
    });
}

// A linking verb with an adjective: sou-ni before mieru, the ku-form or ni before naru and
// kanjiru, the verb negated and asked as any verb is; make and keep with an object and an
// adjective likewise, the object taking wo.
TEST_F(GrammarChain, TheSystemDictionaryGivesLinkingVerbsTheirAdjectivesForms)
{
    ExpectSystemDictionaryGives({
        {u"He looks happy.", 0, u"彼は嬉しそうに見える。"},
        {u"She became famous.", 1, u"彼女は有名になりました。"},
        {u"The milk went bad.", 0, u"牛乳は悪くなった。"},
        {u"I felt sad.", 0, u"私は悲しく感じた。"},
        {u"He did not look happy.", 0, u"彼は嬉しそうに見えなかった。"},
        {u"Does she look happy?", 1, u"彼女は嬉しそうに見えますか？"},
        {u"My father became ill.", 0, u"私の父は病気になった。"},
        {u"It made me happy.", 0, u"それは私を嬉しくした。"},
        {u"Keep the room clean.", 1, u"部屋を綺麗に保ってください。"},
    });
}

// The existential be after there with a modal, with have or with seem and to: the noun
// phrase with ga, a place after it, aru or iru by animacy and the modal, the past or you ni
// and the linking verb; a linking verb with to be and an adjective as with the adjective.
TEST_F(GrammarChain, TheSystemDictionaryGivesThereWithAModalHaveOrSeemTheVerbOfBeing)
{
    ExpectSystemDictionaryGives({
        {u"There must be a mistake.", 0, u"間違いがあるに違いない。"},
        {u"There might be rain tonight.", 1, u"今夜雨があるかもしれません。"},
        {u"There must be a cat under the table.", 0, u"猫がテーブルの下にいるに違いない。"},
        {u"There have been many changes.", 1, u"多くの変化がありました。"},
        {u"There seems to be a problem.", 0, u"問題があるように見える。"},
        {u"There seemed to be someone in the house.", 0, u"誰かは家にいるように見えた。"},
        {u"She seems to be happy.", 1, u"彼女は嬉しそうに見えます。"},
        // there is without a modal stays as it was.
        {u"There is a book on the desk.", 0, u"机の上に本がある。"},
    });
}

// Long runs and broken pieces of there with a modal, have or seem still give Japanese.
TEST_F(GrammarChain, LongAndBrokenThereWithAModalHaveOrSeemStillGiveJapanese)
{
    // 110 words: under the core's 120
    const std::u16string chain =
        Repeated(u"There may be a problem", u" and there has been a mistake and there seems to be a cat", 8, u".");
    const std::vector<std::u16string> sentences = {chain, u"There must be.", u"There seems to be.", u"There has been.",
                                                   u"There may must be a problem.", u"There seems to to be a cat."};
    ExpectJapaneseForEach(sentences);
}

// Nobody and no one are people: after there and be the verb of being is iru, negated, in
// each style, where nothing keeps aru.
TEST_F(GrammarChain, TheSystemDictionaryGivesNobodyAfterThereIsTheVerbOfBeingForPeople)
{
    ExpectSystemDictionaryGives({
        {u"There was nobody.", 0, u"誰もいなかった。"},
        {u"There was nobody.", 1, u"誰もいませんでした。"},
        {u"There is no one.", 0, u"誰もいない。"},
        {u"There was nothing.", 0, u"何もなかった。"},
    });
}

// Find with an object and an adjective after it is a judgement, omou: the object takes wo
// and the adjective its ku-form or ni, in each tense, negated and asked; find with only
// an object stays mitsukeru.
TEST_F(GrammarChain, TheSystemDictionaryGivesFindWithAnObjectAndAnAdjectiveOmou)
{
    ExpectSystemDictionaryGives({
        {u"I find English interesting.", 0, u"私は英語を面白く思う。"},
        {u"She found the work boring.", 1, u"彼女は仕事をつまらなく思いました。"},
        {u"I found the book easy.", 0, u"私は本を簡単に思った。"},
        {u"Did you find it difficult?", 1, u"あなたはそれを難しく思いましたか？"},
        {u"He did not find the story funny.", 0, u"彼は話を面白く思わなかった。"},
        {u"I found the book.", 0, u"私は本を見つけた。"},
    });
}

// An adjective with a to-infinitive: after "it" the infinitive is the topic (no ha), after
// another subject easy gives yasui and any other adjective no ga.
TEST_F(GrammarChain, TheSystemDictionaryGivesAdjectivesTheirInfinitives)
{
    ExpectSystemDictionaryGives({
        {u"It is difficult to learn English.", 0, u"英語を学ぶのは難しい。"},
        {u"It was easy to find the house.", 1, u"家を見つけるのは簡単でした。"},
        {u"The letter is easy to read.", 0, u"手紙は読みやすい。"},
        {u"The question was difficult to answer.", 0, u"質問は答えるのが難しかった。"},
    });
}

// Adjectives joined by "and": the first in its te-form (kute, de).
TEST_F(GrammarChain, TheSystemDictionaryJoinsAdjectivesInTheTeForm)
{
    ExpectSystemDictionaryGives({
        {u"She is kind and beautiful.", 0, u"彼女は親切で美しい。"},
        {u"The room was large and bright.", 1, u"部屋は大きくて明るかったです。"},
        {u"He is young and famous.", 0, u"彼は若くて有名だ。"},
    });
}

// A year or a weekday is a time: its phrase takes ni, not the de of a place.
TEST_F(GrammarChain, TheSystemDictionaryGivesYearsAndWeekdaysNi)
{
    ExpectSystemDictionaryGives({
        {u"He died in 2001.", 0, u"彼は２００１年に死んだ。"},
        {u"I go to church on Sunday.", 1, u"私は日曜日に教会に行きます。"},
        {u"She came on Monday.", 0, u"彼女は月曜日に来た。"},
    });
}

// A command closed by an exclamation mark takes the command's forms.
TEST_F(GrammarChain, TheSystemDictionaryGivesExclaimedCommandsTheirForms)
{
    ExpectSystemDictionaryGives({
        {u"Open the door!", 0, u"ドアを開けなさい！"},
        {u"Come here!", 1, u"ここに来てください！"},
        {u"Don't open the door!", 0, u"ドアを開けるな！"},
    });
}

TEST_F(GrammarChain, TheSystemDictionaryGivesQuestionsClosedByAPeriodTheirParticle)
{
    ExpectSystemDictionaryGives({
        {u"What does he want.", 0, u"彼は何を欲しがるか。"},
        {u"Where is the station.", 1, u"駅はどこにありますか。"},
    });
}

TEST_F(GrammarChain, TheSystemDictionaryGivesThePlaceWhereSomethingIsNi)
{
    ExpectSystemDictionaryGives({
        {u"The cat is under the table.", 0, u"猫はテーブルの下にいる。"},
        {u"There is a cat under the table.", 1, u"テーブルの下に猫がいます。"},
        {u"The dog is in front of the house.", 0, u"犬は家の前にいる。"},
    });
}

TEST_F(GrammarChain, TheSystemDictionaryReadsParticiplesOfStateAfterBeAsStates)
{
    ExpectSystemDictionaryGives({
        {u"The door is closed.", 0, u"ドアは閉まっている。"},
        {u"The shop was closed.", 1, u"店は閉まっていました。"},
        {u"She is married.", 0, u"彼女は結婚している。"},
        {u"He was born in Kyoto.", 0, u"彼は京都で生まれた。"},
        {u"I was born in 1990.", 1, u"私は１９９０年に生まれました。"},
    });
}

TEST_F(GrammarChain, TheSystemDictionaryBuildsThisBookAndOnTheDeskFromTheirWords)
{
    ExpectSystemDictionaryGives({
        {u"This book is interesting.", 0, u"この本は面白い。"},
        {u"My bag is on the desk.", 1, u"私の袋は机の上にあります。"},
    });
}

TEST_F(GrammarChain, TheSystemDictionaryGivesInfinitivesWithAPhraseTheirStem)
{
    ExpectSystemDictionaryGives({
        {u"I want to live in Kyoto.", 0, u"私は京都に住みたい。"},
        {u"I don't want to go to school.", 1, u"私は学校に行きたくないです。"},
        {u"I need to go to the bank.", 0, u"私は銀行に行く必要がある。"},
        {u"I'd like to go with you.", 0, u"私はあなたと一緒に行きたい。"},
        {u"I'd like to go to Kyoto.", 1, u"私は京都に行きたいです。"},
    });
}

TEST_F(GrammarChain, TheSystemDictionaryPutsTheAdverbOfAVerbLackingItsObjectBeforeIt)
{
    ExpectSystemDictionaryGives({
        {u"What did you buy in Kyoto?", 0, u"あなたは京都で何を買ったか？"},
        {u"The book that I bought yesterday is interesting.", 0, u"私が昨日買った本は面白い。"},
        {u"What did he give you?", 1, u"彼はあなたに何を与えましたか？"},
    });
}

// The perfect in question order: have last, as the past the participle takes.
TEST_F(GrammarChain, TheSystemDictionaryGivesThePerfectInQuestionOrderThePast)
{
    ExpectSystemDictionaryGives({
        {u"Have you read this book?", 0, u"あなたはこの本を読んだか？"},
        {u"Have you ever seen a tiger?", 1, u"あなたは今までにトラを見たことがありますか？"},
        {u"What have you done?", 0, u"あなたは何をしたか？"},
    });
}

// A sentence that is a fixed phrase takes the phrase's reading, not the clause of its words.
TEST_F(GrammarChain, TheSystemDictionaryGivesFixedPhraseSentencesTheirReading)
{
    ExpectSystemDictionaryGives({
        {u"Thank you.", 0, u"ありがとう。"},
        {u"Excuse me, where is the station?", 1, u"すみません、駅はどこにありますか？"},
        {u"Never mind!", 0, u"気にしないで！"},
        {u"I thank you.", 0, u"私はあなたに感謝する。"},
    });
}

// Could and would with "you" ask the hearer to do something; may and can with "I" ask for leave.
TEST_F(GrammarChain, TheSystemDictionaryGivesRequestsAndAskingForLeaveTheirForms)
{
    ExpectSystemDictionaryGives({
        {u"Could you open the window?", 1, u"あなたは窓を開けてくれませんか？"},
        {u"Would you help me?", 0, u"あなたは私を助けてくれないか？"},
        {u"May I use your phone?", 1, u"私はあなたの電話を使ってもいいですか？"},
        {u"Can I go home?", 0, u"私は帰ってもいいか？"},
        {u"Can you swim?", 1, u"あなたは泳げますか？"},
        {u"Will you help me?", 0, u"あなたは私を助けてくれるか？"},
        {u"Can you help me?", 1, u"あなたは私を助けてくれませんか？"},
        {u"What time will you come?", 1, u"あなたは何時に来ますか？"},
        {u"You may go.", 0, u"あなたは行ってもいい。"},
        {u"Could I use your phone?", 1, u"私はあなたの電話を使ってもいいですか？"},
        {u"You must not smoke.", 1, u"あなたはたばこを吸ってはいけません。"},
    });
}

// Too with an adjective and a to-infinitive: the infinitive with niha before sugiru.
TEST_F(GrammarChain, TheSystemDictionaryGivesTooWithAnInfinitiveNiha)
{
    ExpectSystemDictionaryGives({
        {u"He is too young to drive.", 0, u"彼は運転するには若すぎる。"},
        {u"This box is too heavy to carry.", 1, u"この箱は運ぶには重すぎます。"},
        {u"I am too busy to go.", 0, u"私は行くには忙しすぎる。"},
    });
}

// Advice with had better or 'd better: the verb's ta-form, or its negative, or be's
// adjective, and hou ga ii; had with another adverb stays the perfect.
TEST_F(GrammarChain, TheSystemDictionaryGivesAdviceWithHadBetterHouGaIi)
{
    ExpectSystemDictionaryGives({
        {u"You had better go home.", 0, u"あなたは帰った方がいい。"},
        {u"You'd better hurry.", 1, u"あなたは急いだ方がいいです。"},
        {u"You had better not go.", 0, u"あなたは行かない方がいい。"},
        {u"You had better be careful.", 0, u"あなたは注意深い方がいい。"},
        {u"I have often come here.", 0, u"私はよくここに来た。"},
    });
}

// Causatives: make or let with a pronoun and a bare infinitive give the inner verb's a-stem
// and se-ru, with wo or, when the inner clause has an object, ni.
TEST_F(GrammarChain, TheSystemDictionaryGivesCausativesSeru)
{
    ExpectSystemDictionaryGives({
        {u"He made me go.", 0, u"彼は私を行かせた。"},
        {u"She made him clean the room.", 1, u"彼女は彼に部屋を掃除させました。"},
        {u"Please let him go.", 1, u"彼を行かせてください。"},
        {u"I saw him cross the street.", 0, u"私は彼が通りを渡るのを見た。"},
    });
}

// Let with only an object is a verb of its own, saseru with ni; before a bare infinitive it
// stays the causative, in the past too.
TEST_F(GrammarChain, TheSystemDictionaryGivesLetWithAnObject)
{
    ExpectSystemDictionaryGives({
        {u"Let me.", 0, u"私にさせなさい。"},
        {u"Let me.", 1, u"私にさせてください。"},
        {u"She let him read the book.", 0, u"彼女は彼に本を読ませた。"},
        {u"Let him go.", 1, u"彼を行かせてください。"},
    });
}

// An adjective whose i-adjective and no-adjective translations weigh alike (青い, 青) is
// written as the i-adjective, as a predicate and before a noun.
TEST_F(GrammarChain, TheSystemDictionaryGivesTheIAdjectiveOfAColour)
{
    ExpectSystemDictionaryGives({
        {u"The car is blue.", 0, u"車は青い。"},
        {u"His eyes are blue.", 1, u"彼の目は青いです。"},
        {u"The blue car is new.", 0, u"青い車は新しい。"},
    });
}

// Verbs in g, b and n conjugate their te- and ta-forms in commands, coordination and
// used to (急いで, 呼んで, 泳いだ).
TEST_F(GrammarChain, TheSystemDictionaryGivesTeAndTaFormsOfVerbsInGBAndN)
{
    ExpectSystemDictionaryGives({
        {u"Please hurry.", 0, u"急いでください。"},
        {u"Call him.", 1, u"彼を呼んでください。"},
        {u"Don't swim.", 1, u"泳がないでください。"},
        {u"He swam and read a book.", 0, u"彼は泳いで本を読んだ。"},
        {u"I used to swim.", 1, u"私は泳いだものです。"},
    });
}

// Would like and 'd like with a noun phrase: the object with ga before hoshii; with an
// infinitive the verb's stem and tai.
TEST_F(GrammarChain, TheSystemDictionaryGivesWouldLikeHoshii)
{
    ExpectSystemDictionaryGives({
        {u"Would you like some tea?", 1, u"あなたはいくつかの茶が欲しいですか？"},
        {u"I would like some water.", 0, u"私はいくつかの水が欲しい。"},
        {u"I'd like to go.", 0, u"私は行きたい。"},
        {u"Would you help me?", 0, u"あなたは私を助けてくれないか？"},
    });
}

// What heading a relative clause of its own gives koto after the clause; a question keeps
// nani.
TEST_F(GrammarChain, TheSystemDictionaryGivesWhatHeadingItsClauseKoto)
{
    ExpectSystemDictionaryGives({
        {u"I know what you mean.", 0, u"私はあなたが意味することを知っている。"},
        {u"What he said is true.", 1, u"彼が言ったことは本当です。"},
        {u"What do you want.", 0, u"あなたは何を欲しがるか。"},
    });
}

// A word that is both an adjective and a singular countable noun, alone after be, is read as
// the adjective; with a determiner it stays a noun.
TEST_F(GrammarChain, TheSystemDictionaryReadsABareSingularPredicateAsItsAdjective)
{
    ExpectSystemDictionaryGives({
        {u"You are right.", 0, u"あなたは正しい。"},
        {u"Is he right?", 1, u"彼は正しいですか？"},
        {u"He is a student.", 0, u"彼は学生だ。"},
    });
}

// A plain question leaves out the present copula after a na-adjective as after a noun,
// and the adjective keeps its bare stem (上手か); a past copula stays, and the polite and
// written styles keep theirs.
TEST_F(GrammarChain, TheSystemDictionaryGivesAPlainQuestionOfANaAdjectiveNoCopula)
{
    ExpectSystemDictionaryGives({
        {u"Is he good at tennis?", 0, u"彼はテニスが上手か？"},
        {u"Is the room quiet?", 0, u"部屋は静かか？"},
        {u"Was he kind?", 0, u"彼は親切だったか？"},
        {u"Is the room quiet?", 1, u"部屋は静かですか？"},
        {u"Is the room quiet?", 2, u"部屋は静かであるか？"},
    });
}

// The weather: "it" as the subject of rain, snow or an adjective of the weather gives no
// Japanese; "it" standing for a thing keeps sore wa.
TEST_F(GrammarChain, TheSystemDictionaryDropsTheItOfTheWeather)
{
    ExpectSystemDictionaryGives({
        {u"It is raining.", 0, u"雨が降っている。"},
        {u"It snowed.", 1, u"雪が降りました。"},
        {u"It was very cold.", 0, u"とても寒かった。"},
        {u"If it rains, I will stay home.", 0, u"雨が降るならば、私は家にいる。"},
        {u"It is a book.", 0, u"それは本だ。"},
    });
}

// Clauses of time: after, before and when after the main clause go before it, the verb
// before mae ni in its dictionary form and the one before ato de in its ta-form; when after
// a noun of time still opens a relative clause.
TEST_F(GrammarChain, TheSystemDictionaryGivesClausesOfTimeBeforeTheMainClause)
{
    ExpectSystemDictionaryGives({
        {u"He ate breakfast before he went to school.", 0, u"彼が学校に行く前に彼は朝食を食べた。"},
        {u"After I finished my homework, I went to bed.", 1, u"私が宿題を終えた後で、私は寝ました。"},
        {u"I will call you after I arrive.", 0, u"私が着いた後で私はあなたを呼ぶ。"},
        {u"I was reading a book when he came.", 0, u"彼が来たとき私は本を読んでいた。"},
        {u"I remember the day when we met.", 0, u"私は私たちが会った日を覚えている。"},
    });
}

// Possession with no: the object takes ga before nai, or inai after a person, and
// arimaseN or imaseN in the polite style.
TEST_F(GrammarChain, TheSystemDictionaryGivesHaveNoNai)
{
    ExpectSystemDictionaryGives({
        {u"I have no money.", 0, u"私はお金がない。"},
        {u"We had no time.", 1, u"私たちは時間がありませんでした。"},
        {u"She has no children.", 0, u"彼女は子供がいない。"},
        {u"He has a car.", 0, u"彼は車を持っている。"},
    });
}

// So after think or hope is sou, and think is omou.
TEST_F(GrammarChain, TheSystemDictionaryGivesThinkSoSouOmou)
{
    ExpectSystemDictionaryGives({
        {u"I think so.", 0, u"私はそう思う。"},
        {u"I don't think so.", 1, u"私はそう思いません。"},
        {u"I thought so too.", 0, u"私もそう思った。"},
        {u"I am so tired.", 0, u"私はとても疲れている。"},
    });
}

// Nobody and nothing as the subject or the object negate their clause and keep mo alone.
TEST_F(GrammarChain, TheSystemDictionaryGivesNegativePronounsTheClausesNegative)
{
    ExpectSystemDictionaryGives({
        {u"Nobody came.", 0, u"誰も来なかった。"},
        {u"Nobody knows his name.", 1, u"誰も彼の名前を知りません。"},
        {u"I know nothing.", 0, u"私は何も知らない。"},
        {u"Nothing happened.", 0, u"何も起こらなかった。"},
    });
}

// No one, read as one word, negates its clause as nobody does, as the subject or the object.
TEST_F(GrammarChain, TheSystemDictionaryGivesNoOneTheClausesNegative)
{
    ExpectSystemDictionaryGives({
        {u"No one came.", 0, u"誰も来なかった。"},
        {u"No one knows his name.", 1, u"誰も彼の名前を知りません。"},
        {u"I saw no one.", 0, u"私は誰も見なかった。"},
    });
}

// Such a with an adjective before a noun makes such very, in a complement or an object.
TEST_F(GrammarChain, TheSystemDictionaryGivesSuchAWithAnAdjectiveTotemo)
{
    ExpectSystemDictionaryGives({
        {u"This is such a big house.", 0, u"これはとても大きい家だ。"},
        {u"It was such a cold day.", 1, u"それはとても寒い日でした。"},
        {u"I read such a long book.", 0, u"私はとても長い本を読んだ。"},
    });
}

// Long runs of the shapes of linking verbs, adjectives with infinitives, coordinated
// adjectives, dates and exclaimed commands, and their broken pieces, still give Japanese.
TEST_F(GrammarChain, LongAndBrokenLinkingAdjectiveDateAndCommandShapesStillGiveJapanese)
{
    const std::u16string adjectives = Repeated(u"She is kind", u" and beautiful", 49, u".");
    const std::u16string linked = Repeated(u"He looks happy", u" and became famous", 20, u".");
    const std::u16string commands = Repeated(u"Open the door", u" and close the window", 20, u"!");
    const std::u16string dates = Repeated(u"He came", u" on Sunday in 1990", 20, u".");
    const std::u16string infinitives = Repeated(u"It is easy", u" to read", 20, u" the book.");
    const std::u16string sentences[] = {
        adjectives,
        linked,
        commands,
        dates,
        infinitives,
        u"He was born in 123456789012345678901234567890.",
        u"It made.",
        u"Looks happy and!",
        u"It is easy to.",
        u"On Sunday!",
    };
    ExpectJapaneseForEach(sentences);
}

// Long runs of the shapes of questions closed by a period, places, participles of state,
// infinitives with a phrase and verb phrases lacking their object, and their broken
// pieces, still give Japanese.
TEST_F(GrammarChain, LongAndBrokenStatePlaceInfinitiveAndGapShapesStillGiveJapanese)
{
    // 117 words: under the core's 120
    const std::u16string places =
        Repeated(u"The cat is under the table", u" under the table among the books", 15, u".");
    const std::u16string states = Repeated(u"The door is closed", u" and the shop was closed", 20, u".");
    const std::u16string infinitives = Repeated(u"I want to live", u" in Kyoto to go", 20, u" to school.");
    const std::u16string gaps = Repeated(u"What did you buy", u" yesterday in Kyoto", 30, u".");
    const std::u16string relatives = Repeated(u"The book", u" that the boy read yesterday in the room", 3, u" is new.");
    const std::u16string sentences[] = {
        places, states, infinitives, gaps, relatives,
        u"What did.", u"Is closed.", u"Was born in.", u"To live in.", u"Under the table is.",
    };
    ExpectJapaneseForEach(sentences);
}

// Long runs and broken pieces of the perfect in question order, of fixed phrases, of
// requests, of advice with had better, of causatives, of would like and of what heading its
// clause still give Japanese.
TEST_F(GrammarChain, LongAndBrokenQuestionsPhrasesRequestsAdviceAndCausativesStillGiveJapanese)
{
    // 89 words: under the core's 120
    const std::u16string advice = Repeated(u"You had better go home", u" and you had better not study", 12, u".");
    // 88 words: under the core's 120
    const std::u16string relatives = Repeated(u"I know what he said", u" and what you read is true", 12, u".");
    // 76 words: under the core's 120
    const std::u16string causatives = Repeated(u"He made me go", u" and she made him read the book", 12, u".");
    const std::u16string perfect = Repeated(u"Have you ever read", u" this book and", 30, u" that book?");
    const std::u16string phrases = Repeated(u"Thank you", u", excuse me", 30, u", thank you.");
    const std::u16string sentences[] = {perfect, phrases, u"Have you?", u"What have?", u"Have ever seen?",
                                        u"Has read the book?", u"Thank you, .", u", thank you!",
                                        u"Could you?", u"May I", u"Would you could you open?",
                                        u"Too young to.", u"He is too to drive.", advice,
                                        u"You had better.", u"Had better go!", u"You'd better not.",
                                        causatives, u"He made me.", u"Made him go the.", u"Made me.",
                                        u"Would you like?", u"I'd like.", u"Like the book would.",
                                        relatives, u"What I.", u"I know what."};
    ExpectJapaneseForEach(sentences);
}

// Kind, written in the hand rows as an everyday adjective, is the adjective as the bare
// predicate, before a noun after an article and with its phrase of to.
TEST_F(GrammarChain, TheSystemDictionaryReadsKindAsTheAdjectiveBeforeTheNoun)
{
    ExpectSystemDictionaryGives({
        {u"He is kind.", 0, u"彼は親切だ。"},
        {u"She was kind.", 1, u"彼女は親切でした。"},
        {u"He is a kind man.", 0, u"彼は親切な男だ。"},
        {u"She is kind to me.", 0, u"彼女は私に親切だ。"},
    });
}

// A bare cardinal after at, by or until is an hour of the clock, in words and in digits.
TEST_F(GrammarChain, TheSystemDictionaryReadsABareCardinalAfterAPrepositionAsAnHour)
{
    ExpectSystemDictionaryGives({
        {u"He came home at six.", 0, u"彼は六時に帰って来た。"},
        {u"I go to bed at 11.", 1, u"私は１１時に寝ます。"},
        {u"Finish it by five.", 0, u"五時までにそれを終えなさい。"},
        {u"I waited until ten.", 0, u"私は十時まで待った。"},
    });
}

// Years before old are an age with 歳, in words and in digits, in the clause's tense.
TEST_F(GrammarChain, TheSystemDictionaryWritesAnAgeWithSai)
{
    ExpectSystemDictionaryGives({
        {u"He is ten years old.", 0, u"彼は十歳だ。"},
        {u"I am 20 years old.", 1, u"私は２０歳です。"},
        {u"She was five years old.", 0, u"彼女は五歳だった。"},
    });
}

// Like with an object is suki with the copula, its object taking ga, in the clause's tense,
// negation and style.
TEST_F(GrammarChain, TheSystemDictionaryGivesLikeWithAnObjectSuki)
{
    ExpectSystemDictionaryGives({
        {u"I like apples.", 0, u"私はりんごが好きだ。"},
        {u"She liked cats.", 1, u"彼女は猫が好きでした。"},
        {u"I don't like this book.", 0, u"私はこの本が好きではない。"},
        {u"Do you like music?", 1, u"あなたは音楽が好きですか？"},
    });
}

// I want with an object is hoshii, its object taking ga; another's wanting keeps hoshigaru.
TEST_F(GrammarChain, TheSystemDictionaryGivesTheSpeakersWantHoshii)
{
    ExpectSystemDictionaryGives({
        {u"I want a new car.", 0, u"私は新車が欲しい。"},
        {u"I wanted a dog.", 1, u"私は犬が欲しかったです。"},
        {u"I don't want this book.", 0, u"私はこの本が欲しくない。"},
        {u"He wants a car.", 0, u"彼は車を欲しがる。"},
    });
}

// For before a cardinal and a noun of time says how long, with no postposition of purpose.
TEST_F(GrammarChain, TheSystemDictionaryGivesForWithANumberOfTimeADuration)
{
    ExpectSystemDictionaryGives({
        {u"I slept for three hours.", 0, u"私は三時間眠った。"},
        {u"I have lived here for five years.", 0, u"私は五年間ここに住んでいる。"},
        {u"I studied for two hours.", 1, u"私は二時間勉強しました。"},
    });
}

// A question for the subject, of a degree, of a number or of a reason closed by a period
// takes its particle before the period.
TEST_F(GrammarChain, TheSystemDictionaryClosesMoreQuestionsByAPeriodWithKa)
{
    ExpectSystemDictionaryGives({
        {u"Who broke the window.", 0, u"誰が窓を壊したか。"},
        {u"What happened.", 1, u"何が起こりましたか。"},
        {u"How old are you.", 1, u"あなたは何歳ですか。"},
        {u"How many books do you have.", 0, u"あなたは何冊の本を持っているか。"},
        {u"Why did you go.", 0, u"あなたはなぜ行ったのか。"},
    });
}

// A relative clause without its pronoun that ends in a preposition gives no postposition
// for it, in the present, the past and the perfect.
TEST_F(GrammarChain, TheSystemDictionaryDropsThePrepositionEndingARelativeClause)
{
    ExpectSystemDictionaryGives({
        {u"This is the house I live in.", 0, u"これは私が住んでいる家だ。"},
        {u"The man I talked to was kind.", 1, u"私が話した男は親切でした。"},
        {u"The boy I played with was kind.", 0, u"私が遊んだ少年は親切だった。"},
        {u"The house I have lived in is old.", 0, u"私が住んでいた家は古い。"},
    });
}

// A transitive verb whose object is left unsaid ends its clause alone, with no object
// particle; an object after it stays its object.
TEST_F(GrammarChain, TheSystemDictionaryLeavesOutAnUnsaidObject)
{
    ExpectSystemDictionaryGives({
        {u"I promise.", 0, u"私は約束する。"},
        {u"He didn't explain.", 1, u"彼は説明しませんでした。"},
        {u"I can explain.", 0, u"私は説明できる。"},
        {u"I'll explain it later.", 0, u"私は後でそれを説明するだろう。"},
    });
}

// A gerund with its own verb phrase as a verb's object goes first, before koto wo.
TEST_F(GrammarChain, TheSystemDictionaryPutsAGerundObjectBeforeKotoWo)
{
    ExpectSystemDictionaryGives({
        {u"I enjoyed playing tennis.", 0, u"私はテニスをすることを楽しんだ。"},
        {u"He finished reading the book.", 1, u"彼は本を読むことを終えました。"},
        {u"I saw him playing tennis.", 0, u"私は彼がテニスをするのを見た。"},
    });
}

// The perfect with never or ever, and been to or there, tell an experience: the ta-form,
// koto ga and aru, plain in a relative clause.
TEST_F(GrammarChain, TheSystemDictionaryTellsAnExperienceWithKotoGaAru)
{
    ExpectSystemDictionaryGives({
        {u"I have never been to Kyoto.", 0, u"私は京都に行ったことがない。"},
        {u"Have you ever eaten sushi?", 1, u"あなたは今までに寿司を食べたことがありますか？"},
        {u"He has been to America.", 0, u"彼はアメリカに行ったことがある。"},
        {u"They have never met him.", 1, u"彼らは彼に会ったことがありません。"},
        {u"I have read the book.", 0, u"私は本を読んだ。"},
        {u"I have never been there.", 1, u"私はそこに行ったことがありません。"},
        {u"Kyoto is a city that I have never been to.", 1, u"京都は私が行ったことがない都会です。"},
        {u"The places he has been to are beautiful.", 1, u"彼が行ったことがある場所は美しいです。"},
        {u"It is the only city I have ever been to.", 0, u"それは私が今までに行ったことがある唯一の都会だ。"},
        {u"I know a man who has never seen the sea.", 1, u"私は海を見たことがない男を知っています。"},
    });
}

// Go or come with a to-infinitive of purpose: the continuative stem and ni; going to keeps
// its future.
TEST_F(GrammarChain, TheSystemDictionaryGivesThePurposeOfGoingOrComingWithNi)
{
    ExpectSystemDictionaryGives({
        {u"He came to see me.", 0, u"彼は私を見に来た。"},
        {u"She went to buy a book.", 1, u"彼女は本を買いに行きました。"},
        {u"I go to study English.", 0, u"私は英語を勉強しに行く。"},
        {u"They will come to meet you.", 0, u"彼らはあなたに会いに来る。"},
        {u"I am going to buy a car.", 0, u"私は車を買うつもりだ。"},
        {u"He came to play.", 0, u"彼は遊びに来た。"},
    });
}

// Telling a person a clause or a to-infinitive is iu, the person taking ni; a person as
// tell's only object takes ni.
TEST_F(GrammarChain, TheSystemDictionaryTellsAPersonAClauseWithNiAndIu)
{
    ExpectSystemDictionaryGives({
        {u"He told me that he was busy.", 0, u"彼は私に彼は忙しかったと言った。"},
        {u"Tell her I am busy.", 1, u"彼女に私は忙しいと言ってください。"},
        {u"I told him to wait.", 1, u"私は彼に待つように言いました。"},
        {u"Tell me about your family.", 0, u"あなたの家族について私に話しなさい。"},
        {u"He told the truth.", 0, u"彼は真実を話した。"},
        {u"I found the book that he lost.", 0, u"私は彼がなくした本を見つけた。"},
    });
}

// Long runs and broken pieces of telling still give Japanese.
TEST_F(GrammarChain, LongAndBrokenTellingStillGivesJapanese)
{
    // 103 words: under the core's 120
    const std::u16string told = Repeated(u"He told me that she told him that I told her", u" that he told", 34, u".");
    const std::vector<std::u16string> sentences = {told, u"Told me that.", u"Tell that.", u"Tell me me that that.",
                                                   u"That he told me.", u"Told told."};
    ExpectJapaneseForEach(sentences);
}

// Thanks for doing something give the te-form and kurete; take care of keeps its verb.
TEST_F(GrammarChain, TheSystemDictionaryThanksForDoingSomething)
{
    ExpectSystemDictionaryGives({
        {u"Take care of it.", 0, u"それの世話をしなさい。"},
        {u"Thank you for helping me.", 0, u"私を助けてくれてありがとう。"},
        {u"Thank you for coming!", 1, u"来てくれてありがとう！"},
        {u"Thank you.", 0, u"ありがとう。"},
    });
}

// Long runs and broken pieces of thanks still give Japanese.
TEST_F(GrammarChain, LongAndBrokenThanksStillGiveJapanese)
{
    // 86 words: under the core's 120
    const std::u16string thanks = Repeated(u"Thank you for the book", u" and the letter", 27, u".");
    const std::vector<std::u16string> sentences = {thanks, u"Thank you for.", u"For thank you.", u"Thanks for for.",
                                                   u"Thank you for helping.", u"Thank you for thank you."};
    ExpectJapaneseForEach(sentences);
}

// Commands of be with an adjective: its adverbial form before suru in the command's form.
TEST_F(GrammarChain, TheSystemDictionaryGivesCommandsOfBeWithAnAdjectiveSuru)
{
    ExpectSystemDictionaryGives({
        {u"Be quiet!", 0, u"静かにしなさい！"},
        {u"Be careful.", 1, u"注意深くしてください。"},
        {u"Please be quiet.", 0, u"静かにしてください。"},
        {u"Don't be late.", 0, u"遅くしないでください。"},
        {u"Don't be afraid!", 1, u"怖くしないでください！"},
    });
}

// Long runs and broken pieces of commands of be still give Japanese.
TEST_F(GrammarChain, LongAndBrokenCommandsOfBeStillGiveJapanese)
{
    // 103 words: under the core's 120
    const std::u16string quiet = Repeated(u"Be quiet", u" and be careful", 33, u"!");
    const std::vector<std::u16string> sentences = {quiet, u"Be.", u"Be be quiet.", u"Quiet be!", u"Don't be.",
                                                   u"Please be please.", u"Be quiet quiet careful."};
    ExpectJapaneseForEach(sentences);
}

// Parts of a group: the group with no, the quantity word after it as a noun, people
// counted as people (何人か).
TEST_F(GrammarChain, TheSystemDictionaryGivesPartsOfAGroupAfterTheGroupWithNo)
{
    ExpectSystemDictionaryGives({
        {u"Some of the boys were tired.", 0, u"少年の何人かは疲れていた。"},
        {u"Most of the students were absent.", 1, u"学生のほとんどは休んでいました。"},
        {u"Many of the books are old.", 0, u"本の多くは古い。"},
        {u"I read some of the books.", 0, u"私は本のいくつかを読んだ。"},
        {u"Each of them has a book.", 1, u"彼らのそれぞれが本を持っています。"},
    });
}

// Long runs and broken pieces of parts of a group still give Japanese.
TEST_F(GrammarChain, LongAndBrokenPartsOfAGroupStillGiveJapanese)
{
    // 110 words: under the core's 120
    const std::u16string part = Repeated(u"Some of the books", u" and most of them", 26, u" are old.");
    const std::vector<std::u16string> sentences = {part, u"Some of.", u"Of the books.", u"All of of them.",
                                                   u"Most of most of the books.", u"Each of."};
    ExpectJapaneseForEach(sentences);
}

// Exclamations: nanto before the phrase, darou or deshou after it, the subject first.
TEST_F(GrammarChain, TheSystemDictionaryGivesExclamationsWithNantoAndDarou)
{
    ExpectSystemDictionaryGives({
        {u"What a beautiful flower!", 0, u"なんと美しい花だろう！"},
        {u"What a kind boy!", 1, u"なんと親切な少年でしょう！"},
        {u"How kind!", 0, u"なんと親切なのだろう！"},
        {u"How big this house is!", 0, u"この家はなんと大きいのだろう！"},
        {u"How quiet the room is!", 1, u"部屋はなんと静かなのでしょう！"},
    });
}

// Long runs and broken pieces of exclamations still give Japanese.
TEST_F(GrammarChain, LongAndBrokenExclamationsStillGiveJapanese)
{
    // 112 words: under the core's 120
    const std::u16string what = Repeated(u"What a big", u" and very big", 36, u" house!");
    const std::vector<std::u16string> sentences = {what, u"What a!", u"How!", u"How how big!",
                                                   u"How big is!", u"What a house is!", u"How big the!",
                                                   u"What a he is!", u"What a big house he he is!", u"What is he!"};
    ExpectJapaneseForEach(sentences);
}

// Clauses opened by as soon as: the dictionary form and to sugu ni, before the main clause.
TEST_F(GrammarChain, TheSystemDictionaryGivesAsSoonAsWithToSuguNi)
{
    ExpectSystemDictionaryGives({
        {u"The boy read the book as soon as he came.", 0, u"彼が来るとすぐに少年は本を読んだ。"},
        {u"As soon as he came, the boy read the book.", 1, u"彼が来るとすぐに、少年は本を読みました。"},
        {u"I left as soon as the boy arrived.", 0, u"少年が着くとすぐに私は出発した。"},
        {u"As soon as he comes, the boy will read the book.", 0, u"彼が来るとすぐに、少年は本を読む。"},
    });
}

// Long runs and broken pieces of clauses opened by as soon as still give Japanese.
TEST_F(GrammarChain, LongAndBrokenAsSoonAsClausesStillGiveJapanese)
{
    // 114 words: under the core's 120
    const std::u16string soon = Repeated(u"He came", u" as soon as he", 28, u" came.");
    const std::vector<std::u16string> sentences = {soon, u"As soon as.", u"As soon as he.", u"He came as soon as.",
                                                   u"As soon as as soon as he came.", u"As soon, he came."};
    ExpectJapaneseForEach(sentences);
}

// None of a group: the group with no, none after it, the clause's negative.
TEST_F(GrammarChain, TheSystemDictionaryGivesNoneOfAGroupWithTheClausesNegative)
{
    ExpectSystemDictionaryGives({
        {u"None of the boys came.", 0, u"少年のどれも来なかった。"},
        {u"I read none of the books.", 0, u"私は本のどれも読まなかった。"},
        {u"None of them is a student.", 0, u"彼らのどれも学生ではない。"},
        {u"None of the students were late.", 0, u"学生のどれも遅くなかった。"},
    });
}

// Long runs and broken pieces of none of a group still give Japanese.
TEST_F(GrammarChain, LongAndBrokenNoneOfAGroupStillGiveJapanese)
{
    // 114 words: under the core's 120
    const std::u16string none = Repeated(u"None of the books", u" and none of them", 27, u" are old.");
    const std::vector<std::u16string> sentences = {none, u"None of.", u"None of none of them.", u"Of none.",
                                                   u"I read none of."};
    ExpectJapaneseForEach(sentences);
}

// The time something takes: the infinitive with noni, the span, kakaru; other verbs keep
// you ni.
TEST_F(GrammarChain, TheSystemDictionaryGivesTheTimeSomethingTakesWithNoniAndKakaru)
{
    ExpectSystemDictionaryGives({
        {u"It takes two hours to read the book.", 0, u"本を読むのに二時間かかる。"},
        {u"It took three days to write the letter.", 1, u"手紙を書くのに三日かかりました。"},
        {u"It takes time to learn English.", 0, u"英語を学ぶのに時間かかる。"},
        {u"He asked the boy to read the book.", 0, u"彼は少年に本を読むように尋ねた。"},
    });
}

// Long runs and broken pieces of the time something takes still give Japanese.
TEST_F(GrammarChain, LongAndBrokenTimesSomethingTakesStillGiveJapanese)
{
    // 105 words: under the core's 120
    const std::u16string takes =
        Repeated(u"It takes two hours to read the book", u" and it took three days to write it", 12, u".");
    const std::vector<std::u16string> sentences = {takes, u"It takes to.", u"It took two hours to.", u"Takes it to read.",
                                                   u"It takes it takes two hours."};
    ExpectJapaneseForEach(sentences);
}

// A clause-final too with a comma: the subject with mo, too and the comma dropped.
TEST_F(GrammarChain, TheSystemDictionaryGivesAClauseFinalTooAfterACommaWithMo)
{
    ExpectSystemDictionaryGives({
        {u"I like the book, too.", 0, u"私も本が好きだ。"},
        {u"He is busy, too.", 1, u"彼も忙しいです。"},
        {u"She was a student, too.", 0, u"彼女も学生だった。"},
    });
}

// Long runs and broken pieces of clause-final too still give Japanese.
TEST_F(GrammarChain, LongAndBrokenClauseFinalToosStillGiveJapanese)
{
    // 109 words: under the core's 120
    const std::u16string toos = Repeated(u"He is busy, too", u" and she is busy, too", 21, u".");
    const std::vector<std::u16string> sentences = {toos, u", too.", u"Too, too.", u"He is, too, busy, too.",
                                                   u"He is busy,, too."};
    ExpectJapaneseForEach(sentences);
}

// A subordinate clause before a command: the clause with its conjunction, the comma, the
// command in its style's form.
TEST_F(GrammarChain, TheSystemDictionaryGivesASubordinateClauseBeforeACommand)
{
    ExpectSystemDictionaryGives({
        {u"If he comes, tell me.", 0, u"彼が来るならば、私に話しなさい。"},
        {u"When you come, call me.", 1, u"あなたが来るとき、私を呼んでください。"},
        {u"If you are busy, go home.", 0, u"あなたが忙しいならば、帰りなさい。"},
        {u"If he comes, I will go.", 0, u"彼が来るならば、私は行く。"},
    });
}

// Long runs and broken pieces of subordinate clauses before commands still give Japanese.
TEST_F(GrammarChain, LongAndBrokenSubordinateClausesBeforeCommandsStillGiveJapanese)
{
    // 105 words: under the core's 120
    const std::u16string commands = Repeated(u"If he comes, read the book", u" and write the letter", 24, u".");
    const std::vector<std::u16string> sentences = {commands, u"If, read.", u"If he comes, .", u"When, when, go.",
                                                   u"If he comes, if he comes, read it."};
    ExpectJapaneseForEach(sentences);
}

// Nobody or nothing but a noun phrase: the phrase with igai no, the negative word, the
// clause's negative.
TEST_F(GrammarChain, TheSystemDictionaryGivesNobodyButAPhraseWithIgaiNo)
{
    ExpectSystemDictionaryGives({
        {u"I know nobody but him.", 0, u"私は彼以外の誰も知らない。"},
        {u"Nobody but the boy came.", 1, u"少年以外の誰も来ませんでした。"},
        {u"Nobody but him knows the book.", 0, u"彼以外の誰も本を知らない。"},
        {u"Nothing but the book was new.", 0, u"本以外の何も新しくなかった。"},
    });
}

// Long runs and broken pieces of nobody but a noun phrase still give Japanese.
TEST_F(GrammarChain, LongAndBrokenNobodyButPhrasesStillGiveJapanese)
{
    // 106 words: under the core's 120
    const std::u16string nobody = Repeated(u"Nobody but him came", u" but nobody but her read it", 17, u".");
    const std::vector<std::u16string> sentences = {nobody, u"Nobody but.", u"But nobody.", u"Nobody but nobody but him.",
                                                   u"I know nobody but."};
    ExpectJapaneseForEach(sentences);
}

// Parts of a group and none of a group as the subject of a verb of any form: the phrase
// holds the common number, so the verb agrees with it.
TEST_F(GrammarChain, TheSystemDictionaryGivesPartsOfAGroupAsTheSubjectOfAnyVerb)
{
    ExpectSystemDictionaryGives({
        {u"None of the boys came.", 0, u"少年のどれも来なかった。"},
        {u"Some of the boys came.", 1, u"少年の何人かは来ました。"},
        {u"All of them came.", 0, u"彼ら全員が来た。"},
        {u"Each of them came.", 0, u"彼らのそれぞれが来た。"},
    });
}

// A cardinal of a group: people counted with 人 after no uti no, things with tsu after no.
TEST_F(GrammarChain, TheSystemDictionaryGivesACardinalOfAGroupItsCounter)
{
    ExpectSystemDictionaryGives({
        {u"Two of them came.", 0, u"彼らのうちの二人が来た。"},
        {u"One of the boys came.", 1, u"少年のうちの一人は来ました。"},
        {u"He is one of my friends.", 0, u"彼は私の友達のうちの一人だ。"},
        {u"I read one of the books.", 0, u"私は本の一つを読んだ。"},
    });
}

// An adjective with a clause: the clause first with ga, node or to, the adjective.
TEST_F(GrammarChain, TheSystemDictionaryGivesAnAdjectiveWithAClause)
{
    ExpectSystemDictionaryGives({
        {u"I am glad you came.", 0, u"私はあなたが来たので嬉しい。"},
        {u"I'm glad that you came.", 1, u"私はあなたが来たので嬉しいです。"},
        {u"I am sorry I am late.", 0, u"私は私が遅いのですまない。"},
        {u"I am sure he will come.", 0, u"私は彼が来ると確かだ。"},
    });
}

// Long runs and broken pieces of adjectives with clauses still give Japanese.
TEST_F(GrammarChain, LongAndBrokenAdjectivesWithClausesStillGiveJapanese)
{
    // 93 words: under the core's 120
    const std::u16string glad = Repeated(u"I am glad you came", u" and I am sure he came", 17, u".");
    const std::vector<std::u16string> sentences = {glad, u"I am glad that.", u"Glad you came.", u"I am glad I am glad.",
                                                   u"I am sure that that he came."};
    ExpectJapaneseForEach(sentences);
}

// The dummy subject it with an adjective or seem and a clause: the clause first, made a noun
// with no as the adjective's subject, or linked to seem with youni; before growing dark or
// late, no Japanese.
TEST_F(GrammarChain, TheSystemDictionaryGivesTheDummyItBeforeAClause)
{
    ExpectSystemDictionaryGives({
        {u"It is true that he is sick.", 0, u"彼が病気なのは本当だ。"},
        {u"It is strange that she did not come.", 1, u"彼女が来なかったのは変です。"},
        {u"It was clear that the boy was a student.", 0, u"少年が学生だったのは明らかだった。"},
        {u"It seems that he is busy.", 0, u"彼が忙しいように見える。"},
        {u"It seemed that he was a student.", 1, u"彼が学生だったように見えました。"},
        {u"It is getting dark.", 0, u"暗くなっている。"},
        {u"It is getting late.", 1, u"遅くなっています。"},
    });
}

// Long runs and broken pieces of the dummy it with a clause still give Japanese.
TEST_F(GrammarChain, LongAndBrokenDummyItClausesStillGiveJapanese)
{
    // 111 words: under the core's 120
    const std::u16string clause = Repeated(u"It is true that he came", u" and it is strange that she came", 15, u".");
    const std::vector<std::u16string> sentences = {clause, u"It is true that.", u"It is that he came.",
                                                   u"It true that he came.", u"It is true that that it is true.",
                                                   u"It seems that.", u"It seems that it seems that he came."};
    ExpectJapaneseForEach(sentences);
}

// A noun phrase, be and a that-clause: the clause before the copula, made a noun with to iu
// koto.
TEST_F(GrammarChain, TheSystemDictionaryGivesAThatClauseAfterBe)
{
    ExpectSystemDictionaryGives({
        {u"The problem is that we have no money.", 0, u"問題は私たちがお金がないということだ。"},
        {u"The reason is that she was ill.", 1, u"理由は彼女が病気だったということです。"},
    });
}

// Long runs and broken pieces of that-clauses after be still give Japanese.
TEST_F(GrammarChain, LongAndBrokenThatClausesAfterBeStillGiveJapanese)
{
    // 111 words: under the core's 120
    const std::u16string clause = Repeated(u"The problem is that he came", u" and the reason is that she came", 15, u".");
    const std::vector<std::u16string> sentences = {clause, u"The problem is that.", u"The problem is that that he came.",
                                                   u"The problem that he came.", u"Is that he came."};
    ExpectJapaneseForEach(sentences);
}

// An adjective with its complement before this or that and a singular noun: the
// determiner's phrase is the complement, and no noun follows the adjective.
TEST_F(GrammarChain, TheSystemDictionaryGivesAnAdjectiveWithThisAndANoun)
{
    ExpectSystemDictionaryGives({
        {u"I am tired of this work.", 0, u"私はこの仕事に飽きている。"},
        {u"I am tired of this work.", 1, u"私はこの仕事に飽きています。"},
        {u"I am afraid of this dog.", 0, u"私はこの犬が怖い。"},
        {u"I am interested in this book.", 1, u"私はこの本に興味を持っています。"},
    });
}

// An adjective with enough and a to-infinitive: the infinitive with noni before juubun and
// the adjective.
TEST_F(GrammarChain, TheSystemDictionaryGivesAnAdjectiveWithEnoughAndAnInfinitive)
{
    ExpectSystemDictionaryGives({
        {u"This box is light enough to carry.", 0, u"この箱は運ぶのに十分軽い。"},
        {u"She is rich enough to buy a car.", 1, u"彼女は車を買うのに十分裕福です。"},
        {u"He is tall enough.", 0, u"彼は十分背が高い。"},
    });
}

// What with a noun phrase before its subject and be: the subject first, nanto, the phrase,
// darou or deshou.
TEST_F(GrammarChain, TheSystemDictionaryGivesWhatBeforeASubjectAndBe)
{
    ExpectSystemDictionaryGives({
        {u"What a kind man he is!", 0, u"彼はなんと親切な男だろう！"},
        {u"What a big house this is!", 1, u"これはなんと大きい家でしょう！"},
        {u"What a kind boy!", 0, u"なんと親切な少年だろう！"},
    });
}

// A or an before a singular noun of time counts one unit (一時間, 一年間, 一か月間) after for
// and as the time something takes; an adjective before the noun keeps it a plain noun.
TEST_F(GrammarChain, TheSystemDictionaryCountsASpanOfOneUnit)
{
    ExpectSystemDictionaryGives({
        {u"I studied for an hour.", 0, u"私は一時間勉強した。"},
        {u"He lived in Tokyo for a year.", 1, u"彼は一年間東京に住んでいました。"},
        {u"It takes an hour to read the book.", 0, u"本を読むのに一時間かかる。"},
        {u"I stayed there for a month.", 0, u"私は一か月間そこに滞在した。"},
        {u"I stayed there for two weeks.", 1, u"私は二週間そこに滞在しました。"},
        {u"It was a long day.", 0, u"それは長い日だった。"},
    });
}

// Long runs and broken pieces of spans of one unit still give Japanese.
TEST_F(GrammarChain, LongAndBrokenSpansOfOneUnitStillGiveJapanese)
{
    // 93 words: under the core's 120
    const std::u16string spans = Repeated(u"I studied for an hour", u" and he read for a day", 17, u".");
    const std::vector<std::u16string> sentences = {spans, u"For an hour.", u"An hour a day.", u"A an hour.",
                                                   u"It takes a.", u"For a a day.", u"A month months."};
    ExpectJapaneseForEach(sentences);
}

// The time something takes a person: the person first with ga, the infinitive with noni,
// the span and kakaru; another verb with a person, a thing and a to-infinitive keeps the
// infinitive's purpose.
TEST_F(GrammarChain, TheSystemDictionaryGivesThePersonTheTimeTakes)
{
    ExpectSystemDictionaryGives({
        {u"It took me two hours to read the book.", 0, u"私が本を読むのに二時間かかった。"},
        {u"It took him an hour to write the letter.", 1, u"彼が手紙を書くのに一時間かかりました。"},
        {u"It takes me three days to read a book.", 0, u"私が本を読むのに三日かかる。"},
        {u"It took two hours to read the book.", 0, u"本を読むのに二時間かかった。"},
        {u"I gave him the book to read.", 0, u"私は読むために彼に本をあげた。"},
    });
}

// Long runs and broken pieces of the time a person takes still give Japanese.
TEST_F(GrammarChain, LongAndBrokenTimesAPersonTakesStillGiveJapanese)
{
    // 103 words: under the core's 120
    const std::u16string times = Repeated(u"It took me two hours to read the book", u" and it took him a day to come", 13, u".");
    const std::vector<std::u16string> sentences = {times, u"It took me.", u"It took me two hours to.",
                                                   u"Took me two hours to read.", u"It took me me two hours to read it.",
                                                   u"It takes to read me two hours."};
    ExpectJapaneseForEach(sentences);
}

// Some or all of a group of people counts them: the group, no and 何人か, or the group and
// 全員; a group of things keeps its quantity noun.
TEST_F(GrammarChain, TheSystemDictionaryCountsSomeOrAllOfAGroupOfPeople)
{
    ExpectSystemDictionaryGives({
        {u"Some of the students came.", 0, u"学生の何人かは来た。"},
        {u"All of the students came.", 1, u"学生全員は来ました。"},
        {u"Some of my friends live in Tokyo.", 0, u"私の友達の何人かは東京に住んでいる。"},
        {u"All of us went there.", 0, u"私たち全員がそこに行った。"},
        {u"I know all of them.", 1, u"私は彼ら全員を知っています。"},
        {u"Some of the books are old.", 0, u"本のいくつかは古い。"},
    });
}

// Long runs and broken pieces of counted groups still give Japanese.
TEST_F(GrammarChain, LongAndBrokenCountedGroupsStillGiveJapanese)
{
    // 103 words: under the core's 120
    const std::u16string groups = Repeated(u"Some of the students came", u" and all of them left", 18, u".");
    const std::vector<std::u16string> sentences = {groups, u"Some of.", u"All of us of them.", u"Of the students some.",
                                                   u"Some of all of them came.", u"All of some of the students."};
    ExpectJapaneseForEach(sentences);
}

// A question in question order closed by a period whose question phrase is whose with its
// noun or another phrase takes its particle before the period; a statement with be stays
// a statement.
TEST_F(GrammarChain, TheSystemDictionaryClosesQuestionsOfAnyPhraseByAPeriodWithKa)
{
    ExpectSystemDictionaryGives({
        {u"Whose book is this.", 0, u"これはだれの本か。"},
        {u"How long did you stay there.", 1, u"あなたはそこにどのくらいいましたか。"},
        {u"My name is Ken.", 0, u"私の名前はケンだ。"},
        {u"The book is this.", 1, u"本はこれです。"},
    });
}

// Long runs and broken pieces of questions closed by a period still give Japanese.
TEST_F(GrammarChain, LongAndBrokenQuestionsOfAnyPhraseStillGiveJapanese)
{
    // 100 words: under the core's 120
    const std::u16string whose = Repeated(u"Whose book is this", u" and whose book did you read", 16, u".");
    const std::vector<std::u16string> sentences = {whose, u"Whose.", u"Whose book.", u"Whose is.",
                                                   u"How long did.", u"Whose book is this this."};
    ExpectJapaneseForEach(sentences);
}

// Long runs and broken pieces of clock times, ages, liking and period questions still give
// Japanese.
TEST_F(GrammarChain, LongAndBrokenClockTimesAgesLikingAndPeriodQuestionsStillGiveJapanese)
{
    // 81 words: under the core's 120
    const std::u16string hours = Repeated(u"He came at six", u" and left at seven", 19, u".");
    const std::vector<std::u16string> sentences = {hours, u"At six.", u"At.", u"Six at.", u"At six six six.",
                                                   u"By until at ten.", u"He came at.",
                                                   u"Ten years old.", u"Old years ten.", u"He is ten ten years old old.",
                                                   u"I like.", u"Like.", u"Like like like the book.", u"The book likes.",
                                                   u"Who.", u"Who who broke.", u"I want.", u"I want want I.", u"For two.", u"For for three hours hours.", u"How many.", u"Why why.", u"How old."};
    ExpectJapaneseForEach(sentences);
}

// Long runs and broken pieces of experiences still give Japanese.
TEST_F(GrammarChain, LongAndBrokenExperiencesStillGiveJapanese)
{
    // 114 words: under the core's 120
    const std::u16string seen = Repeated(u"I have never seen a lion", u" and have never been to Kyoto", 18, u".");
    const std::vector<std::u16string> sentences = {seen, u"Never been.", u"Have ever.", u"Ever have been to.",
                                                   u"I have never never been to to Kyoto.", u"Have you ever ever?",
                                                   u"Been to Kyoto never."};
    ExpectJapaneseForEach(sentences);
}

// Long runs and broken pieces of purposes still give Japanese.
TEST_F(GrammarChain, LongAndBrokenPurposesStillGiveJapanese)
{
    // 117 words: under the core's 120
    const std::u16string chain = Repeated(u"He came to see me", u" and went to buy it", 22, u".");
    const std::vector<std::u16string> sentences = {chain, u"Came to.", u"Went to to buy.", u"To go to come.",
                                                   u"He came to go to come to see me.", u"Go to?"};
    ExpectJapaneseForEach(sentences);
}

// Long runs and broken pieces of the weather, of clauses of time, of have with no and of
// the negative pronouns still give Japanese.
TEST_F(GrammarChain, LongAndBrokenWeatherTimeHaveNoAndNegativePronounShapesStillGiveJapanese)
{
    // 86 words: under the core's 120
    const std::u16string times = Repeated(u"I read the book", u" after he came before", 20, u" she left.");
    // 74 words: under the core's 120
    const std::u16string owners = Repeated(u"I have no money", u" and he had no friends", 14, u".");
    const std::vector<std::u16string> sentences = {times, owners, u"It rained it.", u"It is cold it is.",
                                                   u"After.", u"Before he.", u"After before when.",
                                                   u"When after he came.", u"I have no.", u"No have.",
                                                   u"Have no money had.", u"Nobody nothing.", u"No one no one.", u"Such a.",
                                                   u"Nothing nobody came nothing.", u"Such a such a big."};
    ExpectJapaneseForEach(sentences);
}

// Numbers too long for the number rewriting, and runs of numbers and scale words, still
// give Japanese: the digits as they stand, never an empty sentence.
TEST_F(GrammarChain, BadNumbersStillGiveJapanese)
{
    ExpectSystemDictionaryGives({
        {u"The boy paid 123456789012345678901234567890 thousand yen.", 0,
         u"少年は１２３４５６７８９０１２３４５６７８９０１２３４５６７８９０千円を払った。"},
        {u"The boy paid 1.5 million million yen.", 0, u"少年は１５０万百万円を払った。"},
    });
}

// In the polite style a clause inside another keeps the plain style whatever gives its
// tense (have, will, can, the perfect, have with no), a negated copula keeps its negative
// there, and only the main predicate is polite.
TEST_F(GrammarChain, TheSystemDictionaryKeepsAClauseInsideAPoliteSentencePlain)
{
    ExpectSystemDictionaryGives({
        {u"If I have a car, I will go.", 1, u"私が車を持っているならば、私は行きます。"},
        {u"I am sure that he will come.", 1, u"私は彼が来ると確かです。"},
        {u"When he has finished the work, he will go home.", 1, u"彼が仕事を終えたとき、彼は帰ります。"},
        {u"If he can come, I will be happy.", 1, u"彼が来られるならば、私は嬉しいでしょう。"},
        {u"I think he has a car.", 1, u"私は彼は車を持っていると思います。"},
        {u"Because I had no money, I did not buy it.", 1, u"私がお金がなかったので、私はそれを買いませんでした。"},
        {u"The man who will come is my father.", 1, u"来る男は私の父です。"},
        {u"If I have a car, I will go.", 0, u"私が車を持っているならば、私は行く。"},
        {u"If you are not a student, you can not come.", 1, u"あなたが学生ではないならば、あなたは来られません。"},
        {u"I know that he was not a student.", 1, u"私は彼は学生ではなかったと知っています。"},
    });
}

// Long runs and broken pieces of clauses inside polite sentences still give Japanese.
TEST_F(GrammarChain, LongAndBrokenPlainClausesStillGiveJapanese)
{
    // 105 words: under the core's 120
    const std::u16string chain = Repeated(u"If I have a car", u" and he will come because he can go", 12, u", I will go.");
    const std::vector<std::u16string> sentences = {chain, u"If have.", u"Because will can.", u"If he can, I will.",
                                                   u"When has had, will.", u"I think that will can have."};
    ExpectJapaneseForEach(sentences);
}

// Not only ... but also joins two noun phrases (the second takes mo in place of its
// particle) or two verb phrases (the first in its dictionary form), with dake de naku.
TEST_F(GrammarChain, TheSystemDictionaryGivesNotOnlyButAlsoWithDakeDeNaku)
{
    ExpectSystemDictionaryGives({
        {u"Not only the boy but also the girl came.", 0, u"少年だけでなく女の子も来た。"},
        {u"She speaks not only English but also French.", 1, u"彼女は英語だけでなくフランス語も話します。"},
        {u"Not only you but I am tired.", 0, u"あなただけでなく私も疲れている。"},
        {u"She not only sings but also dances.", 1, u"彼女は歌うだけでなく踊ります。"},
        {u"He not only read books but also wrote letters.", 0, u"彼は本を読むだけでなく手紙を書いた。"},
    });
}

// Long runs and broken pieces of not only ... but also still give Japanese.
TEST_F(GrammarChain, LongAndBrokenNotOnlyButAlsoStillGiveJapanese)
{
    // 105 words: under the core's 120
    const std::u16string chain =
        Repeated(u"Not only the boy but also the girl came", u" and not only he but also she went", 12, u".");
    const std::vector<std::u16string> sentences = {chain, u"Not only.", u"But also.", u"Not only but also.",
                                                   u"Not only the boy but also.", u"But also the girl not only came.",
                                                   u"He not only not only reads but also but also writes."};
    ExpectJapaneseForEach(sentences);
}

// Neither of a group, neither alone and neither ... nor are negative words of their clause,
// which takes its negative: the group first with dochira mo, or mo after each phrase.
TEST_F(GrammarChain, TheSystemDictionaryGivesNeitherWithTheClausesNegative)
{
    ExpectSystemDictionaryGives({
        {u"Neither of them came.", 0, u"彼らのどちらも来なかった。"},
        {u"I know neither of them.", 1, u"私は彼らのどちらも知りません。"},
        {u"Neither came.", 0, u"どちらも来なかった。"},
        {u"Neither he nor she came.", 1, u"彼も彼女も来ませんでした。"},
        {u"He drinks neither tea nor coffee.", 0, u"彼は茶もコーヒーも飲まない。"},
        {u"Neither my father nor my mother was at home.", 0, u"私の父も私の母も家にいなかった。"},
    });
}

// Long runs and broken pieces of neither still give Japanese.
TEST_F(GrammarChain, LongAndBrokenNeitherStillGiveJapanese)
{
    // 103 words: under the core's 120
    const std::u16string chain = Repeated(u"Neither he nor she came", u" and neither of them drank tea nor milk", 12, u".");
    const std::vector<std::u16string> sentences = {chain, u"Neither.", u"Nor.", u"Neither nor.", u"Neither of.",
                                                   u"Neither of neither of them came.", u"Nor he neither she came.",
                                                   u"Neither he nor she nor they came."};
    ExpectJapaneseForEach(sentences);
}

// The same noun as a noun phrase puts the phrase first with to before onaji and the noun,
// the same as a noun phrase gives the phrase, to and onaji.
TEST_F(GrammarChain, TheSystemDictionaryGivesTheSameAsAPhraseWithToOnaji)
{
    ExpectSystemDictionaryGives({
        {u"I have the same book as you.", 0, u"私はあなたと同じ本を持っている。"},
        {u"She is the same age as my sister.", 1, u"彼女は私の姉妹と同じ年です。"},
        {u"He goes to the same school as his brother.", 0, u"彼は兄弟と同じ学校に行く。"},
        {u"This is the same as that.", 0, u"これはそれと同じだ。"},
        {u"He said the same thing.", 0, u"彼は同じ事を言った。"},
    });
}

// Long runs and broken pieces of the same as still give Japanese.
TEST_F(GrammarChain, LongAndBrokenSameAsPhrasesStillGiveJapanese)
{
    // 98 words: under the core's 120
    const std::u16string chain = Repeated(u"I have the same book as you", u" and the same pen as the boy", 13, u".");
    const std::vector<std::u16string> sentences = {chain, u"The same as.", u"Same as.", u"As the same.",
                                                   u"The same book as.", u"The same as the same as that.",
                                                   u"It is the same book as as you."};
    ExpectJapaneseForEach(sentences);
}

// Spans and points of time: a counted span before ago or later says when with mae ni or go
// ni, in before a span gives go ni, by before a time made ni, since kara, and a span as the
// object of wait or sleep takes no particle.
TEST_F(GrammarChain, TheSystemDictionaryGivesSpansAndPointsOfTime)
{
    ExpectSystemDictionaryGives({
        {u"I came here two years ago.", 0, u"私は二年前にここに来た。"},
        {u"She came back three days later.", 1, u"彼女は三日後に戻りました。"},
        {u"I met him a year ago.", 0, u"私は一年前に彼に会った。"},
        {u"I will come back in two hours.", 0, u"私は二時間後に戻る。"},
        {u"I waited for two hours.", 1, u"私は二時間待ちました。"},
        {u"He slept eight hours.", 0, u"彼は八時間寝た。"},
        {u"He stayed there for a day.", 0, u"彼は一日そこに滞在した。"},
        {u"Finish the work by tomorrow.", 1, u"明日までに仕事を終えてください。"},
        {u"I have to finish it by Monday.", 0, u"私は月曜日までにそれを終えなければならない。"},
        {u"I waited for him since five.", 0, u"私は五時から彼を待った。"},
        {u"He came here a long time ago.", 0, u"彼はずっと前にここに来た。"},
        {u"I will see you later.", 0, u"私は後であなたを見る。"},
        {u"I walk every evening.", 1, u"私は毎晩歩きます。"},
        {u"I stayed for three days.", 0, u"私は三日間滞在した。"},
        {u"He came back ten days later.", 1, u"彼は十日後に戻りました。"},
        {u"I met her three years ago.", 0, u"私は三年前に彼女に会った。"},
        {u"It rained for seven days.", 0, u"七日間雨が降った。"},
        {u"I spent two hours there.", 0, u"私はそこで二時間を過ごした。"},
    });
}

// Long runs and broken pieces of spans and points of time still give Japanese.
TEST_F(GrammarChain, LongAndBrokenSpansAndPointsOfTimeStillGiveJapanese)
{
    // 96 words: under the core's 120
    const std::u16string spans = Repeated(u"I came two years ago", u" and he came three days later", 18, u".");
    const std::vector<std::u16string> sentences = {spans, u"Ago.", u"Two years ago ago.", u"Later two days.",
                                                   u"A ago.", u"In an hour ago.", u"By.", u"For a day day later.",
                                                   u"Three ago later."};
    ExpectJapaneseForEach(sentences);
}

// What must, cannot or should be so of a state gives ni chigai nai, hazu ga nai or hazu da;
// be after a modal as a verb of place gives its place ni; be used to a noun phrase gives
// nareteiru.
TEST_F(GrammarChain, TheSystemDictionaryGivesWhatMustBeSoAndBeingUsedToSomething)
{
    ExpectSystemDictionaryGives({
        {u"You must be tired.", 0, u"あなたは疲れているに違いない。"},
        {u"He must be hungry.", 1, u"彼はお腹が空いているに違いありません。"},
        {u"He can't be hungry.", 0, u"彼はお腹が空いているはずがない。"},
        {u"You should be tired.", 1, u"あなたは疲れているはずです。"},
        {u"It can't be true.", 0, u"それは本当のはずがない。"},
        {u"He may be at home.", 0, u"彼は家にいるかもしれない。"},
        {u"He may be in the garden.", 1, u"彼は庭にいるかもしれません。"},
        {u"He must be at school.", 0, u"彼は学校にいるに違いない。"},
        {u"He is at home.", 0, u"彼は家にいる。"},
        {u"I am used to the noise.", 0, u"私は雑音に慣れている。"},
        {u"He was used to the work.", 1, u"彼は仕事に慣れていました。"},
        {u"I used to play tennis.", 0, u"私はテニスをしたものだ。"},
    });
}

// Long runs and broken pieces of what must be so and of being used to still give Japanese.
TEST_F(GrammarChain, LongAndBrokenInferencesAndHabitsStillGiveJapanese)
{
    // 112 words: under the core's 120
    const std::u16string states = Repeated(u"You must be tired", u" and he may be at home", 18, u".");
    const std::vector<std::u16string> sentences = {states, u"Must be tired.", u"Be used to.", u"Used to the.",
                                                   u"He must must be tired.", u"It can't be.", u"At home may be.",
                                                   u"He is used to to the noise."};
    ExpectJapaneseForEach(sentences);
}

// Let me as a command asks leave with the causative's te-form and kudasai, me giving no
// Japanese; let with another object or after a subject keeps the causative; care without
// an object is kamau.
TEST_F(GrammarChain, TheSystemDictionaryGivesLetMeAsAskingLeave)
{
    ExpectSystemDictionaryGives({
        {u"Let me know.", 0, u"知らせてください。"},
        {u"Let me go.", 1, u"行かせてください。"},
        {u"Let me think.", 0, u"考えさせてください。"},
        {u"Let me see the book.", 0, u"本を見させてください。"},
        {u"Please let me know.", 1, u"知らせてください。"},
        {u"Let me know, please.", 0, u"知らせてください。"},
        {u"Let me go!", 0, u"行かせてください！"},
        {u"Let him go.", 0, u"彼を行かせなさい。"},
        {u"He let me go.", 1, u"彼は私を行かせました。"},
        {u"I don't care.", 0, u"私は構わない。"},
        {u"He doesn't care.", 1, u"彼は構いません。"},
        {u"I care about you.", 0, u"私はあなたを気にする。"},
        {u"Don't worry.", 1, u"心配しないでください。"},
        {u"Let's go.", 0, u"行こう。"},
    });
}

// Long runs and broken pieces of let me still give Japanese.
TEST_F(GrammarChain, LongAndBrokenLetMeCommandsStillGiveJapanese)
{
    // 117 words: under the core's 120
    const std::u16string commands = Repeated(u"Let me know", u" and let me go and see the book", 14, u".");
    const std::vector<std::u16string> sentences = {commands, u"Let me.", u"Me know.", u"Let me me go.",
                                                   u"Please let.", u"Let me, please.", u"Let me let me know!",
                                                   u"I don't care care."};
    ExpectJapaneseForEach(sentences);
}

// A question inside a clause as a verb's object: the inner clause with ga and ka, or
// kadouka after whether, before the verb; a question word with an infinitive takes beki.
TEST_F(GrammarChain, TheSystemDictionaryGivesAQuestionInsideAClauseWithKa)
{
    ExpectSystemDictionaryGives({
        {u"Do you know where he lives?", 0, u"あなたは彼がどこに住んでいるか知っているか？"},
        {u"Do you know where she lives?", 1, u"あなたは彼女がどこに住んでいるか知っていますか？"},
        {u"I don't know why he left.", 0, u"私は彼がなぜ出発したか知らない。"},
        {u"Do you know who wrote this book?", 0, u"あなたは誰がこの本を書いたか知っているか？"},
        {u"I don't know where to go.", 0, u"私はどこへ行くべきか知らない。"},
        {u"She knows how to swim.", 1, u"彼女はどうやって泳ぐか知っています。"},
        {u"I asked her why she was late.", 1, u"私は彼女に彼女がなぜ遅かったか尋ねました。"},
        {u"He asked me whether I could swim.", 1, u"彼は私に私が泳げたかどうか尋ねました。"},
        // Wonder takes if as whether, and its clause as its object; alone it keeps its verb.
        {u"I wonder if he will come.", 1, u"私は彼が来るかどうか不思議に思います。"},
        {u"I wonder.", 0, u"私は不思議に思う。"},
        // A clause of if after a verb that takes no question stays a condition.
        {u"I will go if he comes.", 0, u"彼が来るならば私は行く。"},
    });
}

// Long runs and broken pieces of questions inside clauses still give Japanese.
TEST_F(GrammarChain, LongAndBrokenQuestionsInsideClausesStillGiveJapanese)
{
    // 103 words: under the core's 120
    const std::u16string chain = Repeated(u"I know where he lives", u" and why she came and who wrote it", 12, u".");
    const std::vector<std::u16string> sentences = {chain, u"I know where.", u"Where to.", u"Ask him why.",
                                                   u"I don't know what to.", u"I wonder whether whether he came.",
                                                   u"Tell me how to how to swim."};
    ExpectJapaneseForEach(sentences);
}

// A question inside a clause that asks for the predicate of be: the subject with ga, the
// question word in the predicate's place and ka, the present be left out; where asks for
// the place of the locative be, how with an adjective for a degree or an age.
TEST_F(GrammarChain, TheSystemDictionaryGivesAQuestionForThePredicateOfBeInsideAClause)
{
    ExpectSystemDictionaryGives({
        {u"I don't know who he is.", 0, u"私は彼が誰か知らない。"},
        {u"Do you know what this is?", 1, u"あなたはこれが何か知っていますか？"},
        {u"I knew who she was.", 0, u"私は彼女が誰だったか知っていた。"},
        {u"Do you know what time it is?", 0, u"あなたは何時か知っているか？"},
        {u"I don't know where he is.", 1, u"私は彼がどこにいるか知りません。"},
        {u"Do you know where my book is?", 0, u"あなたは私の本がどこにあるか知っているか？"},
        {u"Do you know how old he is?", 0, u"あなたは彼が何歳か知っているか？"},
        {u"I know how big it is.", 0, u"私はそれがどのくらい大きいか知っている。"},
        // The question itself keeps its own order.
        {u"Who was the girl?", 1, u"女の子は誰でしたか？"},
    });
}

// Be with a phrase of for or from is the copula: for gives no tame, from after a person no
// shusshiN; a question word in the phrase's place goes before the postposition, what with
// like asks dou, and an adjective with its own preposition takes its frame's particle.
TEST_F(GrammarChain, TheSystemDictionaryGivesBeWithAPhraseOfForOrFromTheCopula)
{
    ExpectSystemDictionaryGives({
        {u"What is this for?", 0, u"これは何のためか？"},
        {u"Who is that letter for?", 1, u"その手紙は誰のためですか？"},
        {u"These flowers are for my mother.", 0, u"これらの花は私の母のためだ。"},
        {u"Where are you from?", 1, u"あなたはどこの出身ですか？"},
        {u"He is from Tokyo.", 0, u"彼は東京の出身だ。"},
        {u"The letter is from my father.", 1, u"手紙は私の父からです。"},
        {u"What is the weather like?", 0, u"天気はどうか？"},
        {u"What are you afraid of?", 1, u"あなたは何が怖いですか？"},
        {u"What is she interested in?", 0, u"彼女は何に興味を持っているか？"},
        // Be with a phrase of place stays be of place, and a verb keeps its preposition.
        {u"The book is on the desk.", 0, u"本は机の上にある。"},
        {u"Where do you come from?", 0, u"あなたはどこから来るか？"},
    });
}

// Long runs and broken pieces of be with a phrase of for or from still give Japanese.
TEST_F(GrammarChain, LongAndBrokenPhrasesOfForOrFromAfterBeStillGiveJapanese)
{
    // 105 words: under the core's 120
    const std::u16string chain = Repeated(u"This is for you", u" and he is from Tokyo and it is for him", 10, u".");
    const std::vector<std::u16string> sentences = {chain, u"What is for?", u"Where from?", u"Is this for?",
                                                   u"What is this for for?", u"Where are you from from?"};
    ExpectJapaneseForEach(sentences);
}

// Long runs and broken pieces of questions for the predicate of be still give Japanese.
TEST_F(GrammarChain, LongAndBrokenQuestionsForThePredicateOfBeStillGiveJapanese)
{
    // 105 words: under the core's 120
    const std::u16string chain = Repeated(u"I know who he is", u" and where she is and how old it is", 11, u".");
    const std::vector<std::u16string> sentences = {chain, u"I know who is.", u"Who he is.", u"I know what what it is.",
                                                   u"Do you know where is?", u"I know how old."};
    ExpectJapaneseForEach(sentences);
}

// What with a modal that lacks its verb is the thing one can do; be with where and a clause
// gives the clause before tokoro, that is why gives dakara and the clause.
TEST_F(GrammarChain, TheSystemDictionaryGivesFreeRelativesAndThatIsWhy)
{
    ExpectSystemDictionaryGives({
        {u"I did what I could.", 0, u"私は私ができることをした。"},
        {u"I will do what I can.", 1, u"私は私ができることをします。"},
        {u"This is where I live.", 0, u"ここは私が住んでいる所だ。"},
        {u"That is where he works.", 1, u"そこは彼が働く所です。"},
        {u"That is why I came.", 0, u"だから私は来た。"},
        {u"That's why he was angry.", 1, u"だから彼は怒っていました。"},
        // A noun before where keeps its relative clause, and that before a noun its noun.
        {u"This is the house where he lives.", 0, u"これは彼が住んでいる家だ。"},
        {u"That is the reason.", 0, u"それは理由だ。"},
    });
}

// Long runs and broken pieces of free relatives and that is why still give Japanese.
TEST_F(GrammarChain, LongAndBrokenFreeRelativesStillGiveJapanese)
{
    // 117 words: under the core's 120
    const std::u16string chain = Repeated(u"I did what I could", u" and this is where I live and that is why", 11, u".");
    const std::vector<std::u16string> sentences = {chain, u"What I could.", u"That is why.", u"This is where.",
                                                   u"That is why why I came.", u"I did what what I could.",
                                                   u"Where I live is where."};
    ExpectJapaneseForEach(sentences);
}

// Negated relative clauses and questions that lack their subject or their object: the
// negative goes to the verb, the modal or be inside the clause, which goes before its noun.
TEST_F(GrammarChain, TheSystemDictionaryGivesNegatedClausesWithAGap)
{
    ExpectSystemDictionaryGives({
        {u"The man who can not swim is my brother.", 0, u"泳げない男は私の兄弟だ。"},
        {u"I have a friend who can not speak English.", 1, u"私は英語が話せない友達がいます。"},
        {u"The book that is not new is mine.", 0, u"新しくない本は私のものだ。"},
        {u"She is a girl who is not afraid.", 1, u"彼女は怖くない女の子です。"},
        {u"He is a man who is not rich.", 0, u"彼は裕福でない男だ。"},
        {u"People who are not busy can come.", 0, u"忙しくない人が来られる。"},
    });
}

// Long runs and broken pieces of negated clauses with a gap still give Japanese.
TEST_F(GrammarChain, LongAndBrokenNegatedClausesWithAGapStillGiveJapanese)
{
    // 117 words: under the core's 120
    const std::u16string chain = Repeated(u"The man who can not swim", u" and who is not rich and who does not read", 11, u" came.");
    const std::vector<std::u16string> sentences = {chain, u"Who can not.", u"The man who is not.", u"Who does not?",
                                                   u"The book that is not not new.", u"The man who can not can not swim."};
    ExpectJapaneseForEach(sentences);
}

// That before a negated clause after a verb of thinking or saying is the conjunction: the
// clause goes before the verb with to.
TEST_F(GrammarChain, TheSystemDictionaryGivesThatBeforeANegatedClauseTheConjunction)
{
    ExpectSystemDictionaryGives({
        {u"I think that she can not swim.", 0, u"私は彼女は泳げないと思う。"},
        {u"I hope that he will not come.", 1, u"私は彼は来ないだろうと望みます。"},
        {u"She said that she did not know.", 0, u"彼女は彼女は知らなかったと言った。"},
        {u"I think that he cannot come.", 0, u"私は彼は来られないと思う。"},
        {u"I know that.", 0, u"私はそれを知っている。"},
    });
}

// In the polite style only the main predicate is polite: want, have to, had better and
// need not keep their plain reading in a subordinate clause, a clause object and a
// relative clause, and a negated na-adjective or perfect there its plain negative.
TEST_F(GrammarChain, TheSystemDictionaryKeepsClausesInsideAnotherPlainInThePoliteStyle)
{
    ExpectSystemDictionaryGives({
        {u"I want to go.", 1, u"私は行きたいです。"},
        {u"If I want to go, I will go.", 1, u"私が行きたいならば、私は行きます。"},
        {u"The boy who wants to go is here.", 1, u"行きたがっている少年はここにいます。"},
        {u"If I want the book, I buy it.", 1, u"私が本が欲しいならば、私はそれを買います。"},
        {u"When I had to go, he came.", 1, u"私が行かなければならなかったとき、彼は来ました。"},
        {u"I think you had better go.", 1, u"私はあなたは行った方がいいと思います。"},
        {u"I think you need not go.", 1, u"私はあなたは行かなくてもいいと思います。"},
        {u"He says that he is not kind.", 1, u"彼は彼は親切でないと言います。"},
        {u"If it is not quiet, I will go.", 1, u"それが静かでないならば、私は行きます。"},
        {u"If he has not come, I will go.", 1, u"彼が来ていないならば、私は行きます。"},
        {u"I think he has never seen it.", 1, u"私は彼はそれを見たことがないと思います。"},
        {u"He has not come.", 1, u"彼は来ていません。"},
    });
}

// Should in an if-clause puts a case: the verb's ta-form and ra; elsewhere it keeps beki.
TEST_F(GrammarChain, TheSystemDictionaryGivesShouldInAnIfClauseTheTaFormAndRa)
{
    ExpectSystemDictionaryGives({
        {u"If it should rain, I will stay home.", 0, u"雨が降ったら、私は家にいる。"},
        {u"If he should come, tell me.", 1, u"彼が来たら、私に話してください。"},
        {u"I will stay home if it should rain.", 0, u"雨が降ったら私は家にいる。"},
        {u"I think you should go.", 1, u"私はあなたは行った方がいいと思います。"},
    });
}

// An adjective takes the reading its subject or noun asks for: the weather, a day or a room
// is hot or cold with 暑い and 寒い, food, drink and water with 熱い and 冷たい; a person is
// tall or short with 背が, a thing with 高い and 短い; a person who is fine is 元気.
TEST_F(GrammarChain, TheSystemDictionaryChoosesAnAdjectiveByWhatItDescribes)
{
    ExpectSystemDictionaryGives({
        {u"This room is hot.", 0, u"この部屋は暑い。"},
        {u"It was a hot day.", 1, u"それは暑い日でした。"},
        {u"The soup is hot.", 0, u"スープは熱い。"},
        {u"It is cold today.", 0, u"今日寒い。"},
        {u"The water is cold.", 1, u"水は冷たいです。"},
        {u"I want a cold drink.", 0, u"私は冷たい飲み物が欲しい。"},
        {u"He is a tall man.", 0, u"彼は背が高い男だ。"},
        {u"That tree is tall.", 2, u"その木は高い。"},
        {u"The boy is short.", 0, u"少年は背が低い。"},
        {u"This pencil is short.", 0, u"この鉛筆は短い。"},
        {u"I am fine.", 1, u"私は元気です。"},
        {u"It is warm today.", 0, u"今日暖かい。"},
        {u"I drank warm milk.", 0, u"私は温かい牛乳を飲んだ。"},
    });
}

// Long runs and broken pieces of adjectives chosen by their noun still give Japanese.
TEST_F(GrammarChain, LongAndBrokenAdjectiveChoicesStillGiveJapanese)
{
    // 100 words: under the core's 120
    const std::u16string chain = Repeated(u"The room is hot", u" and the hot tea is cold and the tall boy is short", 8, u".");
    const std::vector<std::u16string> sentences = {chain, u"Hot.", u"Cold hot cold.", u"The hot.", u"Is tall.",
                                                   u"The hot cold tall short tea.", u"Hot is the room is hot."};
    ExpectJapaneseForEach(sentences);
}

// Choices by context over the system dictionary: a verb whose object is a question word
// takes its everyday reading unless the question phrase is of the kind a reading asks for;
// a negated subordinate clause leaves the command after it alone; liking inside another
// clause keeps its negation and tense in the polite style; will after a pronoun in a clause
// object is the modal; have as a verb after do is motte-iru, and having a meal eating it;
// naraba follows a noun or liking without da, toki and aida a noun with no, node na.
TEST_F(GrammarChain, TheSystemDictionaryChoosesByContextAroundGapsClausesAndModals)
{
    ExpectSystemDictionaryGives({
        {u"What did you take?", 0, u"あなたは何を取ったか？"},
        {u"What did you take?", 1, u"あなたは何を取りましたか？"},
        {u"Who did you take?", 0, u"あなたは誰を連れて行ったか？"},
        {u"What medicine did you take?", 0, u"あなたはなんの薬を飲んだか？"},
        {u"If you don't go, call me.", 0, u"あなたが行かないならば、私を呼びなさい。"},
        {u"If you are not busy, help me.", 1, u"あなたが忙しくないならば、私を助けてください。"},
        {u"If you don't have to go, stay.", 0, u"あなたが行かなくてもいいならば、滞在しなさい。"},
        {u"If he comes, don't read the book.", 1, u"彼が来るならば、本を読まないでください。"},
        {u"When it is cold, don't go.", 0, u"寒いとき、行かないでください。"},
        {u"I know that he does not like fish.", 1, u"私は彼は魚が好きではないと知っています。"},
        {u"I know that he liked fish.", 1, u"私は彼は魚が好きだったと知っています。"},
        {u"When he did not like it, he came.", 1, u"彼がそれが好きではなかったとき、彼は来ました。"},
        {u"I think it will be cold.", 0, u"私はそれは寒いだろうと思う。"},
        {u"I think she will be happy.", 1, u"私は彼女は嬉しいだろうと思います。"},
        {u"He has a strong will.", 0, u"彼は強い意志を持っている。"},
        {u"How much money do you have?", 0, u"あなたはどのくらいのお金を持っているか？"},
        {u"Do you have a pen?", 1, u"あなたはペンを持っていますか？"},
        {u"Did he have a car?", 0, u"彼は車を持っていたか？"},
        {u"She had lunch with him.", 0, u"彼女は彼と昼食を食べた。"},
        {u"Did you have dinner?", 1, u"あなたは夕食を食べましたか？"},
        {u"We have breakfast at seven.", 0, u"私たちは七時に朝食を食べる。"},
        {u"Let's have a meal.", 1, u"食事をしましょう。"},
        {u"If he is a student, he comes.", 0, u"彼が学生ならば、彼は来る。"},
        {u"If you like it, tell me.", 1, u"あなたがそれが好きならば、私に話してください。"},
        {u"If it is quiet, I go.", 0, u"それが静かならば、私は行く。"},
        {u"When he is a student, he comes.", 1, u"彼が学生のとき、彼は来ます。"},
        {u"Because it is quiet, I go.", 0, u"それが静かなので、私は行く。"},
        {u"While he is a student, he reads.", 0, u"彼が学生のあいだ、彼は読む。"},
    });
}

// Long runs and broken pieces of gapped questions, negated clauses before commands and
// pronouns before will still give Japanese.
TEST_F(GrammarChain, LongAndBrokenContextChoicesStillGiveJapanese)
{
    // 116 words: under the core's 120
    const std::u16string chain =
        Repeated(u"If you do not like it", u" and he does not take it and it will be cold", 9, u", tell me.");
    const std::vector<std::u16string> sentences = {chain, u"What did take?", u"If not, stay.", u"Will it?",
                                                   u"It will.", u"Take what?", u"If you don't, don't."};
    ExpectJapaneseForEach(sentences);
}

// Clause shapes the other families leave, over the system dictionary: a pronoun and a
// modal in a verb's object clause, no longer and never negating their clause, be about to,
// what time asking when, nothing with a to-infinitive after there is.
TEST_F(GrammarChain, TheSystemDictionaryGivesTheClauseShapesLeft)
{
    ExpectSystemDictionaryGives({
        {u"I think it will rain.", 0, u"私は雨が降ると思う。"},
        {u"I hope you will come.", 1, u"私はあなたは来ると望みます。"},
        {u"I think you will like it.", 0, u"私はあなたはそれが好きだと思う。"},
        {u"He no longer lives here.", 0, u"彼はもうここに住んでいない。"},
        {u"She no longer works there.", 1, u"彼女はもうそこで働きません。"},
        {u"He never comes.", 0, u"彼は決して来ない。"},
        {u"What time did you get up?", 0, u"あなたは何時に起きたか？"},
        {u"What time is it?", 0, u"何時か？"},
        {u"There is nothing to eat.", 0, u"何も食べることがない。"},
        {u"There was nothing to say.", 1, u"何も言うことがありませんでした。"},
        {u"I was about to leave.", 0, u"私は出発するところだった。"},
        {u"He is about to go out.", 1, u"彼は出かけるところです。"},
    });
}

// Long runs and broken pieces of the clause shapes still give Japanese.
TEST_F(GrammarChain, LongAndBrokenClauseShapesStillGiveJapanese)
{
    // 115 words: under the core's 120
    const std::u16string chain = Repeated(u"I think it will rain", u" and you will like it and he no longer comes", 11, u".");
    const std::vector<std::u16string> sentences = {chain, u"I think it will.", u"Will rain.", u"I think will come.",
                                                   u"No longer.", u"He no longer.", u"I was about to.", u"About to leave.",
                                                   u"What time?", u"What time what time did you get up up?",
                                                   u"There is nothing to.", u"There is nothing to to eat."};
    ExpectJapaneseForEach(sentences);
}

// Have with a drink or a food as its object, through the system dictionary's sets: a drink
// is drunk, a food or a meal eaten, in the past and negated; what else is had is held.
TEST_F(GrammarChain, TheSystemDictionaryGivesHaveWithADrinkOrAFoodNomuOrTaberu)
{
    ExpectSystemDictionaryGives({
        {u"We had dinner.", 0, u"私たちは夕食を食べた。"},
        {u"I had coffee.", 1, u"私はコーヒーを飲みました。"},
        {u"She had beer.", 0, u"彼女はビールを飲んだ。"},
        {u"He had a sandwich.", 0, u"彼はサンドイッチを食べた。"},
        {u"I didn't have breakfast.", 1, u"私は朝食を食べませんでした。"},
        {u"We have lunch.", 0, u"私たちは昼食を食べる。"},
        {u"Did you have coffee?", 1, u"あなたはコーヒーを飲みましたか？"},
        {u"Did you have a car?", 0, u"あなたは車を持っていたか？"},
        {u"He has a car.", 0, u"彼は車を持っている。"},
        {u"He had a lot of money.", 0, u"彼はたくさんのお金を持っていた。"},
    });
}

// The time something takes through the system dictionary: a counted span with no
// particle and it giving no Japanese, how long with kakaru, and in before a span read by
// the verb's own preposition as go ni.
TEST_F(GrammarChain, TheSystemDictionaryGivesTheTimeSomethingTakesKakaru)
{
    ExpectSystemDictionaryGives({
        {u"It takes ten minutes.", 0, u"十分かかる。"},
        {u"It took two hours.", 1, u"二時間かかりました。"},
        {u"It takes time.", 0, u"時間がかかる。"},
        {u"The work took three hours.", 0, u"仕事は三時間かかった。"},
        {u"How long does it take?", 1, u"どのくらいかかりますか？"},
        {u"How long did the trip take?", 0, u"旅行はどのくらいかかったか？"},
        {u"How long did you wait?", 1, u"あなたはどのくらい待ちましたか？"},
        {u"We will arrive in three days.", 0, u"私たちは三日後に着く。"},
    });
}

// How many before a noun through the system dictionary: the counter of the noun's kind,
// people 何人 and other things いくつ.
TEST_F(GrammarChain, TheSystemDictionaryGivesHowManyTheCounterOfItsNoun)
{
    ExpectSystemDictionaryGives({
        {u"How many books do you have?", 1, u"あなたは何冊の本を持っていますか？"},
        {u"How many dogs does he have?", 0, u"彼は何匹の犬を飼っているか？"},
        {u"How many cars do they have?", 0, u"彼らは何台の車を持っているか？"},
        {u"How many tickets did you buy?", 1, u"あなたは何枚の切符を買いましたか？"},
        {u"How many people came?", 0, u"何人が来たか？"},
        {u"How many apples did you eat?", 0, u"あなたはいくつのりんごを食べたか？"},
    });
}

// The time of the clock through the system dictionary: it as the subject of be with an
// hour gives no Japanese.
TEST_F(GrammarChain, TheSystemDictionaryAsksAndTellsTheTimeWithoutIt)
{
    ExpectSystemDictionaryGives({
        {u"What time is it?", 1, u"何時ですか？"},
        {u"It is seven o'clock.", 0, u"七時だ。"},
        {u"It was three o'clock.", 1, u"三時でした。"},
        {u"It is a book.", 0, u"それは本だ。"},
    });
}

// Prepositions read by their object through the system dictionary's sets: with before a
// thing gives de and before a person to; for after an adjective niha before a person and
// ni before a thing, before a meal or an occasion ni, before a span 間, before a sum of
// money de and after thanks wo, while an interjection's own preposition keeps its phrase;
// about before units of time or measure gurai, before a topic nituite.
TEST_F(GrammarChain, TheSystemDictionaryReadsAPrepositionByItsObject)
{
    ExpectSystemDictionaryGives({
        {u"He cut the bread with a knife.", 0, u"彼はナイフでパンを切った。"},
        {u"I write with a pen.", 1, u"私はペンで書きます。"},
        {u"I talked with him.", 0, u"私は彼と話した。"},
        {u"Smoking is bad for you.", 0, u"喫煙はあなたには悪い。"},
        {u"This book is easy for him.", 1, u"この本は彼には簡単です。"},
        {u"We ate meat for dinner.", 0, u"私たちは夕食に肉を食べた。"},
        {u"I did it for her.", 0, u"私は彼女のためにそれをした。"},
        {u"It is good for your health.", 0, u"それはあなたの健康に良い。"},
        {u"I bought it for ten dollars.", 1, u"私は十ドルでそれを買いました。"},
        {u"I stayed there for a few days.", 0, u"私は数日間そこに滞在した。"},
        {u"He went to Kyoto for the weekend.", 1, u"彼は週末に京都に行きました。"},
        {u"Thank you for the letter.", 0, u"手紙をありがとう。"},
        {u"Thank you for coming.", 0, u"来てくれてありがとう。"},
        {u"Take care of it.", 0, u"それの世話をしなさい。"},
        {u"I waited about three hours.", 0, u"私は三時間ぐらい待った。"},
        {u"He walked about ten miles.", 1, u"彼は十マイルぐらい歩きました。"},
        {u"We talked about the book.", 0, u"私たちは本について話した。"},
    });
}

// Prepositions before objects of every kind, long and broken, still give Japanese.
TEST_F(GrammarChain, LongAndBrokenPrepositionsByObjectStillGiveJapanese)
{
    // 103 words: under the core's 120
    const std::u16string chain = Repeated(u"I wrote", u" with a pen for my mother about ten hours", 11, u".");
    const std::vector<std::u16string> sentences = {chain, u"With a knife.", u"For lunch for dinner.", u"About three.",
                                                   u"About three hours about.", u"He is bad for.", u"With with a pen.",
                                                   u"For about ten miles with.", u"Thank you for.",
                                                   u"Thanks for for the book.", u"Thank you for the letter for."};
    ExpectJapaneseForEach(sentences);
}

// A range after a verb through the system dictionary keeps its order, the start with kara
// and the end with made; from alone keeps kara and to alone ni.
TEST_F(GrammarChain, TheSystemDictionaryKeepsARangeFromItsStartToItsEnd)
{
    ExpectSystemDictionaryGives({
        {u"I work from Monday to Friday.", 0, u"私は月曜日から金曜日まで働く。"},
        {u"I study from morning till night.", 1, u"私は朝から夜まで勉強します。"},
        {u"We went from Tokyo to Osaka.", 0, u"私たちは東京から大阪まで行った。"},
        {u"He came from the school.", 0, u"彼は学校から来た。"},
        {u"We went to Osaka.", 1, u"私たちは大阪に行きました。"},
    });
}

// Ranges long, unfinished and out of order still give Japanese.
TEST_F(GrammarChain, LongAndBrokenRangesStillGiveJapanese)
{
    // 116 words: under the core's 120
    const std::u16string chain = Repeated(u"I worked", u" from Monday to Friday and", 22, u" from Tokyo to Osaka.");
    const std::vector<std::u16string> sentences = {chain, u"From Monday to Friday.", u"I work from to Friday.",
                                                   u"I work from Monday to.", u"I work to Friday from Monday.",
                                                   u"From from to to.", u"I work from Monday to Friday to Sunday."};
    ExpectJapaneseForEach(sentences);
}

// Verbs of state through the system dictionary: te-iru in the simple present and past, kept
// when negated or asked with do, and know's plain negative beside them.
TEST_F(GrammarChain, TheSystemDictionaryGivesVerbsOfStateTeIru)
{
    ExpectSystemDictionaryGives({
        {u"He lives in Osaka.", 0, u"彼は大阪に住んでいる。"},
        {u"We don't live here.", 1, u"私たちはここに住んでいません。"},
        {u"Where does she live?", 0, u"彼女はどこに住んでいるか？"},
        {u"The girl resembles her father.", 0, u"女の子は彼女の父に似ている。"},
        {u"My brother works for a bank.", 1, u"私の兄弟は銀行に勤めています。"},
        {u"She wore a white dress.", 0, u"彼女は白いドレスを着ていた。"},
        {u"I don't know the answer.", 0, u"私は答えを知らない。"},
    });
}

// The negated progressive, the perfect progressive and a perfect over a span of time up to
// now through the system dictionary: te-iru, in the past after had.
TEST_F(GrammarChain, TheSystemDictionaryGivesProgressivesAndSpannedPerfectsTeIru)
{
    ExpectSystemDictionaryGives({
        {u"She is not reading a book.", 0, u"彼女は本を読んでいない。"},
        {u"They were not playing tennis.", 1, u"彼らはテニスをしていませんでした。"},
        {u"I have been waiting for two hours.", 0, u"私は二時間待っている。"},
        {u"It had been raining.", 1, u"雨が降っていました。"},
        {u"They have been playing tennis.", 0, u"彼らはテニスをしている。"},
        {u"I have known him since 1990.", 0, u"私は１９９０年から彼を知っている。"},
        {u"I had lived there for two years.", 1, u"私は二年間そこに住んでいました。"},
        {u"I have been here for an hour.", 0, u"私は一時間ここにいる。"},
        {u"What are you doing?", 0, u"あなたは何をしているか？"},
        {u"I did my homework.", 1, u"私は宿題をしました。"},
        {u"I have finished my work.", 0, u"私は仕事を終えた。"},
    });
}

// The past of a verb of each conjugation class through the system dictionary, in the plain
// and the polite style.
TEST_F(GrammarChain, TheSystemDictionaryGivesThePastOfEachVerbClass)
{
    ExpectSystemDictionaryGives({
        {u"I wrote a letter.", 0, u"私は手紙を書いた。"},
        {u"I wrote a letter.", 1, u"私は手紙を書きました。"},
        {u"He went to school.", 0, u"彼は学校に行った。"},
        {u"I waited for him.", 0, u"私は彼を待った。"},
        {u"The dog died.", 0, u"犬は死んだ。"},
        {u"The dog died.", 1, u"犬は死にました。"},
        {u"She came yesterday.", 0, u"彼女は昨日来た。"},
        {u"We played tennis.", 0, u"私たちはテニスをした。"},
        {u"She swam in the river.", 0, u"彼女は川で泳いだ。"},
        {u"He spoke English.", 0, u"彼は英語を話した。"},
        {u"He called me.", 1, u"彼は私を呼びました。"},
        {u"I bought a book.", 0, u"私は本を買った。"},
        {u"I ate an apple.", 1, u"私はりんごを食べました。"},
    });
}

// Long runs and broken pieces of progressives, perfects and verbs of state still give
// Japanese.
TEST_F(GrammarChain, LongAndBrokenProgressivesAndPerfectsStillGiveJapanese)
{
    // 111 words: under the core's 120
    const std::u16string spans =
        Repeated(u"I have been waiting for two hours", u" and he has lived here for ten years", 13, u".");
    const std::vector<std::u16string> sentences = {spans, u"Have been waiting.", u"He is not not reading.",
                                                   u"She has been been living here.", u"Lives for since.",
                                                   u"I had been for two hours."};
    ExpectJapaneseForEach(sentences);
}

// A clause with a question tag through the system dictionary: the clause, then ne and the
// question mark, with no question particle and no negative from the tag; can or could
// without its verb is dekiru in the clause's tense and negation.
TEST_F(GrammarChain, TheSystemDictionaryGivesQuestionTagsNeAndBareCanDekiru)
{
    ExpectSystemDictionaryGives({
        {u"You are a student, aren't you?", 1, u"あなたは学生ですね？"},
        {u"She was there, wasn't she?", 0, u"彼女はそこにいたね？"},
        {u"They came, didn't they?", 1, u"彼らは来ましたね？"},
        {u"He will come, won't he?", 0, u"彼は来るね？"},
        {u"You can swim, can't you?", 0, u"あなたは泳げるね？"},
        {u"I can't.", 1, u"私はできません。"},
        {u"We could.", 0, u"私たちはできた。"},
        {u"He can swim, but I can't.", 0, u"彼は泳げるが、私はできない。"},
        // can with its verb gives the verb's potential.
        {u"I can swim.", 0, u"私は泳げる。"},
    });
}

// Long runs and broken pieces of question tags and of can without its verb still give
// Japanese.
TEST_F(GrammarChain, LongAndBrokenQuestionTagsAndBareCanStillGiveJapanese)
{
    // 103 words: under the core's 120
    const std::u16string chain =
        Repeated(u"It is cold", u" and you can swim and he will come and they came and I can", 7, u", isn't it?");
    const std::vector<std::u16string> sentences = {chain, u"Isn't it?", u", isn't it?", u"It is cold, isn't?",
                                                   u"It is cold, isn't it it?", u"Can.", u"I can can.",
                                                   u"It is cold, isn't it, don't you?"};
    ExpectJapaneseForEach(sentences);
}

// A free relative of what as the subject of any verb through the system dictionary: the
// clause before koto with wa, as with be; noun phrases joined by and agree with a plural
// verb.
TEST_F(GrammarChain, TheSystemDictionaryGivesFreeRelativeSubjectsAndJoinedSubjectsTheirVerbs)
{
    ExpectSystemDictionaryGives({
        {u"What he said surprised me.", 0, u"彼が言ったことは私を驚かせた。"},
        {u"What you said hurt her.", 1, u"あなたが言ったことは彼女を傷つけました。"},
        {u"What she wrote became famous.", 0, u"彼女が書いたことは有名になった。"},
        {u"What he said is true.", 0, u"彼が言ったことは本当だ。"},
        {u"Tom and Mary live in Kyoto.", 1, u"トムとメアリーが京都に住んでいます。"},
        {u"My father and mother work hard.", 0, u"私の父と母が一生懸命働く。"},
        // a question word alone as the subject stays a question.
        {u"What surprised you?", 0, u"何があなたを驚かせたか？"},
    });
}

// Long runs and broken pieces of free relative subjects and of joined subjects still give
// Japanese.
TEST_F(GrammarChain, LongAndBrokenFreeRelativeAndJoinedSubjectsStillGiveJapanese)
{
    // 105 words: under the core's 120
    const std::u16string names = Repeated(u"Tom", u" and Mary and John", 25, u" live in Kyoto.");
    const std::vector<std::u16string> sentences = {names, u"What what he said surprised me.", u"What he said.",
                                                   u"What he said surprised.", u"And Tom live.", u"Tom and live.",
                                                   u"What and Tom live."};
    ExpectJapaneseForEach(sentences);
}

// Not before a whole clause through the system dictionary denies it in part: the clause in
// its plain form with ga, its present copula na, then wake dewa nai, polite in the
// polite style.
TEST_F(GrammarChain, TheSystemDictionaryGivesNotBeforeAClauseWakeDewaNai)
{
    ExpectSystemDictionaryGives({
        {u"Not everyone is happy.", 0, u"みんなが嬉しいわけではない。"},
        {u"Not everybody can go.", 1, u"みんなが行けるわけではありません。"},
        {u"Not all of them came.", 0, u"彼ら全員が来たわけではない。"},
        {u"Not everyone likes sports.", 1, u"みんながスポーツが好きなわけではありません。"},
        // not inside the clause stays the clause's negative.
        {u"Everyone is not happy.", 0, u"みんなは嬉しくない。"},
    });
}

// Long runs and broken pieces of not before a clause still give Japanese.
TEST_F(GrammarChain, LongAndBrokenNotBeforeAClauseStillGiveJapanese)
{
    // 93 words: under the core's 120
    const std::u16string chain = Repeated(u"Not everyone", u" and everybody and all of them", 15, u" came.");
    const std::vector<std::u16string> sentences = {chain, u"Not.", u"Not not everyone came.", u"Not everyone.",
                                                   u"Not everyone is.", u"Not, everyone came."};
    ExpectJapaneseForEach(sentences);
}

// A possessive naming the clause's own subject gives nothing through the system
// dictionary, in either style; another's possessive, a possessive in the subject and one
// inside a coordinated subject stay.
TEST_F(GrammarChain, TheSystemDictionaryLeavesOutThePossessiveOfTheSubject)
{
    ExpectSystemDictionaryGives({
        {u"I washed my hands.", 0, u"私は手を洗った。"},
        {u"He lost his key.", 1, u"彼は鍵をなくしました。"},
        {u"They love their children.", 0, u"彼らは子供を愛する。"},
        {u"You lost your key.", 1, u"あなたは鍵をなくしました。"},
        {u"He washed my hands.", 0, u"彼は私の手を洗った。"},
        {u"My hands are cold.", 0, u"私の手は冷たい。"},
        {u"He and his wife came.", 0, u"彼と彼の妻は来た。"},
        {u"I think his mother is kind.", 1, u"私は彼の母は親切だと思います。"},
    });
}

// It as the subject of the weather or of an adjective with an infinitive gives nothing in
// the polite style as in the plain one, and with an adverb after the infinitive's verb.
TEST_F(GrammarChain, TheSystemDictionaryGivesADummyItNothingInThePoliteStyle)
{
    ExpectSystemDictionaryGives({
        {u"It is raining.", 1, u"雨が降っています。"},
        {u"It is cold.", 1, u"寒いです。"},
        {u"It is easy to read this book.", 1, u"この本を読むのは簡単です。"},
        {u"It is hard to learn English.", 1, u"英語を学ぶのは難しいです。"},
        {u"It is hard to swim fast.", 0, u"速く泳ぐのは難しい。"},
        {u"It is difficult to speak English well.", 1, u"よく英語を話すのは難しいです。"},
    });
}

// Person and people are human: the existential be after there and the locative be write
// iru for them as for children, and aru stays with things.
TEST_F(GrammarChain, TheSystemDictionaryGivesPeopleTheExistentialOfTheAnimate)
{
    ExpectSystemDictionaryGives({
        {u"There are many people in the park.", 0, u"公園に多くの人がいる。"},
        {u"There was a person in the room.", 1, u"部屋に人がいました。"},
        {u"Many people are in the park.", 0, u"多くの人が公園にいる。"},
        {u"There are many children in the park.", 0, u"公園に多くの子供がいる。"},
        {u"There are many books in the room.", 0, u"部屋に多くの本がある。"},
    });
}

// A measure of a substance through the system dictionary: the substance first, the count
// and its counter after it; the definite article keeps the noun and its phrase.
TEST_F(GrammarChain, TheSystemDictionaryGivesAMeasureAfterItsSubstance)
{
    ExpectSystemDictionaryGives({
        {u"I drank a cup of tea.", 0, u"私は茶一杯を飲んだ。"},
        {u"He drank two cups of coffee.", 1, u"彼はコーヒー二杯を飲みました。"},
        {u"She wants a glass of water.", 0, u"彼女は水一杯を欲しがる。"},
        {u"I ate a piece of cake.", 0, u"私はケーキ一切れを食べた。"},
        {u"She gave me a bottle of wine.", 0, u"彼女はワイン一本をくれた。"},
        {u"I bought a cup.", 0, u"私はカップを買った。"},
        {u"I have a cup of tea.", 0, u"私は茶一杯を持っている。"},
        {u"She had two cups of coffee.", 1, u"彼女はコーヒー二杯を持っていました。"},
    });
}

// How often in a span through the system dictionary: the span with ni first, then the count
// (週に三回, 月に二度), wherever the phrase stands in its clause.
TEST_F(GrammarChain, TheSystemDictionaryGivesHowOftenInASpanTheSpanFirst)
{
    ExpectSystemDictionaryGives({
        {u"We play tennis three times a week.", 0, u"私たちは週に三回テニスをする。"},
        {u"He goes to the library twice a month.", 0, u"彼は月に二度図書館に行く。"},
        {u"She visits her parents twice a year.", 1, u"彼女は年に二度両親を訪問します。"},
        {u"I take the medicine once a day.", 0, u"私は一日に一度薬を飲む。"},
    });
}

// A phrase of of after a noun through the system dictionary: the phrase goes before its noun
// with no, as a verb's object as well as a subject; a verb of its own with of (think of)
// keeps nituite, and a preposition of several words ending in of stays one.
TEST_F(GrammarChain, TheSystemDictionaryPutsAPhraseOfOfBeforeItsNoun)
{
    ExpectSystemDictionaryGives({
        {u"I know the name of the station.", 0, u"私は駅の名前を知っている。"},
        {u"She opened the door of the car.", 1, u"彼女は車のドアを開けました。"},
        {u"We visited the top of the mountain.", 0, u"私たちは山の頂上を訪問した。"},
        {u"The name of the station is long.", 0, u"駅の名前は長い。"},
        {u"He is thinking of his mother.", 0, u"彼は母について考えている。"},
        {u"I have a lot of books.", 0, u"私はたくさんの本を持っている。"},
        {u"He sat in the middle of the room.", 0, u"彼は部屋の真ん中で座った。"},
    });
}

// Phrases of of, long, stacked and broken, still give Japanese.
TEST_F(GrammarChain, LongAndBrokenPhrasesOfOfStillGiveJapanese)
{
    // 101 words: under the core's 120
    const std::u16string chain = Repeated(u"I know the name", u" of the father of the friend of the boy", 11, u".");
    const std::vector<std::u16string> sentences = {chain, u"Of the station.", u"I know the name of.",
                                                   u"The name of of the station is long.", u"Of of of.",
                                                   u"I know of the name the station."};
    ExpectJapaneseForEach(sentences);
}

// For by its object through the system dictionary: after a noun before a person heno, before
// a place yuki no; after a verb before an outing ni; for whose good notameni otherwise. To
// before married or engaged names the partner with to. Ask with an object and for gives the
// person ni and the thing wo; responsible for gives ni; of before a possessive pronoun gives
// the owner alone.
TEST_F(GrammarChain, TheSystemDictionaryReadsForAndToByWhatTheyName)
{
    ExpectSystemDictionaryGives({
        {u"This is a letter for you.", 0, u"これはあなたへの手紙だ。"},
        {u"I have news for you.", 1, u"私はあなたへのニュースを持っています。"},
        {u"He went out for a walk.", 0, u"彼は散歩に出かけた。"},
        {u"The plane for Paris left.", 0, u"パリ行きの飛行機は出発した。"},
        {u"I bought some cookies for her.", 0, u"私は彼女のためにいくつかのビスケットを買った。"},
        {u"She is married to a doctor.", 0, u"彼女は医者と結婚している。"},
        {u"He was married to an actress.", 1, u"彼は女優と結婚していました。"},
        {u"He asked me for money.", 0, u"彼は私にお金を求めた。"},
        {u"She asked her father for help.", 1, u"彼女は父に手助けを求めました。"},
        {u"He asked for money.", 0, u"彼はお金を求めた。"},
        {u"He is a friend of mine.", 0, u"彼は私の友達だ。"},
        {u"A friend of hers came.", 1, u"彼女の友達が来ました。"},
        {u"This is mine.", 0, u"これは私のものだ。"},
        {u"He is responsible for the accident.", 0, u"彼は事故に責任を負っている。"},
        {u"Who is responsible for this?", 1, u"誰がこれに責任を負っていますか？"},
        {u"She is engaged to a doctor.", 0, u"彼女は医者と婚約している。"},
        {u"He was engaged to her.", 1, u"彼は彼女と婚約していました。"},
    });
}

// For before people, places and outings and to before married, long and broken, still give
// Japanese.
TEST_F(GrammarChain, LongAndBrokenReadingsOfForAndToStillGiveJapanese)
{
    // 101 words: under the core's 120
    const std::u16string chain = Repeated(u"I have news", u" for you and a letter for Paris for", 12, u" a walk.");
    const std::vector<std::u16string> sentences = {chain, u"For you.", u"A letter for.", u"He went out for for a walk.",
                                                   u"For a walk for a swim.", u"The plane for.",
                                                   u"She is married to.", u"To married to a doctor.",
                                                   u"He asked me for.", u"Asked me for for money.",
                                                   u"A friend of mine of yours.", u"Of mine.",
                                                   u"Responsible for for.", u"She is engaged to to."};
    ExpectJapaneseForEach(sentences);
}

// Here and there after a verb through the system dictionary: de after a verb of action, ni
// after a verb of living, coming and going, staying or putting.
TEST_F(GrammarChain, TheSystemDictionaryGivesHereAndThereTheParticleOfTheirVerb)
{
    ExpectSystemDictionaryGives({
        {u"I work here.", 0, u"私はここで働く。"},
        {u"You can play here.", 0, u"あなたはここで遊べる。"},
        {u"I met him there.", 1, u"私はそこで彼に会いました。"},
        {u"I live here.", 0, u"私はここに住んでいる。"},
        {u"He went there.", 0, u"彼はそこに行った。"},
        {u"Put it here.", 0, u"ここにそれを置きなさい。"},
        {u"I have been there.", 0, u"私はそこに行ったことがある。"},
    });
}

// Here and there, long, repeated and broken, still give Japanese.
TEST_F(GrammarChain, LongAndBrokenPlacesOfActionStillGiveJapanese)
{
    // 101 words: under the core's 120
    const std::u16string chain = Repeated(u"I work", u" here and he lives there and we eat", 14, u" here.");
    const std::vector<std::u16string> sentences = {chain, u"Here.", u"Here there.", u"I work here here there.",
                                                   u"There here I live.", u"Put here it there."};
    ExpectJapaneseForEach(sentences);
}

// Any, anything and anyone in a negated clause through the system dictionary: any before a
// noun gives nothing, anything and anyone become 何も and 誰も, after not, a negative
// auxiliary or a negative pronoun.
TEST_F(GrammarChain, TheSystemDictionaryGivesAnyInANegatedClauseTheNegativePronouns)
{
    ExpectSystemDictionaryGives({
        {u"I don't have any money.", 0, u"私はお金を持っていない。"},
        {u"She didn't eat any bread.", 1, u"彼女はパンを食べませんでした。"},
        {u"I don't know anything.", 0, u"私は何も知らない。"},
        {u"I didn't see anyone.", 0, u"私は誰も見なかった。"},
        {u"I can't see anything.", 0, u"私は何も見えない。"},
        {u"Nobody said anything.", 0, u"誰も何も言わなかった。"},
    });
}

// Long runs and broken pieces of any in negated clauses still give Japanese.
TEST_F(GrammarChain, LongAndBrokenAnyInNegatedClausesStillGiveJapanese)
{
    // 84 words: under the core's 120
    const std::u16string chain = Repeated(u"I don't know anything", u" and he didn't see anyone", 16, u".");
    const std::vector<std::u16string> sentences = {chain, u"Not any.", u"Anything not.", u"I don't any.",
                                                   u"Nobody anything anyone.", u"I can't anything."};
    ExpectJapaneseForEach(sentences);
}

// Not before think with a clause through the system dictionary: the clause takes the
// negative and think stays positive; a negative question keeps its negative on think, and
// think with so keeps its own.
TEST_F(GrammarChain, TheSystemDictionaryGivesNotBeforeThinkTheClausesNegative)
{
    ExpectSystemDictionaryGives({
        {u"I don't think he will come.", 0, u"私は彼は来ないと思う。"},
        {u"I don't think it is true.", 1, u"私はそれは本当でないと思います。"},
        {u"I do not think she knows the answer.", 0, u"私は彼女は答えを知らないと思う。"},
        {u"I didn't think it would rain.", 0, u"私は雨が降らないと思った。"},
        {u"I don't think he can swim.", 0, u"私は彼は泳げないと思う。"},
        {u"Don't you think he is right?", 1, u"あなたは彼は正しいと思いませんか？"},
        {u"I don't think so.", 0, u"私はそう思わない。"},
    });
}

// Long runs and broken pieces of not before think still give Japanese.
TEST_F(GrammarChain, LongAndBrokenNotBeforeThinkStillGiveJapanese)
{
    // 98 words: under the core's 120
    const std::u16string chain = Repeated(u"I don't think", u" he thinks", 47, u" so.");
    const std::vector<std::u16string> sentences = {chain, u"I don't think.", u"Don't think he.", u"I don't think will.",
                                                   u"I don't think he can.", u"Think not he comes."};
    ExpectJapaneseForEach(sentences);
}

// Never and hardly after can or could through the system dictionary negate the verb as not
// does.
TEST_F(GrammarChain, TheSystemDictionaryGivesNeverAfterCanTheNegative)
{
    ExpectSystemDictionaryGives({
        {u"He can never swim.", 0, u"彼は決して泳げない。"},
        {u"I can hardly hear you.", 1, u"私はほとんどあなたが聞こえません。"},
        {u"I could hardly hear him.", 0, u"私はほとんど彼が聞こえなかった。"},
    });
}

// Rarely and seldom through the system dictionary are negative adverbs, as hardly is: the
// clause takes the negative (めったに読まない), after be and an adjective and after can too.
TEST_F(GrammarChain, TheSystemDictionaryGivesRarelyTheClausesNegative)
{
    ExpectSystemDictionaryGives({
        {u"He rarely reads books.", 0, u"彼はめったに本を読まない。"},
        {u"I seldom see him.", 1, u"私はめったに彼を見ません。"},
        {u"She is seldom late.", 0, u"彼女はめったに遅くない。"},
        {u"He can rarely come.", 0, u"彼はめったに来られない。"},
    });
}

// The perfect of be through the system dictionary: one clause whose copula takes the past,
// or over a span of time the span first and the copula's present.
TEST_F(GrammarChain, TheSystemDictionaryGivesThePerfectOfBeOneClause)
{
    ExpectSystemDictionaryGives({
        {u"He has been ill.", 0, u"彼は病気だった。"},
        {u"I have been very busy.", 1, u"私はとても忙しかったです。"},
        {u"She has been a teacher for ten years.", 0, u"彼女は十年間先生だ。"},
        {u"I have been busy since Monday.", 1, u"私は月曜日から忙しいです。"},
        {u"He has been sick since last week.", 0, u"彼は先週から病気だ。"},
        {u"Has he been ill?", 0, u"彼は病気だったか？"},
    });
}

// Long runs and broken pieces of perfects of be still give Japanese.
TEST_F(GrammarChain, LongAndBrokenPerfectsOfBeStillGiveJapanese)
{
    // 105 words: under the core's 120
    const std::u16string busy = Repeated(u"He has been ill for a week", u" and she has been busy since Monday", 14, u".");
    const std::vector<std::u16string> sentences = {busy, u"Has been ill.", u"He has been.", u"He has been been ill.",
                                                   u"He has been ill since since.", u"Has he been a for?"};
    ExpectJapaneseForEach(sentences);
}

// Yet through the system dictionary: mou in a question, mada in a negated statement.
TEST_F(GrammarChain, TheSystemDictionaryGivesYetInAQuestionMou)
{
    ExpectSystemDictionaryGives({
        {u"Have you finished it yet?", 0, u"あなたはもうそれを終えたか？"},
        {u"Has he come yet?", 1, u"彼はもう来ましたか？"},
        {u"Have you eaten lunch yet?", 0, u"あなたはもう昼食を食べたか？"},
        {u"He hasn't come yet.", 0, u"彼はまだ来ていない。"},
    });
}

// Long runs and broken pieces of questions with yet still give Japanese.
TEST_F(GrammarChain, LongAndBrokenQuestionsWithYetStillGiveJapanese)
{
    // 105 words: under the core's 120
    const std::u16string yet = Repeated(u"Have you read the book", u" and eaten the lunch yet", 20, u"?");
    const std::vector<std::u16string> sentences = {yet, u"Yet?", u"Has yet?", u"Have you yet yet?", u"Yet have you come?"};
    ExpectJapaneseForEach(sentences);
}

// Be able to after a negated modal or want through the system dictionary: the negation
// written once, and desu after tai in the polite style.
TEST_F(GrammarChain, TheSystemDictionaryGivesBeAbleToAfterANegatedModalOrWant)
{
    ExpectSystemDictionaryGives({
        {u"She will not be able to read the book.", 0, u"彼女は本が読めないだろう。"},
        {u"I will not be able to come.", 1, u"私は来られないでしょう。"},
        {u"He might not be able to come.", 0, u"彼は来られないかもしれない。"},
        {u"I want to be able to swim.", 1, u"私は泳げるようになりたいです。"},
        {u"I wanted to be able to swim.", 1, u"私は泳げるようになりたかったです。"},
        {u"He wants to be able to swim.", 1, u"彼は泳げるようになりたがっています。"},
    });
}

// Be with a noun phrase in a to-infinitive through the system dictionary: naru after want,
// would like and going to; be with a place or a companion stays iru.
TEST_F(GrammarChain, TheSystemDictionaryGivesBeInAnInfinitiveWithANounNaru)
{
    ExpectSystemDictionaryGives({
        {u"I want to be a doctor.", 0, u"私は医者になりたい。"},
        {u"She wants to be a teacher.", 1, u"彼女は先生になりたがっています。"},
        {u"I would like to be a pilot.", 0, u"私はパイロットになりたい。"},
        {u"He is going to be a doctor.", 0, u"彼は医者になるつもりだ。"},
        {u"I want to be here.", 0, u"私はここにいたい。"},
        {u"I want to be with you.", 1, u"私はあなたといたいです。"},
    });
}

// Giving and doing for someone through the system dictionary: give to the speaker kureru,
// the speaker's giving ageru, a verb done for the speaker its te-form and kureru, help
// offered to the hearer te-ageru; requests, commands and another's giving keep their own
// shapes.
TEST_F(GrammarChain, TheSystemDictionaryGivesKureruAndAgeruByWhoReceives)
{
    ExpectSystemDictionaryGives({
        {u"He gave me a book.", 0, u"彼は本をくれた。"},
        {u"She gave me a pen.", 1, u"彼女はペンをくれました。"},
        {u"I gave him a book.", 0, u"私は彼に本をあげた。"},
        {u"He helped me.", 0, u"彼は助けてくれた。"},
        {u"She taught me English.", 1, u"彼女は英語を教えてくれました。"},
        {u"My father bought me a bike.", 0, u"私の父は自転車を買ってくれた。"},
        {u"My mother bought a new dress for me.", 0, u"私の母は新しいドレスを買ってくれた。"},
        {u"I will help you.", 0, u"私はあなたを助けてあげる。"},
        {u"Can you help me?", 1, u"あなたは私を助けてくれませんか？"},
        {u"Help me!", 0, u"私を助けなさい！"},
        {u"He gave the girl a book.", 0, u"彼は女の子に本を与えた。"},
    });
}

// Giving and doing for someone long, unfinished and out of order still give Japanese.
TEST_F(GrammarChain, LongAndBrokenBenefactivesStillGiveJapanese)
{
    // 117 words: under the core's 120
    const std::u16string chain = Repeated(u"He", u" gave me a book and taught me English and", 12, u" helped me.");
    const std::vector<std::u16string> sentences = {chain, u"Gave me a book.", u"He gave me.", u"He taught me.",
                                                   u"Me gave he a book.", u"For me for me.", u"I will help you you."};
    ExpectJapaneseForEach(sentences);
}

// How many times after an object through the system dictionary: the object keeps wo and the
// count stands before the verb with no particle; a count of things stays an object.
TEST_F(GrammarChain, TheSystemDictionaryGivesACountOfTimesNoParticle)
{
    ExpectSystemDictionaryGives({
        {u"I read the book three times.", 0, u"私は本を三回読んだ。"},
        {u"She has seen the movie four times.", 1, u"彼女は映画を四回見ました。"},
        {u"I have visited Kyoto three times.", 0, u"私は京都を三回訪問した。"},
        {u"I bought three books.", 0, u"私は三冊の本を買った。"},
    });
}

// A clause taken up after its comma by which or where through the system dictionary: both
// clauses in their order, which as sore with ga or wa, where as soko de; which heading a
// question stays the question word.
TEST_F(GrammarChain, TheSystemDictionaryGivesAClauseTakenUpByWhichOrWhereAfterIt)
{
    ExpectSystemDictionaryGives({
        {u"He did not come, which surprised us.", 0, u"彼は来なかった、それが私たちを驚かせた。"},
        {u"He passed the exam, which is strange.", 1, u"彼は試験に合格しました、それは変です。"},
        {u"He went to Paris, where he met her.", 0, u"彼はパリに行った、そこで彼は彼女に会った。"},
        {u"Which surprised him?", 0, u"どれが彼を驚かせたか？"},
    });
}

// Long runs and broken pieces of clauses taken up by which or where still give Japanese.
TEST_F(GrammarChain, LongAndBrokenClausesTakenUpByWhichOrWhereStillGiveJapanese)
{
    // 110 words: under the core's 120
    const std::u16string chain = Repeated(u"He came", u", which surprised us, where he came", 18, u".");
    const std::vector<std::u16string> sentences = {chain, u"He came, which.", u", which surprised us.",
                                                   u"He came, where.", u"Which, where.", u"He came, which which came."};
    ExpectJapaneseForEach(sentences);
}

// How about or what about with a noun phrase through the system dictionary: the phrase
// first with wa dou ka, polite in the polite style.
TEST_F(GrammarChain, TheSystemDictionaryGivesHowAboutItsPhraseFirst)
{
    ExpectSystemDictionaryGives({
        {u"How about a cup of tea?", 1, u"茶一杯はどうですか？"},
        {u"What about you?", 0, u"あなたはどうか？"},
        {u"How about tomorrow?", 0, u"明日はどうか？"},
        {u"How about you.", 1, u"あなたはどうですか。"},
    });
}

// Long runs and broken pieces of how about still give Japanese.
TEST_F(GrammarChain, LongAndBrokenHowAboutStillGiveJapanese)
{
    // 103 words: under the core's 120
    const std::u16string list = Repeated(u"How about tea", u", the book and the boy", 20, u"?");
    const std::vector<std::u16string> sentences = {list, u"How about?", u"How about.", u"What about how about tea?",
                                                   u"Tea, how about?", u"How about you, what about him?"};
    ExpectJapaneseForEach(sentences);
}

// Let's with a question tag through the system dictionary: the volitional form with ka,
// polite in the polite style.
TEST_F(GrammarChain, TheSystemDictionaryGivesLetsWithATagTheVolitionalWithKa)
{
    ExpectSystemDictionaryGives({
        {u"Let's go, shall we?", 0, u"行こうか？"},
        {u"Let's play tennis, shall we?", 1, u"テニスをしましょうか？"},
    });
}

// Long runs and broken pieces of let's with a tag still give Japanese.
TEST_F(GrammarChain, LongAndBrokenLetsWithATagStillGiveJapanese)
{
    // 101 words: under the core's 120
    const std::u16string list = Repeated(u"Let's read the book", u", the book and the book", 19, u", shall we?");
    const std::vector<std::u16string> sentences = {list, u"Let's, shall we?", u", shall we?", u"Let's go, shall we, shall we?",
                                                   u"Let's go shall we?"};
    ExpectJapaneseForEach(sentences);
}

// What with a clause that lacks its subject through the system dictionary: as a subject,
// the clause before koto; after know, and asked alone, still the question.
TEST_F(GrammarChain, TheSystemDictionaryGivesWhatWithASubjectGapKotoAsASubject)
{
    ExpectSystemDictionaryGives({
        {u"What happened surprised me.", 0, u"起こったことは私を驚かせた。"},
        {u"What happened surprised me.", 1, u"起こったことは私を驚かせました。"},
        {u"I know what happened.", 0, u"私は何が起こったか知っている。"},
        {u"What happened?", 0, u"何が起こったか？"},
    });
}

// Long runs and broken pieces of what with a subject gap still give Japanese.
TEST_F(GrammarChain, LongAndBrokenWhatWithASubjectGapStillGiveJapanese)
{
    // 99 words: under the core's 120
    const std::u16string chain = Repeated(u"What happened", u" surprised me and what happened", 19, u" is true.");
    const std::vector<std::u16string> sentences = {chain, u"What happened what happened.", u"What surprised.",
                                                   u"What what happened surprised me.", u"Happened surprised me."};
    ExpectJapaneseForEach(sentences);
}

// How long with the perfect through the system dictionary: the te-form and iru in the
// present; been keeps its iru alone.
TEST_F(GrammarChain, TheSystemDictionaryGivesHowLongWithThePerfectTheStateGoingOn)
{
    ExpectSystemDictionaryGives({
        {u"How long have you been here?", 0, u"あなたはここにどのくらいいるか？"},
        {u"How long have you been in Japan?", 1, u"あなたは日本でどのくらいいますか？"},
        {u"How long had you waited?", 0, u"あなたはどのくらい待っていたか？"},
        {u"How long did you stay there?", 0, u"あなたはそこにどのくらいいたか？"},
    });
}

// Asking a price through the system dictionary: how much before be gives ikura in the
// clause's tense and style; how much as an object keeps its own reading.
TEST_F(GrammarChain, TheSystemDictionaryAsksAPriceIkura)
{
    ExpectSystemDictionaryGives({
        {u"How much is it?", 1, u"それはいくらですか？"},
        {u"How much is this camera?", 0, u"このカメラはいくらか？"},
        {u"How much are these shoes?", 1, u"これらの靴はいくらですか？"},
        {u"How much was it?", 0, u"それはいくらだったか？"},
        {u"How much money do you have?", 0, u"あなたはどのくらいのお金を持っているか？"},
    });
}

// Never after will, would or must through the system dictionary, with a noun or a pronoun
// subject, negates the verb after the modal.
TEST_F(GrammarChain, TheSystemDictionaryGivesNeverAfterWillAndMustTheNegative)
{
    ExpectSystemDictionaryGives({
        {u"The boy will never come.", 0, u"少年は決して来ないだろう。"},
        {u"He will never come.", 1, u"彼は決して来ないでしょう。"},
        {u"The girl must never open the door.", 0, u"女の子は決してドアを開けてはいけない。"},
        {u"You must never tell him.", 1, u"あなたは決して彼に話してはいけません。"},
    });
}

// Be going to through the system dictionary: after it or a thing the dictionary form and
// darou or deshou, after a person tsumori.
TEST_F(GrammarChain, TheSystemDictionaryGivesGoingToAfterAThingAGuess)
{
    ExpectSystemDictionaryGives({
        {u"It is going to rain.", 0, u"雨が降るだろう。"},
        {u"The train is going to arrive late.", 1, u"列車は遅く着くでしょう。"},
        {u"The box is going to break.", 0, u"箱は壊れるだろう。"},
        {u"We are going to visit Kyoto.", 0, u"私たちは京都を訪問するつもりだ。"},
        {u"The dog is going to bark.", 0, u"犬は吠えるつもりだ。"},
    });
}

// "A few" through the system dictionary: a plural determiner like several, so the noun after
// it keeps its own particle (本を, 学生が) in either style.
TEST_F(GrammarChain, TheSystemDictionaryReadsAFewAsAPluralDeterminer)
{
    ExpectSystemDictionaryGives({
        {u"I read a few books.", 0, u"私はいくつかの本を読んだ。"},
        {u"She bought a few apples.", 1, u"彼女はいくつかのりんごを買いました。"},
        {u"A few students came.", 0, u"いくつかの学生が来た。"},
    });
}

// Commands of give and tell with me or us through the system dictionary: give asks for the
// thing, kudasai in the polite style or after please and kure in the plain one; tell is
// oshiete, with kudasai in the polite style; the receiver gives no Japanese. A statement of
// giving to me keeps kureru in its tense.
TEST_F(GrammarChain, TheSystemDictionaryGivesCommandsOfGivingToMeAsRequests)
{
    ExpectSystemDictionaryGives({
        {u"Give me the book.", 0, u"本をくれ。"},
        {u"Give me the book.", 1, u"本をください。"},
        {u"Please give me the book.", 0, u"本をください。"},
        {u"Give me the book, please.", 0, u"本をください。"},
        {u"Tell me the truth.", 0, u"真実を教えて。"},
        {u"Tell me your name.", 1, u"あなたの名前を教えてください。"},
        {u"He gave me a book.", 0, u"彼は本をくれた。"},
    });
}

} // namespace
} // namespace enja
