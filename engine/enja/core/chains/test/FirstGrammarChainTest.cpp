// English into Japanese through the plain chain as the engine starts it: the compiled
// grammar's tables installed by the core's start-up call, and the first grammar's fixture
// dictionary (compiled through the grammar's symbol map) as the run's one dictionary.
#include "engine/enja/core/TranslationCore.h"
#include "engine/enja/core/chains/test/FirstGrammarChain.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enja {
namespace {

using testing::Written;

class FirstGrammarChain : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeTranslationCore(BuiltInGrammarTables()); }

    static testing::FirstGrammarRun Translate(const std::u16string& text)
    {
        return testing::TranslateWithFirstGrammarDictionary(text);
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

TEST_F(FirstGrammarChain, SentencesOfTheGrammarComeOutInJapanese)
{
    const struct {
        const char16_t* english;
        const char16_t* japanese;
    } cases[] = {
        // A definite subject is the topic; the object takes "wo"; the verb its tense.
        {u"The boy reads a book.", u"少年は本を読む。"},
        {u"The boy read a book.", u"少年は本を読んだ。"},
        // An indefinite subject takes "ga".
        {u"A boy reads the book.", u"少年が本を読む。"},
        // An unknown object is written as it stands, between blanks, and still marked.
        {u"The boy reads a xyzzy.", u"少年は xyzzy を読む。"},
        // No sentence of the grammar: the fragments' words are written in their order.
        {u"Book the boy.", u"本少年。"},
    };
    for (const auto& c : cases) {
        const testing::FirstGrammarRun run = Translate(c.english);
        ASSERT_EQ(run.written.size(), 1u) << text::ToUtf8(c.english);
        EXPECT_EQ(run.written[0].output, c.japanese) << text::ToUtf8(c.english);
        EXPECT_EQ(run.written[0].consumed, static_cast<std::int32_t>(std::u16string(c.english).size()));
    }
}

TEST_F(FirstGrammarChain, EachTranslatedWordHasItsAlignmentRecord)
{
    const std::u16string source = u"The boy reads a book.";
    const testing::FirstGrammarRun run = Translate(source);
    ASSERT_EQ(run.written.size(), 1u);
    const std::vector<std::pair<std::u16string, std::u16string>> expected = {
        {u"boy", u"少年"}, {u"book", u"本"}, {u"reads", u"読む"}, {u".", u"。"}};
    EXPECT_EQ(Aligned(source, run.written[0]), expected);
    // The particles and the emptied article translate no word of their own.
    EXPECT_EQ(run.written[0].entries.size(), expected.size());
}

TEST_F(FirstGrammarChain, AnUnknownWordIsReported)
{
    const testing::FirstGrammarRun run = Translate(u"The boy reads a xyzzy.");
    ASSERT_EQ(run.undefined.size(), 1u);
    EXPECT_EQ(run.undefined.begin()->second, u"xyzzy");
    EXPECT_TRUE(Translate(u"A boy reads the book.").undefined.empty());
}

} // namespace
} // namespace enja
