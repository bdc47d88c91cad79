// English into Japanese through the plain chain as the engine starts it: the compiled
// grammar's tables installed by the core's start-up call. Each of the grammar's sentence
// tables (the regression table and one table for each part of the grammar) gives
// sentences, their output styles and their Japanese, and has its own dictionary (compiled
// through the grammar's symbol map) as the run's one dictionary.
#include "engine/enja/core/TranslationCore.h"
#include "engine/enja/core/chains/XQEJBTranslator.h"
#include "engine/enja/core/chains/test/TestSinks.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/RunDictionaryList.h"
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
};

// The names of the grammar's tables, from the comma list the build gives.
std::vector<std::string> GrammarTables()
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

// The table's lines after its comments and its heading, each split at its tabs.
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
            line.japanese = text.substr(second + 1);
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

    // Each case through the plain chain with the system dictionary the build made.
    static void ExpectSystemDictionaryGives(const std::vector<SystemCase>& cases)
    {
        for (const SystemCase& c : cases) {
            const Run run = TranslateWith(LEXICON_DICTIONARY, c.english, c.politeness);
            ASSERT_EQ(run.written.size(), 1u) << text::ToUtf8(c.english);
            EXPECT_EQ(run.written[0].output, c.japanese) << text::ToUtf8(c.english) << " (" << c.politeness << ")";
        }
    }
};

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
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, GrammarRegression, ::testing::ValuesIn(GrammarTables()),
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
    // The choices' positions in the block: Can 0, Must 16.
    const struct {
        const char16_t* english;
        std::size_t choice;
        std::int32_t value;
        const char16_t* japanese;
    } cases[] = {
        {u"The boy can read the book.", 0, 0, u"少年は本を読むことができる。"},
        {u"The boy can read the book.", 0, 1, u"少年は本を読むことができる。"},
        {u"The boy can read the book.", 0, 2, u"少年は本を読むかもしれない。"},
        {u"The boy can read the book.", 0, 3, u"少年は本を読むことがある。"},
        {u"The boy must read the book.", 16, 2, u"少年は本を読まなければいけない。"},
        {u"The boy must read the book.", 16, 3, u"少年は本を読むに違いない。"},
        {u"The boy must read the book.", 16, 4, u"少年は本を読む必要がある。"},
        // A choice for another modal leaves this one automatic.
        {u"The boy must read the book.", 0, 2, u"少年は本を読まなければならない。"},
    };
    for (const auto& c : cases) {
        AuxiliaryVerbs choices{};
        choices[c.choice] = c.value;
        const Run run = Translate(c.english, 0, "modals", choices);
        ASSERT_EQ(run.written.size(), 1u);
        EXPECT_EQ(run.written[0].output, c.japanese) << text::ToUtf8(c.english) << " " << c.choice << "=" << c.value;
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

} // namespace
} // namespace enja
