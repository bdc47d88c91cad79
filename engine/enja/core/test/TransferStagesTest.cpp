/*
 * Takes sentences parsed by a small test grammar through transfer and generation and checks the
 * Japanese text, its alignment and the handing over of the tree between the two steps. The earlier
 * tests call the free functions on the parsed context. The later ones go through the translator,
 * whose protected methods are opened by derived classes, and which is given the fixture's token
 * generator and text table before it runs. JapaneseOrder supplies the words and the object-first
 * rules for most of them.
 */
#include "engine/enja/core/TransferStages.h"
#include "engine/enja/core/EtoJTranslator.h"
#include "engine/enja/core/test/ParseTreeFixture.h"
#include "engine/enja/core/transfer/PatternConditions.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <string>
#include <utility>
#include <vector>

namespace enja::test {
namespace {

// The fixture's grammar with the verb phrase putting its object first, and three words
// with Japanese translations of their own.
struct JapaneseOrder {
    // "boy", "book" and "reads" are added here, whereas "the", "a" and "." come with the fixture
    // and only have the translation of their first reading replaced. Each of those three must
    // therefore already have a reading.
    JapaneseOrder()
    {
        fixture.Word("boy", kN, "S", {"syouneN", 134});
        fixture.Word("book", kN, "S", {"hoN", 134});
        fixture.Word("reads", kVt, "S", {"yomu", 170});
        for (const auto& [word, text] : {std::pair{"the", "sono"}, std::pair{"a", "aru"}, std::pair{".", "."}})
            ParseTreeFixture::SetTranslation(fixture.Charts().ReadingsOf(word).front(), {text});
        fixture.InstallObjectFirstRules();
    }
    ParseTreeFixture fixture;
};

// A byte range of a Shift-JIS text as UTF-16.
std::u16string Piece(std::string_view text, WORD start, WORD length)
{
    // Start and length count bytes, two for each kana, so the cut has to come before the
    // conversion to UTF-16.
    return text::ToUtf16(text.substr(start, length), CP_SHIFT_JIS);
}

// The narrow text of a sentence of words separated by blanks.
std::string Joined(const std::vector<std::string>& words)
{
    // Single blanks make the offsets agree with the records' source positions: "boy" starts at 4,
    // after "the ".
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

TEST(TransferStages, AParsedSentenceComesOutAsJapaneseWithItsAlignment)
{
    JapaneseOrder order;
    const std::vector<std::string> words = {"the", "boy", "reads", "a", "book", "."};
    const auto context = order.fixture.Parse(words);
    const std::optional<CoreTranslation> translation = RunCoreTranslation(*context);
    ASSERT_TRUE(translation);
    // Subject, object, verb: the object moved before the verb and marked with "-wo"; "the"
    // left out.
    EXPECT_EQ(text::ToUtf16(translation->text, CP_SHIFT_JIS), u"しょうねんあるほんをよむ.");

    const std::string source = Joined(words);
    std::vector<std::pair<std::string, std::u16string>> aligned;
    for (const WordInfoRecord& record : translation->records)
        aligned.emplace_back(source.substr(record.sourceStart, record.sourceLength),
                             Piece(translation->text, record.outputStart, record.outputLength));
    // The pairs follow the output, so "book" comes before "reads". The particle belongs to no
    // record: "ほん" takes bytes 14 to 17, the particle 18 and 19, and "よむ" starts at 20. "the" has
    // no record either, although it was given a translation.
    const std::vector<std::pair<std::string, std::u16string>> expected = {
        {"boy", u"しょうねん"}, {"a", u"ある"}, {"book", u"ほん"}, {"reads", u"よむ"}, {".", u"."}};
    EXPECT_EQ(aligned, expected);
}

TEST(TransferStages, NoTreeWithoutAnAnalysis)
{
    JapaneseOrder order;
    const auto context = order.fixture.Parse({"boy", "."});
    // The sentence did parse; dropping its results leaves a context without an analysis. Both
    // entry points must then give nothing at all, not an empty translation.
    context->results.clear();
    EXPECT_FALSE(RunTransferStages(*context));
    EXPECT_FALSE(RunCoreTranslation(*context));
}

TEST(TransferStages, ASenseNamesTheParaphraseItsTextCameFrom)
{
    ParseTreeFixture fixture;
    // Kept so that a second paraphrase can be added to the same sense and its weight changed
    // between the parses.
    const FinePOS_EX book = fixture.Word("book", kN, "S", {"hoN", 134});
    fixture.Word("boy", kN, "S", {"syouneN", 134});
    fixture.Word("reads", kVt, "S", {"yomu", 170});
    const Paraphrase_EX other = book.AddParaphrase();
    other.SetTranslation("shomotsu");
    other.SetTranslationInflectionPattern(134);
    fixture.InstallObjectFirstRules();
    std::set<std::string> chosen;
    // The two weights must lead to different choices, which the set proves at the end by holding
    // both texts. Which weight favours which text is left open.
    for (const SHORT weight : {SHORT{-100}, SHORT{100}}) {
        SCOPED_TRACE(weight);
        other.SetParaphraseWeight(weight);
        const auto context = fixture.Parse({"the", "boy", "reads", "a", "book", "."});
        const ParseTree tree = ParseTreeBuilder(*context).Build();
        // Counting from 0, word 4 of the sentence is "book".
        ParseNode* node = FindKind(tree.get(), kN, 4);
        ASSERT_TRUE(node && node->sense && node->japaneseText);
        chosen.insert(*node->japaneseText);
        int position = 0;
        // Finds the place of the chosen text by walking the paraphrases in their stored order. If
        // no text matched, the count would run to the number of paraphrases, which is no valid
        // index, and the comparison below would fail.
        for (auto it = book.GetParaphrases(); !it.AtEnd() && it.Current().GetStoredText() != *node->japaneseText;
             it.Advance())
            ++position;
        EXPECT_EQ(node->sense->readingIndex, position);
        EXPECT_EQ(NodeTranslation(*node), *node->japaneseText);
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"hoN", "shomotsu"}));
}

// The translator with its transfer open to the test.
class DrivenTranslator : public EtoJTranslator {
public:
    using EtoJTranslator::TransferAndGenerate;
};

TEST(TransferStages, TheTranslatorEmitsJapaneseWordsAlignedWithTheirSourceTokens)
{
    JapaneseOrder order;
    const auto context = order.fixture.Parse({"the", "boy", "reads", "a", "book", "."});
    DrivenTranslator translator;
    TokenRig& rig = order.fixture.Rig();
    // The new words' texts are read back below from this same table, so translator and test must
    // share it.
    translator.SetTokenIdGenerator(&rig.generator);
    translator.SetTokenTextTable(&rig.texts);
    std::vector<framework::TokenCode> results;
    std::vector<client::DictSourceEntry> records;
    const SentenceSource source = context->source;
    const std::vector<framework::TokenCode>& tokens = source.Tokens();
    ASSERT_TRUE(translator.TransferAndGenerate(results, records, *context, source));

    const auto textOf = [&rig](framework::TokenCode code) {
        return std::u16string(rig.texts.TextOf(code).value_or(u""));
    };
    std::vector<std::u16string> words;
    for (const framework::TokenCode code : results)
        words.push_back(textOf(code));
    // The object particle is a word of its own that translates no source word.
    EXPECT_EQ(words, (std::vector<std::u16string>{u"しょうねん", u"ある", u"ほん", u"を", u"よむ", u"."}));

    std::vector<framework::AlignmentGroup> groups;
    // The groups of a sentence are found under the serial of its last source token.
    ASSERT_TRUE(translator.Find(framework::SerialOf(tokens.back()), groups));
    std::vector<std::pair<std::u16string, std::u16string>> aligned;
    for (const framework::AlignmentGroup& group : groups) {
        // Each group must pair exactly one source token with one target token, and this is
        // asserted before the first of each is taken. The particle is among the results but in no
        // group, so there are six words and five pairs.
        ASSERT_EQ(group.source.size(), 1u);
        ASSERT_EQ(group.target.size(), 1u);
        aligned.emplace_back(textOf(group.source[0]), textOf(group.target[0]));
    }
    const std::vector<std::pair<std::u16string, std::u16string>> expected = {
        {u"boy", u"しょうねん"}, {u"a", u"ある"}, {u"book", u"ほん"}, {u"reads", u"よむ"}, {u".", u"."}};
    EXPECT_EQ(aligned, expected);
}

// The translator whose transfer step may be told to leave no tree, noting the trees its
// two steps hand on.
class SteppedTranslator : public DrivenTranslator {
public:
    // Makes TransferSentence return an empty tree without running the real transfer.
    bool leaveNoTree = false;
    // Both are compared as addresses and never followed, since the tree belongs to the code that
    // called the step. A null in the second means that generation was not reached.
    const ParseNode* transferred = nullptr;
    const ParseNode* generated = nullptr;

protected:
    ParseTree TransferSentence(SentenceContext& context) override
    {
        ParseTree tree = leaveNoTree ? ParseTree() : EtoJTranslator::TransferSentence(context);
        // Noted before the tree is handed on; the return passes on ownership and leaves the root
        // at the same address.
        transferred = tree.get();
        return tree;
    }
    void GenerateSentence(Tokens& results, Records& records, ParseNode& tree, SentenceContext& context,
                          const SentenceSource& source) override
    {
        generated = &tree;
        EtoJTranslator::GenerateSentence(results, records, tree, context, source);
    }
};

TEST(TransferStages, TheTranslatorWritesOutTheTreeItsTransferStepGives)
{
    for (const bool leaveNoTree : {false, true}) {
        SCOPED_TRACE(leaveNoTree);
        JapaneseOrder order;
        const auto context = order.fixture.Parse({"the", "boy", "reads", "a", "book", "."});
        SteppedTranslator translator;
        translator.leaveNoTree = leaveNoTree;
        TokenRig& rig = order.fixture.Rig();
        translator.SetTokenIdGenerator(&rig.generator);
        translator.SetTokenTextTable(&rig.texts);
        std::vector<framework::TokenCode> results;
        std::vector<client::DictSourceEntry> records;
        const SentenceSource source = context->source;
        EXPECT_EQ(translator.TransferAndGenerate(results, records, *context, source), !leaveNoTree);
        // Holds in both rounds for different reasons. With a tree, generation got the very root
        // that transfer returned; without one, both are null, which shows that generation was not
        // called.
        EXPECT_EQ(translator.generated, translator.transferred);
        // Six tokens are the five aligned words and the object particle.
        EXPECT_EQ(results.size(), leaveNoTree ? 0u : 6u);
    }
}

} // namespace
} // namespace enja::test
