// English into Japanese through the plain chain as the engine starts it: the compiled
// grammar's tables installed by the core's start-up call. Each of the grammar's sentence
// tables (the regression table and one table for each part of the grammar) gives
// sentences, their output styles and their Japanese, and has its own dictionary (compiled
// through the grammar's symbol map) as the run's one dictionary. A line may also name
// nodes that the sentence's transferred tree must hold, each with its children.
#include "engine/enja/core/TranslationCore.h"
#include "engine/enja/core/chains/XQEJBTranslator.h"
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
#include <string>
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

    struct SystemCase {
        const char16_t* english;
        std::int32_t politeness;
        const char16_t* japanese;
    };

    // Each case through the plain chain with the system dictionary the build made; the
    // blanks that end the output are left out of the comparison when asked.
    static void ExpectSystemDictionaryGives(const std::vector<SystemCase>& cases, bool ignoreEndingBlanks = false)
    {
        for (const SystemCase& c : cases) {
            const Run run = TranslateWith(LEXICON_DICTIONARY, c.english, c.politeness);
            ASSERT_EQ(run.written.size(), 1u) << text::ToUtf8(c.english);
            std::u16string japanese = run.written[0].output;
            if (ignoreEndingBlanks)
                japanese.erase(japanese.find_last_not_of(u' ') + 1);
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
    // The choices' positions in the block.
    enum : std::size_t { Can = 0, Cannot = 2, Could = 4, Couldnot = 6, May = 8, Maynot = 10, Might = 12,
                         Mightnot = 14, Must = 16, Mustnot = 18, Will = 20, Would = 21, Shall = 22, Shallnot = 23,
                         Should = 24, Shouldnot = 26 };
    const struct {
        const char16_t* english;
        std::size_t choice;
        std::int32_t value;
        std::int32_t politeness;
        const char16_t* japanese;
    } cases[] = {
        {u"The boy can read the book.", Can, 0, 0, u"少年は本を読むことができる。"},
        {u"The boy can read the book.", Can, 1, 0, u"少年は本を読むことができる。"},
        {u"The boy can read the book.", Can, 2, 0, u"少年は本を読むかもしれない。"},
        {u"The boy can read the book.", Can, 3, 0, u"少年は本を読むことがある。"},
        {u"The boy can read the book.", Can, 3, 1, u"少年は本を読むことがあります。"},
        {u"The boy cannot read the book.", Cannot, 2, 0, u"少年は本を読むことはありえない。"},
        {u"The boy could read the book.", Could, 2, 0, u"少年は本を読んだかもしれない。"},
        {u"The boy could read the book.", Could, 3, 0, u"少年は本を読むことがあった。"},
        {u"The boy could read the book.", Could, 4, 1, u"少年は本を読むことができるでしょう。"},
        {u"The boy could read the book.", Could, 6, 0, u"少年は本を読むことがありえる。"},
        {u"The boy couldn't read the book.", Couldnot, 3, 0, u"少年は本を読むことができない。"},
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
        {u"The boy mustn't read the book.", Mustnot, 2, 0, u"少年は本を読んではいけない。"},
        {u"The boy mustn't read the book.", Mustnot, 3, 0, u"少年は本を読まないでください。"},
        {u"The boy will read the book.", Will, 0, 0, u"少年は本を読む。"},
        {u"The boy will read the book.", Will, 1, 0, u"少年は本を読むであろう。"},
        {u"The boy will read the book.", Will, 2, 0, u"少年は本を読むだろう。"},
        {u"The boy will read the book.", Will, 2, 1, u"少年は本を読むでしょう。"},
        {u"The boy would read the book.", Would, 1, 0, u"少年は本を読むであろう。"},
        {u"The boy shall read the book.", Shall, 3, 0, u"少年は本を読むべきだ。"},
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
    };
    for (const auto& c : cases) {
        AuxiliaryVerbs choices{};
        choices[c.choice] = c.value;
        const Run run = Translate(c.english, c.politeness, "modals", choices);
        ASSERT_EQ(run.written.size(), 1u);
        EXPECT_EQ(run.written[0].output, c.japanese)
            << text::ToUtf8(c.english) << " " << c.choice << "=" << c.value << " (" << c.politeness << ")";
    }
}

// Sentences the grammar does not cover: each still gives Japanese, from fragments and
// untranslated words.
TEST_F(GrammarChain, BadInputStillGivesJapanese)
{
    std::u16string longSentence;
    for (int i = 0; i < 40; ++i)
        longSentence += u"the boy reads ";
    longSentence += u"a book.";
    const std::u16string cases[] = {
        longSentence,                               // 120 words and more
        u"((([[[\"\"\"book\"\"\"]]])))",           // runs of brackets and quotes
        u"Qwxz zzyqv plorb.",                       // unknown words only
        u"Book",                                    // one word
        u"?!.",                                     // punctuation only
        u"The the the boy boy reads reads.",        // ungrammatical
        u"Reads the boy a book.",                   // a fragment with a verb
    };
    for (const std::u16string& english : cases) {
        const Run run = Translate(english);
        ASSERT_FALSE(run.written.empty()) << text::ToUtf8(english);
        std::u16string japanese;
        for (const Written& written : run.written)
            japanese += written.output;
        EXPECT_FALSE(japanese.empty()) << text::ToUtf8(english);
    }
}

TEST_F(GrammarChain, AnUnknownWordIsReported)
{
    const Run run = Translate(u"The boy reads a xyzzy.");
    ASSERT_EQ(run.undefined.size(), 1u);
    EXPECT_EQ(run.undefined.begin()->second, u"xyzzy");
    EXPECT_TRUE(Translate(u"A boy reads the book.").undefined.empty());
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
// question determiner with its noun as the object — in both styles. (The system
// dictionary's question mark is written with a blank after it, which is not compared here.)
TEST_F(GrammarChain, TheSystemDictionaryGivesWhQuestionsTheirJapaneseOrder)
{
    ExpectSystemDictionaryGives(
        {
            {u"Where is her book?", 0, u"彼女の本はどこにあるか？"},
            {u"Where is my dog?", 1, u"私の犬はどこにいますか？"},
            {u"Where was her dog?", 0, u"彼女の犬はどこにいたか？"},
            {u"Why did she go?", 1, u"彼女はなぜ行きましたか？"},
            {u"Why must she go?", 0, u"彼女はなぜ行かなければならないか？"},
            {u"How does she go to school?", 0, u"彼女はどうやって学校に行くか？"},
            {u"When does she go to school?", 1, u"彼女はいつ学校に行きますか？"},
            {u"Which book does she read?", 0, u"彼女はどの本を読むか？"},
        },
        true);
}

// The case frames of frequent verbs in the system dictionary's hand rows, in real clauses:
// each frame gives its complement the particle of the Japanese verb and drops the English
// preposition.
TEST_F(GrammarChain, TheSystemDictionaryFramesGiveTheirComplementsTheirParticles)
{
    ExpectSystemDictionaryGives({
        // ni, no and wo for an object
        {u"She met her friend.", 0, u"彼女は彼女の友達に会った。"},
        {u"She looks after her child.", 0, u"彼女は彼女の子供の世話をする。"},
        {u"He answered my question.", 0, u"彼は私の質問に答えた。"},
        // the preposition dropped, its noun phrase marked by the verb's particle
        {u"He looked at my picture.", 0, u"彼は私の絵を見た。"},
        {u"He waited for his friend.", 1, u"彼は彼の友達を待ちました。"},
        {u"We arrived at our station.", 0, u"私たちは私たちの駅に着いた。"},
        {u"He plays with my dog.", 0, u"彼は私の犬と遊ぶ。"},
        {u"They talked about my book.", 0, u"彼らは私の本について話した。"},
        {u"He looked like his father.", 0, u"彼は彼の父に似ていた。"},
        // two complements: the object with wo, the preposition's noun phrase with ni
        {u"He put his book on my desk.", 0, u"彼は彼の本を私の机に置いた。"},
        {u"She puts her key in my bag.", 0, u"彼女は彼女の鍵を私の袋に入れる。"},
        // the frames in a command
        {u"Put your book on my desk.", 0, u"あなたの本を私の机に置きなさい。"},
    });
}

// Commands with let's, negative modals and "there is no" over the system dictionary: its
// rows of let's, mustn't, won't, couldn't and no reach the grammar's shapes, in each style.
TEST_F(GrammarChain, TheSystemDictionaryGivesCohortativesNegativeModalsAndThereIsNo)
{
    ExpectSystemDictionaryGives({
        {u"Let's read my book.", 0, u"私の本を読もう。"},
        {u"Let us go to my house.", 1, u"私の家に行きましょう。"},
        {u"She mustn't read my book.", 0, u"彼女は私の本を読んではならない。"},
        {u"She mustn't read my book.", 1, u"彼女は私の本を読んではなりません。"},
        {u"She won't read my book.", 0, u"彼女は私の本を読まないだろう。"},
        {u"She won't read my book.", 1, u"彼女は私の本を読まないでしょう。"},
        {u"She couldn't read my book.", 1, u"彼女は私の本を読むことができませんでした。"},
        {u"There is no water.", 0, u"水がない。"},
        {u"There was no water in my room.", 1, u"私の部屋に水がありませんでした。"},
    });
}

// Everyday clauses over the system dictionary are analysed whole: its articles and
// determiners join their nouns, so that a clause with an object or a noun predicate is one
// clause and not a phrase (the object takes wo, the subject ha or ga); the shapes of "be"
// and possessive "have" beat the dictionary's plain verb readings; adverbs, clauses and
// infinitives as objects, and subordinate clauses find their places.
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
        {u"I was happy because he read the book.", 0, u"彼は本を読んだので私は嬉しかった。"},
        {u"When I was a student, I read the book.", 0, u"私は学生だったとき、私は本を読んだ。"},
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
        {u"He can read the book.", 0, u"彼は本を読むことができる。"},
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
        {u"She wants to read.", 0, u"彼女は読みたい。"},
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
        {u"I hurt my toe.", 0, u"私は私の足の指を傷つけた。"},
        {u"He hardly eats.", 0, u"彼はほとんど食べない。"},
        {u"We meet at three o'clock.", 0, u"私たちは三時に会う。"},
        {u"He gave me a present.", 0, u"彼は私にプレゼントを与えた。"},
        {u"She studies hard.", 0, u"彼女は一生懸命勉強する。"},
        {u"He has a lot of books.", 0, u"彼はたくさんの本を持っている。"},
        {u"He has many books.", 0, u"彼は多くの本を持っている。"},
        {u"I got a letter from my friend.", 0, u"私は私の友達から手紙をもらった。"},
        {u"Tom is my best friend.", 0, u"トムは私の最高の友達だ。"},
        {u"The old man lives alone.", 0, u"老人は一人で住む。"},
        {u"We should go home.", 0, u"私たちは帰るべきだ。"},
        {u"This is my first visit to Japan.", 0, u"これは私の最初の訪日だ。"},
        {u"Take a picture.", 0, u"写真を撮りなさい。"},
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
        {u"The shop is not open.", 1, u"店は開いていないです。"},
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

} // namespace
} // namespace enja
