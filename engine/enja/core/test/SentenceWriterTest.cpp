/*
 * Builds small trees by hand, writes them with WriteJapaneseSentence and compares the Shift_JIS
 * bytes that come out, together with the output range left in the nodes. Word makes a leaf, Write
 * hangs the leaves under an S root kept in root_, and the sentence's words and options reach the
 * writer through context_. The ranges are byte offsets into the returned string and can be read
 * until the tree is freed. A test that writes more than once frees root_ before the next Write,
 * which overwrites the pointer. CollectAlignment is tried on a tree already written, since its
 * records are made from those ranges.
 */
#include "engine/enja/core/generate/SentenceWriter.h"

#include "engine/enja/core/generate/CollectAlignment.h"
#include "engine/enja/core/sentence/SentenceContext.h"
#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/core/transfer/PatternActions.h"
#include "engine/enja/core/transfer/SurfaceLength.h"
#include "engine/enja/dict/FeatureCodes.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"

#include "engine/enja/core/test/TreeBuilding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace enja {
namespace {

using test::MakeNode;

// Each kana or kanji here takes two bytes, so kBoy is 4 bytes long and kBook 2. The offsets
// expected below count these bytes, not characters.
const std::string kBoy = "\x8F\xAD\x94\x4E";  // shounen
const std::string kBook = "\x96\x7B";         // hon
const std::string kRead = "\x93\xC7";         // the kanji of yomu
const std::string kHa = "\x82\xCD";
const std::string kWo = "\x82\xF0";
const std::string kO = "\x82\xA8";
const std::string kMu = "\x82\xDE";
const std::string kYomu = "\x82\xE6\x82\xDE";
const std::string kDesu = "\x82\xC5\x82\xB7";
const std::string kParallel = "\x81\x61";

// An unknown name quietly becomes 0, so a misspelt category shows up only as a wrong result in the
// test using it.
int Kind(const char* name) { return GrammarTables().CategoryCode(name).value_or(0); }

// Unlike Kind, reports an unknown name as a test failure. It uses EXPECT and then returns 0,
// because a gtest ASSERT cannot stand in a function that returns a value.
int JapaneseCode(std::string_view name)
{
    const auto code = JapaneseCategoryCodeOf(name);
    EXPECT_TRUE(code.has_value()) << name;
    return code.value_or(0);
}

// Owns what one written sentence needs. Tests refer to the words by index: "The" is 0, "boy" 1,
// "reads" 2, "a" 3, "book" 4, "Smith" 5 and "123" 6, so a change of this order changes the meaning
// of the numbers given to Word.
class SentenceWriterTest : public ::testing::Test {
protected:
    SentenceWriterTest() : context_(settings_)
    {
        // Only the text is filled in. Tests that depend on where words stand in the source set
        // start and end themselves.
        for (const char* word : {"The", "boy", "reads", "a", "book", "Smith", "123"}) {
            SentenceWord w;
            w.text = word;
            context_.words.push_back(w);
        }
    }
    // Frees the last tree written. root_ is still null if nothing was written, and the loops below
    // also pass that null on their first round.
    ~SentenceWriterTest() override { FreeChain(root_); }

    // A node of the word at index word with a text; with a headword it carries a sense
    // whose translation is the text.
    ParseNode* Word(const char* kind, WORD word, std::string text, const char* headword = nullptr)
    {
        ParseNode* node = MakeNode(Kind(kind), word);
        // The text is moved from here on, which is why the translation below is copied from the
        // node and not from the parameter.
        node->japaneseText = std::move(text);
        if (headword) {
            const Entry_EX entry = dictionary_.AddEntry(headword);
            const FinePOS_EX finePOS = entry.AddFinePOS();
            finePOS.AddParaphrase().SetTranslation(*node->japaneseText);
            // The sense and kHasSense are set together. Nodes made without a headword have
            // neither, which is how the tests tell a translated word from a bare particle.
            node->sense = std::make_unique<NodeSense>(NodeSense{entry, 0, 0, finePOS, 0});
            node->flags |= ParseNode::kHasSense;
        }
        return node;
    }

    // The root takes over the children, so a test frees only root_. The node pointers a test kept
    // stay usable for checking ranges until then.
    std::string Write(std::vector<ParseNode*> children)
    {
        root_ = MakeNode(Kind("S"), 0, std::move(children));
        return WriteJapaneseSentence(*root_, context_);
    }

    // Must stay above context_, which is constructed from it; members are initialised in the order
    // of their declaration.
    TranslationSettings settings_;
    SentenceContext context_;
    Dictionary_EX dictionary_ = Dictionary_EX::NewTemporaryDictionary();
    ParseNode* root_ = nullptr;
};

TEST_F(SentenceWriterTest, WritesKanaAndRecordsEachNodesRange)
{
    ParseNode* boy = Word("N", 1, kBoy, "boy");
    ParseNode* ha = Word("Nom", 1, "ha");
    ParseNode* book = Word("N", 4, kBook, "book");
    ParseNode* wo = Word("Acc", 4, "-wo");
    ParseNode* reads = Word("VT01", 2, kRead + "m-u", "read");
    // The hyphens are not written, but they can change the kana: "-wo" gives the one kana of kWo,
    // while in "ka-w-o" the w is cut off from its vowel and only kO follows. That last node adds 4
    // bytes after the verb's end at 14, so the root ends at 18.
    EXPECT_EQ(Write({boy, ha, book, wo, reads, Word("Nom", 5, "ka-w-o")}),
              kBoy + kHa + kBook + kWo + kRead + kMu + "\x82\xA9" + kO);
    const struct {
        const ParseNode* node;
        WORD start, end;
    } ranges[] = {{boy, 0, 4}, {ha, 4, 6}, {book, 6, 8}, {wo, 8, 10}, {reads, 10, 14}, {root_, 0, 18}};
    for (const auto& r : ranges) {
        EXPECT_EQ(r.node->outputStart, r.start) << r.start;
        EXPECT_EQ(r.node->outputEnd, r.end) << r.start;
    }
}

TEST_F(SentenceWriterTest, SonoForTheIsLeftOutUnlessKept)
{
    ParseNode* the = Word("ART", 0, "sono", "the");
    EXPECT_EQ(Write({the, Word("N", 1, kBoy)}), kBoy);
    // A node left out still gets a range, an empty one.
    EXPECT_EQ(the->outputStart, the->outputEnd);
    FreeChain(root_);
    context_.optionByte = 1;
    EXPECT_EQ(Write({Word("ART", 0, "sono", "the"), Word("N", 1, kBoy)}), "\x82\xBB\x82\xCC" + kBoy);
}

TEST_F(SentenceWriterTest, BlanksSurroundBraceLiteralsExceptAtTheStartOrWhenTight)
{
    // The braces are stripped and only the blank after the literal is written, as nothing stands
    // before it.
    EXPECT_EQ(Write({Word("N", 5, "{ABC}"), Word("BE", 6, kDesu)}), "ABC " + kDesu);
    EXPECT_EQ(root_->FirstChild()->outputStart, 0);
    FreeChain(root_);
    EXPECT_EQ(Write({Word("N", 1, kBoy), Word("N", 5, "{ABC}"), Word("BE", 6, kDesu)}), kBoy + " ABC " + kDesu);
    // kBoy fills bytes 0 to 4 and the blank is byte 4, so the literal begins at 5.
    EXPECT_EQ(root_->FirstChild()->Next()->outputStart, 5); // past the blank
    FreeChain(root_);
    // With this option set, the blanks on both sides disappear.
    context_.generationOptions[30] = 0x00010000;
    EXPECT_EQ(Write({Word("N", 1, kBoy), Word("N", 5, "{ABC}"), Word("BE", 6, kDesu)}), kBoy + "ABC" + kDesu);
}

TEST_F(SentenceWriterTest, UntranslatedWordsAreFollowedByTheirSourceUnlessEqual)
{
    ParseNode* smith = Word("N", 5, "{Smith}");
    smith->flags |= ParseNode::kUntranslated;
    ParseNode* number = Word("N", 6, "123");
    number->flags |= ParseNode::kUntranslated;
    // "123" equals its source word, so no parentheses follow it.
    EXPECT_EQ(Write({Word("N", 1, kBoy), smith, number}), kBoy + " Smith (Smith) 123");
    ASSERT_NE(smith->FirstChild(), nullptr);
    // The writer itself adds this child for the source in parentheses. After kBoy (4 bytes), a
    // blank, "Smith" and another blank it starts at 11; "(Smith)" and the blank after it take 8
    // bytes, so it ends at 19.
    EXPECT_EQ(smith->FirstChild()->kind, Kind("RAWCAPSEQ"));
    EXPECT_EQ(smith->FirstChild()->outputStart, 11);
    EXPECT_EQ(smith->FirstChild()->outputEnd, 19);
    EXPECT_EQ(number->FirstChild(), nullptr);
}

// The capital-run placeholder over "Smith" never writes its headword: the run's word comes
// back as it stands, alone when nothing translates it, in parentheses after a translation.
TEST_F(SentenceWriterTest, TheCapitalRunPlaceholderWritesOnlyTheRunsWords)
{
    const auto placeholder = [this] {
        ParseNode* node = Word("N", 5, "{ (capseq) }", "(capseq)");
        node->flags |= ParseNode::kUntranslated;
        return node;
    };
    // Both the phrase and the placeholder below it are marked untranslated, yet the word must come
    // out once.
    const auto untranslatedOver = [](ParseNode* child) {
        ParseNode* node = MakeNode(Kind("NP"), 5, {child});
        node->flags |= ParseNode::kUntranslated;
        return node;
    };
    const struct {
        const char* name;
        // A function, not a ready list, so that each case's nodes are made just before they are
        // written and the tree of the case before is already gone.
        std::function<std::vector<ParseNode*>()> children;
        std::string output;
    } cases[] = {
        {"the placeholder alone", [&] { return std::vector{Word("N", 1, kBoy), placeholder()}; }, kBoy + " Smith "},
        {"below an untranslated phrase", [&] { return std::vector{Word("N", 1, kBoy), untranslatedOver(placeholder())}; },
         kBoy + " Smith "},
        {"beside a translation of the run",
         [&] { return std::vector{Word("N", 1, kBoy), untranslatedOver(placeholder()), Word("N", 5, kBook, "Smith")}; },
         kBoy + " (Smith) " + kBook},
    };
    for (const auto& c : cases) {
        FreeChain(root_);
        EXPECT_EQ(Write(c.children()), c.output) << c.name;
    }
}

// Numbers written one after the other are kept apart by a blank when their source words
// stood apart (in either order), and run on when the words touched or were one word.
TEST_F(SentenceWriterTest, NumbersFromWordsApartInTheSourceStayApart)
{
    const std::string k2022 = "\x82\x51\x82\x4F\x82\x51\x82\x51";
    const std::string k15 = "\x82\x50\x82\x54";
    context_.words.clear();
    // Words 0 and 1 have a gap between 4 and 5, words 1 and 2 touch at 7, and words 1 and 3 are
    // apart.
    for (const auto& [text, start, end] : {std::tuple{"2022", 0, 4}, {"15", 5, 7}, {"15", 7, 9}, {"3", 10, 11}}) {
        SentenceWord w;
        w.text = text;
        w.start = static_cast<WORD>(start);
        w.end = static_cast<WORD>(end);
        context_.words.push_back(w);
    }
    const struct {
        WORD firstWord;
        std::string firstText;
        WORD secondWord;
        std::string secondText;
        std::string output;
    } cases[] = {
        {0, k2022, 1, k15, k2022 + " " + k15},   // apart
        {1, k15, 0, k2022, k15 + " " + k2022},   // apart, written the other way round
        {1, k15, 3, "3", k15 + " 3"},            // an ASCII number after a full-width one
        {1, k15, 2, k15, k15 + k15},             // touching
        {0, k2022, 0, k15, k2022 + k15},         // one word
        {0, kBoy, 1, k15, kBoy + k15},           // no number before
        {0, k2022, 1, kBoy + k15, k2022 + kBoy + k15}, // no number after
    };
    // The nodes are NUMBER in all cases, even where the text is or begins with kBoy, so the
    // characters written decide about the blank and not the kind of node.
    for (const auto& c : cases) {
        FreeChain(root_);
        ParseNode* second = Word("NUMBER", c.secondWord, c.secondText, "n");
        EXPECT_EQ(Write({Word("NUMBER", c.firstWord, c.firstText, "n"), second}), c.output) << c.firstWord << c.secondWord;
        // The blank belongs before the second node's range: for "2022" and "15" it is byte 8 of
        // 13, and the second node starts at 9.
        EXPECT_EQ(second->outputStart, c.output.size() - c.secondText.size()) << c.firstWord << c.secondWord;
    }
}

// A number whose romanised text ends in a letter still waiting to be written is not followed
// by a blank: the blank would land before that letter, not between two numbers.
TEST_F(SentenceWriterTest, NoBlankGoesBeforeTheKanaOfAWaitingLetter)
{
    // The gap between 5 and 6 would call for a blank between the two numbers, so only the waiting
    // "n" can hold it back.
    context_.words[5].start = 0;
    context_.words[5].end = 5;
    context_.words[6].start = 6;
    context_.words[6].end = 9;
    const std::string k15 = "\x82\x50\x82\x54";
    const std::string k3 = "\x82\x52";
    EXPECT_EQ(Write({Word("NUMBER", 5, k15 + "n", "n"), Word("NUMBER", 6, k3, "n")}), k15 + "n" + k3);
}

TEST_F(SentenceWriterTest, TheParallelMarkIsWrittenOnceAndTheStretchMarkNever)
{
    // The second mark directly follows the first and adds nothing; "@$" leaves no bytes, even when
    // doubled.
    EXPECT_EQ(Write({Word("GLOM", 1, kParallel), Word("GLOM", 2, kParallel), Word("VT01", 2, "@$@$yom-u")}),
              kParallel + kYomu);
}

TEST_F(SentenceWriterTest, AlignmentRecordsCoverTranslatedNodesWithOutput)
{
    ParseNode* boy = Word("N", 1, kBoy, "boy");
    boy->sourceStart = 4;
    boy->sourceEnd = 7;
    boy->flags |= ParseNode::kChosenSecondWay;
    ParseNode* reads = Word("VT01", 2, kRead + "m-u", "read");
    reads->sourceStart = 8;
    reads->sourceEnd = 13;
    reads->dictionaryCategory = JapaneseCode("VCm"); // conjugation class 35
    reads->variantMarks = 0x8000;
    ParseNode* the = Word("ART", 0, "sono", "the");
    the->sourceStart = 0;
    the->sourceEnd = 3;
    ParseNode* particle = Word("Nom", 1, "ha");
    particle->sourceStart = 4;
    particle->sourceEnd = 7;
    ParseNode* unplaced = Word("N", 4, kBook, "book");
    // Only the ranges matter here, so the returned text is dropped. This must come before
    // CollectAlignment.
    Write({the, boy, particle, unplaced, reads});
    const auto records = CollectAlignment(*root_, context_);
    // Only boy and reads qualify: "the" is left out of the output, the particle has no sense, and
    // unplaced was given no source range.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (WordInfoRecord{0, 4, 4, 3, 30001, 0, 4, DictionaryCodeOfFeature(Kind("N")), 2}));
    // kBoy, the particle and kBook come first with 4, 2 and 2 bytes, so the verb starts at 8. Its
    // source length is 13 - 8 = 5.
    EXPECT_EQ(records[1].outputStart, 8);
    EXPECT_EQ(records[1].outputLength, 4);
    EXPECT_EQ(records[1].sourceLength, 5);
    // The variant marks are joined to the conjugation class in one value.
    EXPECT_EQ(records[1].targetPOS, 0x8000 | 35);
    EXPECT_EQ(records[1].romanisedLength, TranslationSurfaceLength(kRead + "m-u", "reads", 0));
    EXPECT_EQ(records[1].choice, 0);
}

TEST_F(SentenceWriterTest, BrokenTextsGiveConsistentRanges)
{
    // Unclosed, reversed and blank braces, an unfamiliar brace name, a two-byte character cut
    // after its first byte, and a very long text. No particular output is expected, only ranges
    // that agree with it.
    const std::string texts[] = {"{abc", "{zxjOPENQ}", "\x93", "k\x93", std::string(5000, 'a'), "}{", "{ }"};
    for (const std::string& text : texts) {
        FreeChain(root_);
        ParseNode* node = Word("N", 1, text);
        const std::string output = Write({Word("N", 0, kBoy), node});
        EXPECT_EQ(root_->outputEnd, output.size());
        EXPECT_LE(node->outputStart, node->outputEnd);
        // No blank is counted in front of these texts, so each starts where kBoy ends, at 4.
        EXPECT_EQ(node->outputStart, kBoy.size());
    }
}

} // namespace
} // namespace enja
