/*
 * Runs pattern rules on small hand-built trees, from single text patterns, conditions and actions
 * up to whole rule lists applied to a sentence. Most tests share a fixture that holds the tree,
 * the rules and the settings: a test adds rules, applies them and reads back which node got which
 * text. Rules, settings and marks last from one Apply to the next within a test, so tables of
 * cases clear them or rebuild the tree. Actions may replace the root or free nodes, which is why
 * nodes are looked up again by number after a run.
 */
#include "engine/enja/core/transfer/PatternRules.h"

#include "engine/enja/core/shared/CoreDiagnostics.h"
#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/shared/FeatureClasses.h"
#include "engine/enja/core/shared/SemanticCategories.h"
#include "engine/enja/core/sentence/SentenceContext.h"
#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/core/transfer/PatternConditions.h"
#include "engine/enja/dict/FeatureSetText.h"
#include "engine/enja/tables/NameTables.h"

#include "engine/enja/core/test/PatternTableFixture.h"
#include "engine/enja/core/test/TreeBuilding.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace enja {
namespace {

using test::FindNode;
using test::MakeNode;
using test::PatternElementSpec;
using test::Render;

// The two low bits of an element's mode say how it is found: right after the element before it,
// anywhere later, later within the clause, or as a run of any number of nodes.
constexpr BYTE kNext = 0, kAnywhere = 1, kClause = 2, kRepeat = 3;
// These are 4 and 8, clear of the two low bits, so they do not disturb the gap mode. The first
// lets an element take the node of the element before it; the second lets the element after it
// take its own node.
constexpr BYTE kMayShare = 1 << 2, kNextMayShare = 2 << 2;
constexpr const char* kBook = "\x96\x7B"; // the kanji for "book"

// A name without a code fails the test here; 0 is returned only so that the rest can go on.
int JapaneseCode(const char* name)
{
    const auto code = JapaneseCategoryCodeOf(name);
    EXPECT_TRUE(code.has_value()) << name;
    return code.value_or(0);
}

TEST(JapaneseCategoryCodeOf, GivesTheFirstCodeOfEachNameAndNoneForANameNoCodeHas)
{
    const auto names = JapaneseCategoryNames();
    ASSERT_GT(names.size(), 10u);
    for (std::size_t code = 0; code < names.size(); ++code) {
        if (!names[code])
            continue;
        // Where codes share a name the lowest one must win. The search ends at code at the latest,
        // because that entry is not null and equals itself.
        std::size_t first = 0;
        while (!names[first] || std::string_view(names[first]) != names[code])
            ++first;
        EXPECT_EQ(JapaneseCategoryCodeOf(names[code]), static_cast<int>(first)) << names[code];
    }
    EXPECT_EQ(JapaneseCategoryCodeOf("NO SUCH CATEGORY"), std::nullopt);
    // The whole name has to match: a known name with one more letter finds nothing.
    EXPECT_EQ(JapaneseCategoryCodeOf(std::string(names[1] ? names[1] : "") + "X"), std::nullopt);
}

// The fixture owns root_. A test that builds its own tree therefore frees the old one first, and
// one that runs an action directly has to store the root it leaves. The numbers are names for the
// tests to find nodes by; a node that a label action inserts has number 0.
class PatternRules : public test::PatternTableFixture {
protected:
    // S(1): NP(2) [ART(3) N(4)], VP(5) [VT01(6) NP(7) [N(8)]]
    PatternRules()
        : root_(MakeNode(Kind("S"), 1,
                         {MakeNode(Kind("NP"), 2, {MakeNode(Kind("ART"), 3), MakeNode(Kind("N"), 4)}),
                          MakeNode(Kind("VP"), 5,
                                   {MakeNode(Kind("VT01"), 6), MakeNode(Kind("NP"), 7, {MakeNode(Kind("N"), 8)})})}))
    {
    }
    // A destructor's body runs before the members are destroyed, so nodes whose senses hold
    // entries of dictionary_ are gone before the dictionary is.
    ~PatternRules() override { FreeChain(root_); }

    ParseNode* Node(WORD id) { return FindNode(root_, id); }
    std::string TextOf(WORD id)
    {
        // The dash stands for a missing node as well as for a node without text, so tests that
        // must tell the two apart render the tree.
        const ParseNode* node = Node(id);
        return node && node->japaneseText ? *node->japaneseText : "-";
    }

    // Gives node 4 a sense: headword "book", translation "Hon".
    void GiveSense(ParseNode& node)
    {
        // The first 0 in the NodeSense is the reading index, which picks the one paraphrase added
        // here.
        const Entry_EX entry = dictionary_.AddEntry("book");
        const FinePOS_EX finePOS = entry.AddFinePOS();
        finePOS.AddParaphrase().SetTranslation("Hon");
        node.sense = std::make_unique<NodeSense>(NodeSense{entry, 0, 0, finePOS, 0});
    }

    PatternElementSpec Label(std::string_view label, std::vector<PatternOp> actions = {}, BYTE mode = kNext)
    {
        // Conditions and actions go in one list, and the label test is put in front of whatever
        // the caller gives. The mode tells how this element is found from the one before it.
        actions.insert(actions.begin(), Condition(1, label));
        return {actions, mode};
    }

    // Action 13 sets the Japanese text and replaces an earlier mark, so the text left on a node
    // names the last rule that marked it.
    PatternOp Mark(std::string_view text) { return Action(13, text); }

    Dictionary_EX dictionary_ = Dictionary_EX::NewTemporaryDictionary();
    ParseNode* root_;
};

TEST(PatternTextPatterns, MatchWholeTextsPrefixesAndSuffixesAtCharacterBoundaries)
{
    // A star at the end makes the rest a prefix, a star at the start a suffix, and the star may
    // stand for nothing, so NUMBER* takes NUMBER. In Shift-JIS the bytes 82 A0 are one character,
    // and a suffix may not begin in its middle. Likewise 62 is the letter b by itself, but in 82
    // 62 it is only the tail of a character, so *b fails.
    const struct {
        const char* pattern;
        const char* text;
        bool ignoreCase;
        bool matches;
    } cases[] = {
        {"N", "N", false, true},
        {"N", "NP", false, false},
        {"NUMBER*", "NUMBERdollar", false, true},
        {"NUMBER*", "NUMBER", false, true},
        {"NUMBER*", "NUMBE", false, false},
        {"*-ni", "gakkou-ni", false, true},
        {"*-ni", "-n", false, false},
        {"*", "", false, true},
        {"*\x82\xA0", "\x82\xA0", false, true},
        {"*\xA0", "\x82\xA0", false, false}, // the second byte of a character is no boundary
        {"*b", "\x82\x62", false, false},
        {"height", "HEIGHT", false, false},
        {"height", "HEIGHT", true, true},
        {"*ght", "HeiGHT", true, true},
        {"", "", false, true},
        {"", "N", false, false},
        {"N", "", false, false},
        {"NUMBER*", "", false, false},
        {"NUMBER*", "xUMBER", false, false},
        {"number*", "NUMBERS", true, true},
        {"number*", "NUMBERS", false, false},
        {"height", "Height", false, false},
        {"Height", "height", true, true},
        {"\x82\xA0", "\x82\xA0", false, true},
        {"\x82\xA0", "\x83\xA0", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesTextPattern(c.pattern, c.text, c.ignoreCase), c.matches) << c.pattern << " " << c.text;
}

// A matcher used at one node and reset holds nothing of it at the next.
TEST(PatternMatcherState, ResetLeavesNothingOfTheLastNode)
{
    ParseNode node;
    PatternMatcher matcher;
    // The address of one stack node fills every slot, so Reset may only forget these pointers and
    // must not free what they point to.
    matcher.captured.fill(&node);
    matcher.copies.fill(&node);
    matcher.barrier = false;
    matcher.ancestors = {&node, &node};
    matcher.ancestorPattern = "NP*";
    matcher.commonAncestor = &node;
    matcher.Reset();
    // The members are compared one by one, so a member added to PatternMatcher needs a value above
    // and a comparison below.
    const PatternMatcher fresh;
    EXPECT_EQ(matcher.captured, fresh.captured);
    EXPECT_EQ(matcher.copies, fresh.copies);
    EXPECT_EQ(matcher.barrier, fresh.barrier);
    EXPECT_EQ(matcher.ancestors, fresh.ancestors);
    EXPECT_EQ(matcher.ancestorPattern, fresh.ancestorPattern);
    EXPECT_EQ(matcher.commonAncestor, fresh.commonAncestor);
}

TEST(PatternTextPatterns, FeatureStringsMatchPositionByPosition)
{
    // The star, &, @, X, Y and Z let any character pass at their position. C agrees with S and P
    // from either side, but S and P do not agree with each other. Text past the end of the pattern
    // is ignored, so 1 takes 1xyz. Where the text ends early a literal fails, as 12 does against
    // 1, while a star passes, as in 1* against 1.
    const struct {
        const char* pattern;
        const char* text;
        bool matches;
    } cases[] = {
        {"***1", "0001", true},   {"***1", "0000", false}, {"&@XYZ1", "abcde1", true}, {"1", "1xyz", true},
        {"C", "S", true},         {"C", "P", true},        {"C", "C", true},           {"P", "C", true},
        {"S", "C", true},         {"S", "P", false},       {"P", "S", false},          {"12", "1", false},
        {"1*", "1", true},        {"", "anything", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesFeatureStringPattern(c.pattern, c.text), c.matches) << c.pattern << " " << c.text;
}

TEST_F(PatternRules, ASenseGivesItsHeadwordAndTheTranslationAtItsReadingIndexEachTimeAsked)
{
    const Entry_EX entry = dictionary_.AddEntry("book");
    const FinePOS_EX finePOS = entry.AddFinePOS();
    finePOS.AddParaphrase().SetTranslation("Hon");
    finePOS.AddParaphrase().SetTranslation("Shomotsu");
    // The paraphrases' texts in the FinePOS's order, and "" for an index past them.
    std::vector<std::string> texts;
    for (auto it = finePOS.GetParaphrases(); !it.AtEnd(); it.Advance())
        texts.push_back(it.Current().GetStoredText());
    // No order of the paraphrases is assumed, so they are compared as a set. This is an ASSERT
    // because texts[0] and texts[1] are read further down.
    ASSERT_EQ(std::set<std::string>(texts.begin(), texts.end()), (std::set<std::string>{"Hon", "Shomotsu"}));
    const auto textAt = [&texts](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < texts.size() ? texts[static_cast<std::size_t>(index)]
                                                                              : std::string();
    };
    // 2 and -1 lie outside the two paraphrases and must give an empty text. That differs from
    // nullopt, which is the answer for a node without a sense.
    for (const int index : {0, 1, 2, -1}) {
        ParseNode node;
        node.sense = std::make_unique<NodeSense>(NodeSense{entry, index, 0, finePOS, 0});
        // Asked again, and of a copy made after the texts were read, the answers stay.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(NodeHeadword(node), "book") << index;
            EXPECT_EQ(NodeTranslation(node), textAt(index)) << index;
        }
        const ParseTree copy(CopyNode(node));
        EXPECT_EQ(NodeHeadword(*copy), "book") << index;
        EXPECT_EQ(NodeTranslation(*copy), textAt(index)) << index;
    }
    // Two nodes of senses with other reading indexes keep their own texts.
    ParseNode first;
    ParseNode second;
    first.sense = std::make_unique<NodeSense>(NodeSense{entry, 0, 0, finePOS, 0});
    second.sense = std::make_unique<NodeSense>(NodeSense{entry, 1, 0, finePOS, 0});
    // Asking the first node, the second and then the first again would expose an answer remembered
    // in one place for all nodes.
    EXPECT_EQ(NodeTranslation(first), texts[0]);
    EXPECT_EQ(NodeTranslation(second), texts[1]);
    EXPECT_EQ(NodeTranslation(first), texts[0]);
    const ParseNode bare;
    EXPECT_EQ(NodeHeadword(bare), std::nullopt);
    EXPECT_EQ(NodeTranslation(bare), std::nullopt);
}

TEST_F(PatternRules, ConditionsTestTheNodeAndItsPlace)
{
    // Node 4 gets something for each kind of condition to find, and the bare nodes show what
    // happens without it. Condition 13 takes * at node 2, which has no Japanese text, while 28
    // refuses * at node 8, which has no sense.
    ParseNode* n4 = Node(4);
    n4->japaneseText = kBook;
    n4->japaneseCategory = JapaneseCode("N");
    // 1C0 holds for 1S0 because C agrees with S, and 1P does not. In slot 1 a comma list needs one
    // of its words, while a list opened by a minus needs none of them: -good bad holds for fair,
    // -fair-bad does not. Slot 7 is not set here and fails.
    n4->SetFeatureString(0, "1S0");
    n4->SetFeatureString(1, "fair");
    FeatureSetsFromText(n4->features, "human");
    GiveSense(*n4);
    // GONE marks an emptied node. With node 3 gone, node 4 counts as the first in NP 2 and in S 1,
    // and NP 2 has one child left that is not empty.
    Node(3)->kind = Kind("GONE");
    // 12 reads labels upward from the parent: from node 4, NP S leads to the root, and NP S S asks
    // for one parent too many. 17 holds where the node begins a phrase of that label, 24 where it
    // ends one: node 8 ends both VP and S but does not begin S, as other words come first. 22
    // counts children: with one at node 2, 0+ holds and 1- does not. The unknown code 99 is simply
    // false.
    const struct {
        PatternOp op;
        WORD node;
        bool holds;
    } cases[] = {
        {Condition(1, "N"), 4, true},
        {Condition(1, "NP"), 4, false},
        {Condition(1, "N*"), 2, true},
        {Condition(1, "*P"), 5, true},
        {FeatureStringOp(false, "1C0", 0), 4, true},
        {FeatureStringOp(false, "1P", 0), 4, false},
        {FeatureStringOp(false, "fair,good", 1), 4, true},
        {FeatureStringOp(false, "-good bad", 1), 4, true},
        {FeatureStringOp(false, "-fair-bad", 1), 4, false},
        {FeatureStringOp(false, "fair", 7), 4, false},
        {Condition(11, "N"), 4, true},
        {Condition(11, "V*"), 4, false},
        {Condition(12, "NP S"), 4, true},
        {Condition(12, "VP"), 4, false},
        {Condition(12, "NP S S"), 4, false},
        {Condition(13, "*"), 2, true},
        {Condition(13, kBook), 2, false},
        {Condition(13, kBook), 4, true},
        {Condition(14, "book"), 4, true},
        {Condition(14, "book"), 8, false},
        {Condition(15, "Hon"), 4, true},
        {Condition(15, "hon"), 4, false},
        {Condition(28, "hon"), 4, true},
        {Condition(28, "*"), 8, false},
        {Condition(16, "human"), 4, true},
        {Condition(16, "-human"), 4, false},
        {Condition(16, "-vehicle"), 4, true},
        {Condition(50, "human"), 4, true},
        {Condition(51, "human"), 4, false},
        {Condition(17, "NP"), 4, true}, // only a GONE node before it
        {Condition(17, "S"), 4, true},
        {Condition(17, "VP"), 4, false},
        {Condition(17, ""), 3, true},
        {Condition(17, "S"), 8, false}, // its phrase follows the verb
        {Condition(17, "NP'"), 4, false},
        {Condition(17, "*"), 8, true},
        {Condition(24, "VP"), 8, true},
        {Condition(24, "S"), 8, true},
        {Condition(24, "S"), 4, false},
        {Condition(22, "1"), 2, true}, // the GONE leaf is empty
        {Condition(22, "0+"), 2, true},
        {Condition(22, "1-"), 2, false},
        {Condition(22, "2"), 1, true},
        {Condition(22, "x"), 1, false},
        {Condition(27, "?"), 4, true},
        {Condition(27, "*"), 2, false},
        {Condition(20, "1"), 1, true},
        {Condition(99, "x"), 1, false},
    };
    // Conditions can write to the matcher, as 20 does when it stores a copy, so each case gets a
    // new one.
    for (const auto& c : cases) {
        PatternMatcher matcher;
        EXPECT_EQ(TestCondition(matcher, *Node(c.node), c.op), c.holds)
            << PatternOpCode(c.op) << " '" << PatternFirstText(c.op) << "' at " << c.node;
    }
}

TEST_F(PatternRules, FillerParentsOfTheSameKindArePassedOverOnTheWayUp)
{
    ParseNode* inner = Node(7);
    ParseNode* filler = MakeNode(Kind("NP"), 9);
    filler->flags = ParseNode::kMovableFiller;
    // The order matters: inner has to be out of its old place in the tree before it becomes the
    // filler's child.
    inner->ReplaceWith(filler);
    filler->SetFirstChild(inner);
    PatternMatcher matcher;
    // The parent of inner is now NP 9, but that node has inner's own label and is flagged as a
    // filler, so the way up goes on to VP 5.
    EXPECT_TRUE(TestCondition(matcher, *inner, Condition(12, "VP")));
    EXPECT_TRUE(TestCondition(matcher, *inner, Condition(17, "NP'")));
    // Without the flag the same node is an ordinary parent, and the first label on the way up is
    // NP, not VP.
    filler->flags = 0;
    EXPECT_FALSE(TestCondition(matcher, *inner, Condition(12, "VP")));
}

TEST_F(PatternRules, ClauseEdgesFindTheirCommonAncestor)
{
    // One matcher serves all the calls: 25 notes the phrases that open at its node, and 26 looks
    // among them for one that closes at another node. The order of the calls is therefore part of
    // the test.
    PatternMatcher matcher;
    EXPECT_FALSE(TestCondition(matcher, *Node(4), Condition(25, "S")));
    EXPECT_TRUE(TestCondition(matcher, *Node(3), Condition(25, "S")));
    EXPECT_FALSE(TestCondition(matcher, *Node(6), Condition(26, "")));
    EXPECT_EQ(matcher.commonAncestor, nullptr);
    // Node 8 is the last word of S 1, which node 3 opens, so S is the phrase the two share. Node 6
    // ends no such phrase and leaves commonAncestor null.
    EXPECT_TRUE(TestCondition(matcher, *Node(8), Condition(26, "")));
    EXPECT_EQ(matcher.commonAncestor, root_);
    // This call replaces what the earlier 25 noted. Only NP phrases count now, and node 8 lies
    // outside NP 2.
    EXPECT_TRUE(TestCondition(matcher, *Node(3), Condition(25, "NP")));
    EXPECT_FALSE(TestCondition(matcher, *Node(8), Condition(26, "")));
}

TEST_F(PatternRules, ActionsChangeTheirTargets)
{
    using Check = std::function<void()>;
    // The two numbers after the texts choose the target, starting from node 6. With 0 first, the
    // second climbs: 1 is VP 5, and 9 stops at the root. With 1 first, a count past either end
    // stops there: -1 gives node 6 and 5 gives node 7. A first number of 5 names no target, so
    // nothing changes. GONE takes away the node's children and its number, and Render shows such a
    // node as a question mark.
    const struct {
        PatternOp action;
        Check check;
    } cases[] = {
        {Action(1, "NP"), [&] { EXPECT_EQ(Node(6)->kind, Kind("NP")); }},
        {Action(1, "NO_SUCH_LABEL"), [&] { EXPECT_EQ(Node(6)->kind, Kind("VT01")); }},
        {Action(1, "GONE", {}, 1, 1),
         [&] {
             EXPECT_EQ(Render(*root_), "1(2(3 4) 5(6 ?))");
             EXPECT_EQ(Node(5)->FirstChild()->Next()->kind, Kind("GONE"));
         }},
        {Action(1, "ADV", {}, 0, 1), [&] { EXPECT_EQ(Node(5)->kind, Kind("ADV")); }},
        {Action(1, "ADV", {}, 0, 9), [&] { EXPECT_EQ(root_->kind, Kind("ADV")); }},
        {Action(1, "ADV", {}, 1, -1), [&] { EXPECT_EQ(Node(6)->kind, Kind("ADV")); }},
        {Action(1, "ADV", {}, 1, 5), [&] { EXPECT_EQ(Node(7)->kind, Kind("ADV")); }},
        {Action(1, "ADV", {}, 2, 1), [&] { EXPECT_EQ(Node(7)->kind, Kind("ADV")); }},
        {Action(1, "ADV", {}, 3, -1), [&] { EXPECT_EQ(Node(7)->kind, Kind("ADV")); }},
        {Action(1, "ADV", {}, 5), [&] { EXPECT_EQ(Node(6)->kind, Kind("VT01")); }},
        {Action(1, "PREP", {}, 0, 0, kPatternInsertAfter),
         [&] {
             EXPECT_EQ(Render(*root_), "1(2(3 4) 5(6 ? 7(8)))");
             EXPECT_EQ(Node(6)->Next()->kind, Kind("PREP"));
         }},
        {Action(1, "PREP", {}, 0, 0, kPatternInsertBefore),
         [&] {
             EXPECT_EQ(Render(*root_), "1(2(3 4) 5(? 6 7(8)))");
             EXPECT_EQ(Node(5)->FirstChild()->kind, Kind("PREP"));
         }},
        {FeatureStringOp(true, "X9*Z8", 0), [&] { EXPECT_EQ(Node(6)->FeatureString(0), "a9cd"); }},
        {Action(11, "VCm"), [&] { EXPECT_EQ(Node(6)->japaneseCategory, JapaneseCode("VCm")); }},
        {Action(11, "NoSuchCategory"), [&] { EXPECT_EQ(Node(6)->japaneseCategory, 0); }},
        {Action(13, "yom-"), [&] { EXPECT_EQ(TextOf(6), "yom-"); }},
        {Action(13, "\x81\x61"), [&] { EXPECT_EQ(TextOf(6), "okane-ni"); }},
        {Action(19, "oka", "taka"), [&] { EXPECT_EQ(TextOf(6), "takane-ni"); }},
        {Action(19, "yen", "en"),
         [&] {
             EXPECT_EQ(TextOf(6), "okane-ni");
             ASSERT_FALSE(CoreDiagnostics().empty());
             EXPECT_EQ(CoreDiagnostics().back().text, "In synthesis, word okane-ni should start with yen but does not");
         }},
        {Action(27, "*-ni", "\\1-de"), [&] { EXPECT_EQ(TextOf(6), "okane-de"); }},
        {Action(12, "-ni", ""), [&] { EXPECT_EQ(TextOf(6), "okane"); }},
        {Action(53, "2"), [&] { EXPECT_EQ(Node(6)->variantMarks, 0x4000); }},
        {Action(14, "7"), [&] { EXPECT_EQ(Node(6)->variantMarks, 0); }},
        {Action(21, "1", {}, 0, 0, kPatternInsertAfter), [&] { EXPECT_EQ(Render(*root_), "1(2(3 4) 5(6 7(8)))"); }},
    };
    // Actions relabel, insert and free nodes, so each case starts from a new tree of the fixture's
    // shape.
    for (const auto& c : cases) {
        FreeChain(root_);
        root_ = MakeNode(Kind("S"), 1,
                         {MakeNode(Kind("NP"), 2, {MakeNode(Kind("ART"), 3), MakeNode(Kind("N"), 4)}),
                          MakeNode(Kind("VP"), 5,
                                   {MakeNode(Kind("VT01"), 6), MakeNode(Kind("NP"), 7, {MakeNode(Kind("N"), 8)})})});
        // The text actions work on this word. 19 swaps a prefix and 12 a suffix, while 27 carries
        // over what the star matched, here okane, to give okane-de. Action 13 with the parallel
        // mark leaves a text that is already there.
        Node(6)->japaneseText = "okane-ni";
        // The pattern X9*Z8 turns this into a9cd: X, * and Z leave a, c and d as they are, 9 is
        // written over b, and 8 falls past the end and is dropped.
        Node(6)->SetFeatureString(0, "abcd");
        // The matcher holds no copies, so action 21 finds nothing in slot 1 and inserts nothing.
        PatternMatcher matcher;
        PatternStage stage;
        stage.root = root_;
        ParseNode* slot = Node(6);
        // The prefix case reads the last diagnostic, which has to be its own and not one from an
        // earlier case.
        ClearCoreDiagnostics();
        RunAction(stage, matcher, slot, c.action);
        // An action may put another node at the root. The checks and the destructor work from
        // root_, so it has to follow.
        root_ = stage.root;
        SCOPED_TRACE(PatternFirstText(c.action));
        c.check();
    }
}

TEST_F(PatternRules, InflectReplacesTheEndingAtTheStemBoundary)
{
    // The ending is cut off and the replacement put on: in the first case m- goes and m-u comes.
    // Where the stored text has a bare hyphen right after the kanji, the letter before the hyphen
    // is left out of both, so u- to u-ru turns the final hyphen into -ru. Braces around the kanji
    // stay as they are.
    const struct {
        const char* stored;
        const char* ending;
        const char* replacement;
        const char* inflected;
    } cases[] = {
        {"\x93\xC7m-", "m-", "m-u", "\x93\xC7m-u"},
        {"\x93\xC7m-", "m-", "N-da", "\x93\xC7N-da"},
        {"\x90\x48\x82\xD7-", "-", "-ru", "\x90\x48\x82\xD7-ru"},
        {"\x90\x48\x82\xD7-", "-", "-ta", "\x90\x48\x82\xD7-ta"},
        {"\x95\xD7\x8B\xADsu-", "su-", "su-ru", "\x95\xD7\x8B\xADsu-ru"},
        {"\x95\xD7\x8B\xADsu-", "su-", "si-ta", "\x95\xD7\x8B\xADsi-ta"},
        {"\x97\x88-", "u-", "u-ru", "\x97\x88-ru"},
        {"\x97\x88-", "u-", "i-ta", "\x97\x88-ta"},
        {"{\x8F\x91}k-", "k-", "k-u", "{\x8F\x91}k-u"},
        {"{\x8F\x91}k-", "k-", "i-ta", "{\x8F\x91}i-ta"},
    };
    for (const auto& c : cases) {
        Node(6)->japaneseText = c.stored;
        PatternMatcher matcher;
        PatternStage stage;
        stage.root = root_;
        ParseNode* slot = Node(6);
        RunAction(stage, matcher, slot, Action(12, c.ending, c.replacement));
        EXPECT_EQ(TextOf(6), c.inflected) << c.stored << " " << c.replacement;
    }
}

TEST_F(PatternRules, GatesDemandTheirSettings)
{
    // Makes a rule with one bit set in one mask, and so with at most one demand.
    const auto gated = [](int mask, WORD bit) {
        PatternRule rule;
        rule.gateMasks[static_cast<std::size_t>(mask)] = bit;
        return rule;
    };
    PatternRule flags;
    // Both bits have to be met: 1 in setting 1 is not enough by itself, but together with 22 in
    // setting 0 the rule passes.
    flags.gateFlags = 1 | 16;
    PatternRule contradictory;
    contradictory.gateFlags = 1 | 2;
    PatternRule flagBytes;
    // 0x00010000 has a 1 in byte 2, counted from the lowest, and passes. 0x01000100 has its ones
    // in bytes 1 and 3, so byte 2 is 0 and the rule fails.
    flagBytes.gateMaskK = 1u << 10; // byte 2 of setting 32
    // Each row sets one setting and leaves the others 0. A mask bit asks for certain values: 4 in
    // mask 0 passes with 3 in setting 2 and fails with 2. A rule without gates, or with only an
    // unused bit, passes with all settings 0.
    const struct {
        PatternRule rule;
        int setting;
        std::int32_t value;
        bool passes;
    } cases[] = {
        {PatternRule{}, 0, 0, true},
        {gated(0, 4), 2, 3, true},
        {gated(0, 4), 2, 2, false},
        {gated(0, 128), 4, 2, true},
        {gated(1, 4096), 7, 7, true},
        {gated(2, 16384), 11, 2, true},
        {gated(2, 16384), 11, 1, false},
        {gated(3, 16384), 10, 1, true},
        {gated(3, 1), 10, 2, true},
        {gated(3, 32), 0, 0, true}, // an unused bit
        {gated(4, 64), 10, 5, true},
        {gated(4, 64), 10, 1, false},
        {gated(6, 1), 17, 5, true},
        {gated(7, 8192), 18, 4, true},
        {gated(8, 2048), 25, 5, true},
        {gated(9, 2048), 28, 4, true},
        {gated(9, 2048), 28, 3, false},
        {flags, 1, 1, false},
        {contradictory, 0, 22, false},
        {flagBytes, 32, 0x00010000, true},
        {flagBytes, 32, 0x01000100, false},
    };
    for (const auto& c : cases) {
        PatternSettings settings{};
        settings[static_cast<std::size_t>(c.setting)] = c.value;
        EXPECT_EQ(PatternGates(settings).Pass(c.rule), c.passes) << c.setting << "=" << c.value;
    }
    PatternSettings both{};
    both[0] = 22;
    both[1] = 1;
    EXPECT_TRUE(PatternGates(both).Pass(flags));

    // One set of gates judges rule after rule, each by all of its masks.
    PatternRule twoMasks = gated(0, 4);
    // Together with the bit in mask 0 this makes three demands in two masks, and the three
    // settings below meet them.
    twoMasks.gateMasks[5] = 16 | 4096;
    PatternSettings met{};
    met[2] = 3;
    met[15] = 1;
    met[17] = 1;
    const PatternGates gates(met);
    EXPECT_TRUE(gates.Pass(twoMasks));
    EXPECT_TRUE(gates.Pass(gated(5, 4096)));
    EXPECT_FALSE(gates.Pass(gated(5, 32)));
    EXPECT_FALSE(gates.Pass(flags));
    // One changed value must fail the rule, though the other two demands are still met.
    met[17] = 2;
    EXPECT_FALSE(PatternGates(met).Pass(twoMasks));
}

TEST(PatternGates, SettingsAskedForOneAfterAnotherGetTheGatesFoundForThem)
{
    PatternSettings polite{};
    polite[0] = 22;
    polite[2] = 3;
    PatternSettings plain{};
    plain[0] = 21;
    plain[32] = 0x00010000;
    const PatternSettings none{};
    // If these gave equal gates, a stale answer could go unnoticed in the loop below.
    ASSERT_NE(PatternGates(polite), PatternGates(plain));
    ASSERT_NE(PatternGates(plain), PatternGates(none));
    // The order covers the same settings twice in a row, a change, and a return to settings asked
    // for earlier.
    const std::vector<const PatternSettings*> asked = {&polite, &polite, &plain, &polite, &none, &none, &plain};
    for (const PatternSettings* settings : asked)
        EXPECT_EQ(GatesOf(*settings), PatternGates(*settings));
}

TEST(PatternSettings, ComeFromTheSentenceContext)
{
    const TranslationSettings translation;
    SentenceContext context(translation);
    context.outputStyle = 22;
    context.optionWords = {1, 7};
    context.generationOptions.fill(0);
    context.generationOptions[0] = 5;
    context.generationOptions[32] = 9;
    context.generationSwitch = 1;
    const PatternSettings settings = PatternSettingsOf(context);
    EXPECT_EQ(settings[0], 22);
    EXPECT_EQ(settings[1], 1);
    // Generation option i becomes setting i + 2, so option 32 arrives in 34, and the switch
    // follows in 35.
    EXPECT_EQ(settings[2], 5);
    EXPECT_EQ(settings[34], 9);
    EXPECT_EQ(settings[35], 1);
}

TEST_F(PatternRules, GatedRulesApplyOnlyUnderTheirSettings)
{
    PatternRule style;
    style.gateFlags = 4;
    AddRule({Label("VT01", {Mark("style")})}, style);
    // A rule with this flag is not run by Apply under either of the settings tried here, so ART
    // stays unmarked.
    PatternRule bottomUp;
    bottomUp.gateFlags = 64;
    AddRule({Label("ART", {Mark("bottom-up")})}, bottomUp);
    Apply(root_);
    EXPECT_EQ(TextOf(6), "-");
    // Rules and tree stay as they were; this setting alone lets the first rule in.
    settings_[0] = 23;
    Apply(root_);
    EXPECT_EQ(TextOf(6), "style");
    EXPECT_EQ(TextOf(3), "-");
}

TEST_F(PatternRules, TriggersByPrefixSuffixAndWholeTextAndFromActions)
{
    // The first list is matched from the start of a label, the second from its end. With true an
    // entry may cover just part of the label; otherwise it must be the whole. VT01 thus gives 5 by
    // its start and 7 by its end, and NP gives 6, but ART gives nothing, since AR is not the whole
    // label.
    SetTries(TriggerKind::FeatureNames, {{"VT", 5, true}, {"NP", 6}, {"GLOM", 9}, {"AR", 10}}, {{"01", 7, true}});
    const auto triggered = [](std::initializer_list<WORD> ids) {
        PatternRule rule;
        std::copy(ids.begin(), ids.end(), rule.triggers.begin());
        return rule;
    };
    AddRule({Label("N", {Mark("prefix")})}, triggered({5}));
    AddRule({Label("ART", {Mark("exact")})}, triggered({6}));
    AddRule({Label("VT01", {Mark("suffix")})}, triggered({7}));
    // All triggers of a rule must be present: 6 is, 8 is not.
    AddRule({Label("S", {Mark("absent")})}, triggered({6, 8}));
    AddRule({Label("ART", {Mark("partial")})}, triggered({10}));
    AddRule({Label("NP", {Action(1, "GLOM")})});
    AddRule({Label("GLOM", {Mark("added")})}, triggered({9}));
    // The set reflects the tree as it stands, which has no GLOM yet. Trigger 9 appears only during
    // Apply, when a rule relabels the NPs, and that lets the last rule in.
    TriggerSet triggers{};
    BuildTriggerSet(root_, triggers);
    EXPECT_TRUE(TestBit(triggers, 5));
    EXPECT_FALSE(TestBit(triggers, 9));
    Apply(root_);
    EXPECT_EQ(TextOf(4), "prefix");
    EXPECT_EQ(TextOf(3), "exact");
    EXPECT_EQ(TextOf(6), "suffix");
    EXPECT_EQ(TextOf(1), "-");
    EXPECT_EQ(TextOf(2), "added");
}

// Rules run in their numbers' order whatever their first triggers, those without triggers
// among them; a rule added later is found at the next sentence.
TEST_F(PatternRules, TriggeredRulesRunInRuleOrder)
{
    SetTries(TriggerKind::FeatureNames, {{"VT", 5, true}, {"NP", 6}}, {});
    const auto triggered = [](std::initializer_list<WORD> ids) {
        PatternRule rule;
        std::copy(ids.begin(), ids.end(), rule.triggers.begin());
        return rule;
    };
    // Marks overwrite each other, so the text left shows the order: two ran after one on ART, and
    // four after three on N. Running the rules grouped by trigger could change that.
    AddRule({Label("ART", {Mark("one")})}, triggered({6}));
    AddRule({Label("ART", {Mark("two")})}, triggered({5}));
    AddRule({Label("N", {Mark("three")})});
    AddRule({Label("N", {Mark("four")})}, triggered({6, 5}));
    Apply(root_);
    EXPECT_EQ(TextOf(3), "two");
    EXPECT_EQ(TextOf(4), "four");
    EXPECT_EQ(TextOf(6), "-");
    // The rule list has grown since the last Apply, so anything prepared from it then has to be
    // renewed.
    AddRule({Label("VT01", {Mark("five")})}, triggered({5}));
    Apply(root_);
    EXPECT_EQ(TextOf(6), "five");
}

// Triggers an action adds bring in the rules after it, never one before it.
TEST_F(PatternRules, TriggersAddedByAnActionReachOnlyLaterRules)
{
    SetTries(TriggerKind::FeatureNames, {{"GLOM", 9}}, {});
    const auto triggered = [](std::initializer_list<WORD> ids) {
        PatternRule rule;
        std::copy(ids.begin(), ids.end(), rule.triggers.begin());
        return rule;
    };
    // ART is in the tree from the start, so only the absent trigger 9 holds this rule back. Its
    // turn is over by the time the next rule brings 9 in.
    AddRule({Label("ART", {Mark("early")})}, triggered({9}));
    AddRule({Label("NP", {Action(1, "GLOM")})});
    AddRule({Label("VT01", {Mark("late")})}, triggered({9}));
    Apply(root_);
    EXPECT_EQ(TextOf(3), "-");
    EXPECT_EQ(TextOf(6), "late");
}

TEST_F(PatternRules, GapModesFindTheNextElement)
{
    struct Case {
        const char* first;
        const char* second;
        BYTE mode;
        WORD hit; // the node the second element captured, 0 for none
    };
    // Next means a node that begins where the former one ends, at whatever depth: after NP 2 comes
    // VP 5 and, at its start, VT01 6. N 4 stands between ART and VT01, so that pair needs the
    // search anywhere. The search does not go backwards, hence no ART after VT01.
    const Case cases[] = {
        {"ART", "N", kNext, 4},       {"NP", "VT01", kNext, 6},    {"ART", "VT01", kNext, 0},
        {"ART", "VT01", kAnywhere, 6}, {"ART", "N", kAnywhere, 4}, {"N", "VT01", kClause, 6},
        {"VT01", "ART", kAnywhere, 0},
    };
    for (const Case& c : cases) {
        ClearRules();
        AddRule({Label(c.first), Label(c.second, {Mark("hit")}, c.mode)});
        Apply(root_);
        // All eight nodes are checked, so a hit in the wrong place is noticed too, and the marks
        // are taken off for the next case.
        for (WORD id = 1; id <= 8; ++id) {
            EXPECT_EQ(TextOf(id), id == c.hit ? "hit" : "-") << c.first << " " << c.second << " " << id;
            Node(id)->japaneseText.reset();
        }
    }
}

TEST_F(PatternRules, AClauseBoundsTheWithinClauseSearch)
{
    // S(1): S(9) [N(10)], VT01(11)
    FreeChain(root_);
    root_ = MakeNode(Kind("S"), 1, {MakeNode(Kind("S"), 9, {MakeNode(Kind("N"), 10)}), MakeNode(Kind("VT01"), 11)});
    ASSERT_TRUE(FeatureInClass(4, Kind("S")));
    // The only N is inside S 9 and the verb is outside it, so a search kept to the clause ends
    // before it reaches the verb.
    AddRule({Label("N"), Label("VT01", {Mark("clause")}, kClause)});
    Apply(root_);
    EXPECT_EQ(TextOf(11), "-");
    AddRule({Label("N"), Label("VT01", {Mark("anywhere")}, kAnywhere)});
    Apply(root_);
    EXPECT_EQ(TextOf(11), "anywhere");
}

// A fragment of a sentence the analysis could not take whole, and an infinitive phrase,
// bound the within-clause search as a clause does: a verb in one finds nothing after it, while
// the search anywhere still does.
TEST_F(PatternRules, AFragmentAndAnInfinitiveBoundTheWithinClauseSearch)
{
    // The tree is kept as a function, so it is built only when its case runs and passes straight
    // into the ownership of root_.
    struct Case {
        const char* name;
        std::function<ParseNode*()> tree;  // a VT01 (10) and a later N (12)
    };
    const Case cases[] = {
        {"fragments", [] {
             return MakeNode(Kind("GLOMTOP"), 1, {MakeNode(Kind("GLOM"), 9, {MakeNode(Kind("VT01"), 10)}),
                                                  MakeNode(Kind("GLOM"), 11, {MakeNode(Kind("N"), 12)})});
         }},
        {"an infinitive", [] {
             return MakeNode(Kind("S"), 1, {MakeNode(Kind("VP"), 9, {MakeNode(Kind("VPTO"), 11,
                                                                               {MakeNode(Kind("VT01"), 10)}),
                                                                      MakeNode(Kind("N"), 12)})});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeChain(root_);
        root_ = c.tree();
        ClearRules();
        AddRule({Label("VT01"), Label("N", {Mark("clause")}, kClause)});
        Apply(root_);
        EXPECT_EQ(TextOf(12), "-");
        ClearRules();
        AddRule({Label("VT01"), Label("N", {Mark("anywhere")}, kAnywhere)});
        Apply(root_);
        EXPECT_EQ(TextOf(12), "anywhere");
    }
}

TEST_F(PatternRules, ARepeatedElementTakesAnyNumberOfNodes)
{
    // The middle element takes no N, one or three, and the verb after them is still found. An ADJ
    // in between stops the match, as the element accepts only N, while a GONE node is passed over.
    const struct {
        std::vector<const char*> between;
        bool matches;
    } cases[] = {{{}, true}, {{"N"}, true}, {{"N", "N", "N"}, true}, {{"N", "ADJ"}, false}, {{"GONE", "N"}, true}};
    for (const auto& c : cases) {
        ClearRules();
        FreeChain(root_);
        std::vector<ParseNode*> children{MakeNode(Kind("ART"), 2)};
        for (const char* label : c.between)
            children.push_back(MakeNode(Kind(label), 0));
        children.push_back(MakeNode(Kind("VT01"), 3));
        root_ = MakeNode(Kind("NP"), 1, children);
        AddRule({Label("ART"), Label("N", {}, kRepeat), Label("VT01", {Mark("after")})});
        Apply(root_);
        EXPECT_EQ(TextOf(3), c.matches ? "after" : "-") << c.between.size();
    }
}

TEST_F(PatternRules, OverlapLetsTwoElementsTakeOneNode)
{
    // No NP directly follows another here, so without sharing nothing matches. Either flag, 8 on
    // the first element or 4 on the second, lets NP and NP* both take node 2, and likewise node 7.
    const struct {
        BYTE firstMode;
        BYTE secondMode;
        bool matches;
    } cases[] = {{kNext, kNext, false}, {kNextMayShare, kNext, true}, {kNext, kMayShare, true}};
    for (const auto& c : cases) {
        ClearRules();
        AddRule({Label("NP", {}, c.firstMode), Label("NP*", {Mark("shared")}, c.secondMode)});
        Apply(root_);
        EXPECT_EQ(TextOf(2), c.matches ? "shared" : "-");
        EXPECT_EQ(TextOf(7), c.matches ? "shared" : "-");
        Node(2)->japaneseText.reset();
        Node(7)->japaneseText.reset();
    }
}

TEST_F(PatternRules, OneElementRulesApplyEverywhereAndAloneInRestrictedMode)
{
    AddRule({Label("*", {Mark("one")})});
    AddRule({Label("ART"), Label("N", {Mark("two")})});
    // Restricted mode runs only rules of one element. In the full run further down the second rule
    // matches as well and overwrites the mark on node 4.
    Apply(root_, PatternMode::Restricted);
    for (WORD id = 1; id <= 8; ++id)
        EXPECT_EQ(TextOf(id), "one") << id;
    Apply(root_);
    EXPECT_EQ(TextOf(4), "two");
}

TEST_F(PatternRules, NumberRulesNeedANumberLabel)
{
    AddRule({Label("N", {Mark("general")})});
    // Rules added from here on are number rules, which run only if the tree has a NUMBER label.
    // The rule before this line is not affected.
    StartNumberRules();
    AddRule({Label("ART", {Mark("number")})});
    Apply(root_);
    EXPECT_EQ(TextOf(4), "general");
    EXPECT_EQ(TextOf(3), "-");
    Node(8)->kind = Kind("NUMBER");
    Apply(root_);
    EXPECT_EQ(TextOf(3), "number");
}

TEST_F(PatternRules, CapturedCopiesAreInsertedAndTheRestFreed)
{
    // Condition 20 stores a copy of the NP in slot 1 and another in slot 2. Only the first is
    // inserted, so the second has to be freed when the match is done with. A copy brings its
    // children and their numbers along, which is why 2(3 4) appears twice.
    AddRule({{{Condition(1, "NP"), Condition(20, "1"), Condition(20, "2")}}, Label("VP", {Action(21, "1", {}, 0, 0, kPatternInsertAfter)}, kAnywhere)});
    Apply(root_);
    EXPECT_EQ(Render(*root_), "1(2(3 4) 5(6 7(8)) 2(3 4))");
}

TEST_F(PatternRules, InsertingBeforeTheRootMakesANewRoot)
{
    // After an insertion the next action works on the inserted node, so the mark goes to ADV and
    // not to S.
    AddRule({Label("S", {Action(1, "ADV", {}, 0, 0, kPatternInsertBefore), Mark("new")})});
    Apply(root_);
    EXPECT_EQ(root_->kind, Kind("ADV"));
    EXPECT_EQ(TextOf(0), "new");
    // The old root is now a sibling of the new one, so root_ heads a chain that has to be freed as
    // a whole.
    EXPECT_EQ(root_->Next(), Node(1));
}

TEST_F(PatternRules, EmptyingTheMatchedNodesParentIsSafe)
{
    // The target is one level up, so the action frees the very node that was matched. Neither the
    // matcher nor the walk may touch that node afterwards.
    AddRule({Label("N", {Action(1, "GONE", {}, 0, 1)})});
    AddRule({Label("ART"), Label("N", {Mark("late")})});
    Apply(root_);
    // NP 2 and NP 7 are both emptied. ART went with node 2, so the second rule finds nothing to
    // mark.
    EXPECT_EQ(Render(*root_), "1(? 5(6 ?))");
}

TEST_F(PatternRules, RulesAfterOnesThatChangedTheTreeWalkTheTreeAsChanged)
{
    // Adverbs inserted after the nouns are found by the next rule; the nodes that emptying
    // the verb phrase freed are not walked by the rule after it.
    AddRule({Label("N", {Action(1, "ADV", {}, 0, 0, kPatternInsertAfter)})});
    AddRule({Label("ADV", {Mark("after")})});
    AddRule({Label("VT01", {Action(1, "GONE", {}, 0, 1)})});
    AddRule({Label("N", {Mark("late")})});
    Apply(root_);
    // The ADV behind node 8 disappears with the rest of VP 5, and only the one behind node 4 is
    // left. It has no number and is shown by its text.
    EXPECT_EQ(Render(*root_), "1(2(3 4 after) ?)");
    EXPECT_EQ(TextOf(4), "late");
}

TEST_F(PatternRules, RulesAfterOnesThatRelabelledNodesOpenOnTheNewCodes)
{
    // Relabelling changes no link: the labels and Japanese categories that later rules
    // open on are those the earlier rules left, not those the tree began with.
    AddRule({Label("ART", {Action(1, "ADV")})});
    AddRule({Label("ADV", {Mark("relabelled")})});
    // If labels were noted once before the first rule, this would still find node 3 and overwrite
    // its mark.
    AddRule({Label("ART", {Mark("stale")})});
    // No node has the category yet when this rule runs; the same condition succeeds two rules
    // later.
    AddRule({{{Condition(11, "VCm"), Mark("early")}}});
    AddRule({Label("N", {Action(11, "VCm")})});
    AddRule({{{Condition(11, "VCm"), Mark("category")}}});
    Apply(root_);
    EXPECT_EQ(TextOf(3), "relabelled");
    EXPECT_EQ(TextOf(4), "category");
    EXPECT_EQ(TextOf(8), "category");
    EXPECT_EQ(TextOf(6), "-");
}

TEST_F(PatternRules, ANodeRelabelledByARulesOwnActionsIsMatchedLaterInItsWalk)
{
    // The verb's actions give the phrase after it the verb's label; the walk, further on,
    // matches it too, and its own actions run there.
    AddRule({Label("VT01", {Mark("verb"), Action(1, "VT01", {}, 2, 1)})});
    Apply(root_);
    // Node 7 comes after node 6 in the walk. A list of matches made before the actions ran would
    // miss it.
    EXPECT_EQ(TextOf(6), "verb");
    EXPECT_EQ(Node(7)->kind, Kind("VT01"));
    EXPECT_EQ(TextOf(7), "verb");
}

TEST_F(PatternRules, ANodeRelabelledAwayByARulesOwnActionsIsPassedOverLaterInItsWalk)
{
    // Both verbs have the label when the walk begins; the first one's actions take it from
    // the second before the walk reaches it.
    Node(7)->kind = Kind("VT01");
    AddRule({Label("VT01", {Mark("verb"), Action(1, "ADV", {}, 2, 1)})});
    Apply(root_);
    // Here such a list would err the other way and mark node 7, which has lost the label by then.
    EXPECT_EQ(TextOf(6), "verb");
    EXPECT_EQ(Node(7)->kind, Kind("ADV"));
    EXPECT_EQ(TextOf(7), "-");
}

TEST_F(PatternRules, EndlessInsertionEndsTheSentence)
{
    // The inserted N comes next in the walk and matches again, so the rule would not end by
    // itself; a limit stops it with an exception.
    AddRule({Label("N", {Action(1, "N", {}, 0, 0, kPatternInsertAfter)})});
    EXPECT_THROW(Apply(root_), HitLimitException);
    // root_ must still be usable after the exception, because the fixture goes on to free the
    // half-changed tree.
    EXPECT_EQ(root_->lastWord, 1);
}

TEST_F(PatternRules, GlomNodesGetTheParallelMarkUnlessSwitchedOff)
{
    Node(6)->kind = Kind("GLOM");
    // The switched-off case comes first, since a mark once set would stay on the node.
    MarkGlomSeparators(root_, 1);
    EXPECT_EQ(TextOf(6), "-");
    MarkGlomSeparators(root_, 0);
    EXPECT_EQ(TextOf(6), "\x81\x61");
}

} // namespace
} // namespace enja
