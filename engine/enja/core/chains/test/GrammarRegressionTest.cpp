// English into Japanese through the plain chain as the engine starts it: the compiled
// grammar's tables installed by the core's start-up call, and the grammar's regression
// dictionary (compiled through the grammar's symbol map) as the run's one dictionary. The
// grammar's regression table gives the sentences, their output styles and their Japanese.
#include "engine/enja/core/TranslationCore.h"
#include "engine/enja/core/chains/XQEJBTranslator.h"
#include "engine/enja/core/chains/test/TestSinks.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/framework/test/TestSources.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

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

// The table's lines after its comments and its heading, each split at its tabs.
std::vector<RegressionLine> ReadRegressionTable(const char* path)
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

class GrammarRegression : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeTranslationCore(BuiltInGrammarTables()); }

    struct Run {
        std::vector<Written> written;
        UndefinedWordMap undefined;
    };

    static Run Translate(const std::u16string& text, std::int32_t politeness = 0)
    {
        framework::RunSettings settings;
        settings.dictionaries = {OpenCompiledDictionaryFile(GRAMMAR_REGRESSION_DICTIONARY)};
        settings.politeness = politeness;
        FakePreferences preferences;
        auto source = TextSource::Create(std::vector<std::u16string>{text});
        auto sink = FancySink::Create();
        XQEJBTranslator chain(preferences, source.Get(), static_cast<IFancyTranslationSink*>(sink.Get()), nullptr,
                              settings);
        chain.ApplySettingsAndRun();
        return {sink->written, chain.UndefinedWords()};
    }
};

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

TEST_F(GrammarRegression, EveryLineOfTheTableGivesItsJapanese)
{
    const std::vector<RegressionLine> lines = ReadRegressionTable(GRAMMAR_REGRESSION_TABLE);
    ASSERT_FALSE(lines.empty()) << "no lines in " << GRAMMAR_REGRESSION_TABLE;
    for (const RegressionLine& line : lines) {
        const auto style = kStyles.find(line.style);
        ASSERT_NE(style, kStyles.end()) << "line " << line.line << ": no style \"" << line.style << "\"";
        ASSERT_FALSE(line.english.empty() || line.japanese.empty()) << "line " << line.line << " is incomplete";
        const std::u16string english = text::FromUtf8(line.english);
        const Run run = Translate(english, style->second);
        ASSERT_EQ(run.written.size(), 1u) << "line " << line.line << ": " << line.english;
        EXPECT_EQ(text::ToUtf8(run.written[0].output), line.japanese)
            << "line " << line.line << ": " << line.english << " (" << line.style << ")";
        EXPECT_EQ(run.written[0].consumed, static_cast<std::int32_t>(english.size())) << line.english;
    }
}

TEST_F(GrammarRegression, EachTranslatedWordHasItsAlignmentRecord)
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

TEST_F(GrammarRegression, AnUnknownWordIsReported)
{
    const Run run = Translate(u"The boy reads a xyzzy.");
    ASSERT_EQ(run.undefined.size(), 1u);
    EXPECT_EQ(run.undefined.begin()->second, u"xyzzy");
    EXPECT_TRUE(Translate(u"A boy reads the book.").undefined.empty());
}

} // namespace
} // namespace enja
