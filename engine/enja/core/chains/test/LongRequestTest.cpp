// A request much longer than the chain's serial space: the chain releases the serials of
// the sentences it has written and hands them out again, and writes what a chain with
// every serial to spare writes.
#include "engine/enja/core/chains/test/FirstGrammarChain.h"

#include <gtest/gtest.h>

#include <numeric>

namespace enja {
namespace {

using testing::FirstGrammarRun;
using testing::TranslateWithFirstGrammarDictionary;
using testing::Written;

// The chain's serial space, small enough that the text below passes it many times.
constexpr std::int32_t kSmallSerialSpace = 20000;

class SmallSerialSpaceParts : public EnJaChainPartsFactory {
public:
    std::int32_t LastTokenSerial() const override { return kSmallSerialSpace; }
};

// Sentences of known and unknown words, with the client's line ends between some.
std::u16string LongText()
{
    const std::u16string sentences[] = {u"The boy reads a book. ", u"A boy read the book about Kyoto.\r\n",
                                        u"Books, boys and 42 lamps. ", u"\"The boy reads,\" she said.\n\n"};
    std::u16string text;
    for (std::size_t i = 0; text.size() < 5 * kSmallSerialSpace; ++i)
        text += sentences[i % std::size(sentences)];
    return text;
}

void ExpectSameEntries(const std::vector<client::DictSourceEntry>& actual,
                       const std::vector<client::DictSourceEntry>& expected, std::size_t sentence)
{
    ASSERT_EQ(actual.size(), expected.size()) << sentence;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].SourceRanges(), expected[i].SourceRanges()) << sentence;
        EXPECT_EQ(actual[i].TargetRanges(), expected[i].TargetRanges()) << sentence;
        EXPECT_EQ(actual[i].GetDictID(), expected[i].GetDictID()) << sentence;
        EXPECT_EQ(actual[i].GetSrcPOS(), expected[i].GetSrcPOS()) << sentence;
        EXPECT_EQ(actual[i].GetTrgPOS(), expected[i].GetTrgPOS()) << sentence;
    }
}

TEST(XQEJBTranslator, ARequestPassingTheSerialSpaceManyTimesTranslatesToTheEnd)
{
    const std::u16string text = LongText();
    const FirstGrammarRun small = TranslateWithFirstGrammarDictionary(text, std::make_shared<SmallSerialSpaceParts>());
    const FirstGrammarRun roomy = TranslateWithFirstGrammarDictionary(text, std::make_shared<EnJaChainPartsFactory>());
    EXPECT_GT(small.serialsHandedOut, 3u * kSmallSerialSpace);
    const std::int32_t consumed =
        std::accumulate(small.written.begin(), small.written.end(), 0,
                        [](std::int32_t sum, const Written& written) { return sum + written.consumed; });
    EXPECT_EQ(consumed, static_cast<std::int32_t>(text.size()));
    ASSERT_EQ(small.written.size(), roomy.written.size());
    for (std::size_t i = 0; i < small.written.size(); ++i) {
        ASSERT_EQ(small.written[i].output, roomy.written[i].output) << i;
        EXPECT_EQ(small.written[i].consumed, roomy.written[i].consumed) << i;
        ExpectSameEntries(small.written[i].entries, roomy.written[i].entries, i);
    }
}

// Words without a sentence end are read far ahead before the first sentence is written;
// when that takes more serials than the chain has, the request fails rather than reuse
// serials still in use.
TEST(XQEJBTranslator, MoreTokensInFlightThanTheSerialSpaceFailTheRequest)
{
    const std::u16string word = u"lamp ";
    std::u16string sentence;
    while (sentence.size() < 2 * kSmallSerialSpace)
        sentence += word;
    EXPECT_THROW(TranslateWithFirstGrammarDictionary(sentence + u".", std::make_shared<SmallSerialSpaceParts>()),
                 framework::TokenSerialsExhausted);
}

} // namespace
} // namespace enja
