/*
 * Turns the result of a chart parse into a tree of ParseNodes. A fixture supplies a small
 * dictionary and grammar; Parse fills a SentenceContext with chart cells, candidates and scored
 * derivations, and Build follows the best derivation down from the result. Rule numbers come from
 * the derivations, while texts and flags of a word come from its reading and from the chart cell
 * of its words. Some tests therefore alter a cell before or after the parse and look at what the
 * leaf receives.
 */
#include "engine/enja/core/sentence/RangeSettings.h"
#include "engine/enja/core/test/ParseTreeFixture.h"
#include "engine/enja/core/transfer/ParseTreeBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace enja::test {
namespace {

// The rule number of a node that no grammar rule made, such as a word or a run of raw words.
constexpr WORD kNoRule = 0xFFFF;

// Has to run before Parse, which looks the words up. The values in braces are the Japanese text,
// its category and, for some words, a rewrite text that the leaf carries along.
void AddLexicon(ParseTreeFixture& fixture)
{
    fixture.Word("boy", kN, "S", {"shoUneN", 134, "(NP* :+ga:Nom)"});
    fixture.Word("boys", kN, "P", {"shoUneN-tachi", 134});
    fixture.Word("book", kN, "S", {"hoN", 134});
    fixture.Word("reads", kVt, "S", {"yom-", 170, "(NP* :+wo:Acc)"});
}

TEST(ParseTreeBuilder, TheTreeFollowsTheBestDerivations)
{
    ParseTreeFixture fixture;
    AddLexicon(fixture);
    const auto context = fixture.Parse({"the", "boy", "reads", "a", "book", "."});
    const ParseTree tree = ParseTreeBuilder(*context).Build();
    ASSERT_TRUE(tree);
    EXPECT_EQ(Shape(tree.get()), "S(S0(NP(ART:x N:shoUneN) VP(VT01:yom- NP(ART:x N:hoN))) PRD:x)");
    // The topmost rule joins the clause and the full stop; the clause below it has a rule of its
    // own.
    EXPECT_EQ(tree->ruleNumber, fixture.GrammarRuleOf(6));
    EXPECT_EQ(tree->FirstChild()->ruleNumber, fixture.GrammarRuleOf(4));
    EXPECT_EQ(tree->BackLink(), nullptr);

    // The last argument picks the word: "boy" is word 1, counted from 0, which keeps it apart from
    // "book", also a noun.
    const ParseNode* boy = FindKind(tree.get(), kN, 1);
    ASSERT_NE(boy, nullptr);
    EXPECT_EQ(boy->Parent()->kind, kNp);
    EXPECT_EQ(boy->flags, ParseNode::kHasSense);
    EXPECT_EQ(boy->ruleNumber, kNoRule);
    EXPECT_EQ(boy->japaneseCategory, 134);
    EXPECT_EQ(boy->dictionaryCategory, 134);
    EXPECT_EQ(boy->rewriteText, "(NP* :+ga:Nom)");
    EXPECT_EQ(boy->FeatureString(0), "S");
    // Positions count characters of the source, and the end is one past the last: in "the boy" the
    // noun runs from 4 to 7.
    EXPECT_EQ(boy->sourceStart, 4);
    EXPECT_EQ(boy->sourceEnd, 7);
    ASSERT_TRUE(boy->sense);
    EXPECT_EQ(boy->sense->entry.GetHeadword(), "boy");
    EXPECT_EQ(boy->graphNode->lastWord, 1);

    const ParseNode* clause = tree->FirstChild();
    // The span is the distance from first to last word, not a count: the clause covers words 0 to
    // 4, so its span is 4. The first word is lastWord minus wordSpan.
    EXPECT_EQ(clause->wordSpan, 4);
    EXPECT_EQ(clause->lastWord, 4);
    EXPECT_FALSE(clause->japaneseText);
    // The source extent is set on words, while the clause above them keeps the unset value.
    EXPECT_EQ(clause->sourceStart, ParseNode::kUnsetExtent);
}

TEST(ParseTreeBuilder, NoResultGivesNoTree)
{
    ParseTreeFixture fixture;
    const auto context = fixture.Parse({"a", "dogs", "."}, [](SentenceContext& c) { c.optionBytes[3] = 0; });
    // With no result Build returns an empty ParseTree, so a caller has to test it before using the
    // root.
    EXPECT_FALSE(ParseTreeBuilder(*context).Build());
}

// A reading of the word's own span that the lexical analysis chose as the cell's fixed one.
void PreferFixed(ParseTreeFixture& fixture, SentenceContext& context, std::size_t word, WORD category, int readingClass,
                 const TranslationSpec& spec)
{
    // Adds a further reading under the word's own text. The parse is already done when this runs,
    // so the derivations do not change and only the cell below knows of it.
    const FinePOS_EX fixed = fixture.Word(context.words[word].text, category, "S", spec);
    fixed.SetFinePOSClass(readingClass);
    context.chart.Cell(word, word).SetPreferredFixed(fixed);
}

TEST(ParseTreeBuilder, FlagsAndTextsComeFromTheCandidateAndItsCell)
{
    struct Case {
        const char* name;
        // Runs inside Parse, when the cells are filled but the candidates are not yet built, so
        // that marks set here reach them.
        std::function<void(SentenceContext&)> beforeParse;
        // Runs on the finished context, where only Build can still notice a change.
        std::function<void(ParseTreeFixture&, SentenceContext&)> afterParse;
        WORD flags;
        std::string text;
        std::string rewrite;
    };
    // In these rows a fixed phrase has class 5 and a fixed reading class 2. A phrase replaces the
    // text and sets kChosenFirstWay; a reading does so only if its category agrees with the
    // node's, and sets kChosenSecondWay. The rewrite text stays that of the node's own reading,
    // except for a phrase of category 31, which brings its own. A cell held to its setting shows
    // the source word in place of a translation.
    const std::vector<Case> cases = {
        {"a plain leaf", {}, {}, ParseNode::kHasSense, "shoUneN", "(NP* :+ga:Nom)"},
        {"a reading with its mark bit",
         [](SentenceContext& c) { c.chart.Cell(1, 1).Items()[0].flags |= ChartItem::kMarkBit; }, {},
         ParseNode::kHasSense | ParseNode::kMovableFiller, "shoUneN", "(NP* :+ga:Nom)"},
        {"a capital run", [](SentenceContext& c) { c.chart.Cell(1, 1).wordFlags |= ChartCell::kCapitalRun; }, {},
         ParseNode::kHasSense | ParseNode::kUntranslated, "shoUneN", "(NP* :+ga:Nom)"},
        {"a fixed phrase of the cell", {},
         [](ParseTreeFixture& f, SentenceContext& c) { PreferFixed(f, c, 1, kN, 5, {"kozou", 134, "(phrase)"}); },
         ParseNode::kHasSense | ParseNode::kChosenFirstWay, "kozou", "(NP* :+ga:Nom)"},
        {"a fixed phrase of category 31 gives its own second text", {},
         [](ParseTreeFixture& f, SentenceContext& c) { PreferFixed(f, c, 1, 31, 5, {"kozou", 134, "(phrase)"}); },
         ParseNode::kHasSense | ParseNode::kChosenFirstWay, "kozou", "(phrase)"},
        {"a fixed phrase switched off counts as a fixed reading", {},
         [](ParseTreeFixture& f, SentenceContext& c) {
             // With this switch at 0 the class 5 phrase still wins, but by the second way, as the
             // flag shows.
             c.analysisSwitches[1] = 0;
             PreferFixed(f, c, 1, kN, 5, {"kozou", 134});
         },
         ParseNode::kHasSense | ParseNode::kChosenSecondWay, "kozou", "(NP* :+ga:Nom)"},
        {"a fixed reading that agrees", {},
         [](ParseTreeFixture& f, SentenceContext& c) { PreferFixed(f, c, 1, kN, 2, {"otokonoko", 134}); },
         ParseNode::kHasSense | ParseNode::kChosenSecondWay, "otokonoko", "(NP* :+ga:Nom)"},
        {"a fixed reading that does not agree", {},
         [](ParseTreeFixture& f, SentenceContext& c) { PreferFixed(f, c, 1, kVt, 2, {"otokonoko", 134}); },
         ParseNode::kHasSense, "shoUneN", "(NP* :+ga:Nom)"},
        {"a cell held to its setting", [](SentenceContext& c) { c.chart.Cell(1, 1).readingFlags |= 0x01; }, {},
         ParseNode::kHasSense | ParseNode::kFixedSourceText, "boy", "(NP* :+ga:Nom)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParseTreeFixture fixture;
        AddLexicon(fixture);
        const auto context = fixture.Parse({"the", "boy", "reads", "a", "book", "."}, [&](SentenceContext& s) {
            // Rows written with {} hold an empty function, and calling one would throw.
            if (c.beforeParse)
                c.beforeParse(s);
        });
        if (c.afterParse)
            c.afterParse(fixture, *context);
        const ParseTree tree = ParseTreeBuilder(*context).Build();
        ASSERT_TRUE(tree);
        const ParseNode* boy = FindKind(tree.get(), kN, 1);
        ASSERT_NE(boy, nullptr);
        EXPECT_EQ(boy->flags, c.flags);
        EXPECT_EQ(boy->japaneseText, c.text);
        EXPECT_EQ(boy->rewriteText.value_or(""), c.rewrite);
    }
}

TEST(ParseTreeBuilder, AnEqualFixedReadingGivesWayToTheNodesOwn)
{
    ParseTreeFixture fixture;
    const FinePOS_EX own = fixture.Word("boy", kN, "S", {"shoUneN", 134});
    // Gives the node's own reading the same class as the fixed one added below. In the table above
    // the own reading had no class set, and the fixed one won.
    own.SetFinePOSClass(2);
    const auto context = fixture.Parse({"the", "boy", "reads", "a", "book", "."});
    PreferFixed(fixture, *context, 1, kN, 2, {"otokonoko", 134});
    const ParseTree tree = ParseTreeBuilder(*context).Build();
    const ParseNode* boy = FindKind(tree.get(), kN, 1);
    ASSERT_NE(boy, nullptr);
    // PreferFixed put the other reading into this cell, but after Build the cell holds the node's
    // own. Build can thus change the chart it reads.
    EXPECT_TRUE(context->chart.Cell(1, 1).PreferredFixed()->IsSame(own));
    EXPECT_EQ(boy->japaneseText, "shoUneN");
    EXPECT_EQ(boy->flags, ParseNode::kHasSense);
}

TEST(ParseTreeBuilder, TranslationTextsOfOneWord)
{
    // The same five letters in full width, two bytes each.
    const std::string wideName = text::FromUtf16(u"\uFF2C\uFF49\uFF4E\uFF55\uFF58", CP_SHIFT_JIS);
    struct Case {
        const char* name;
        std::string word;
        WORD category;
        TranslationSpec translation;
        std::string text;
        int japaneseCategory;
    };
    // zxqUSE_SURFACE_FORM in a translation is replaced by the source word in braces. If more text
    // follows, a space goes before the closing brace, but not after a full-width word. An empty
    // translation gives the word in spaced braces, with an ending and a Japanese category chosen
    // by part of speech: a verb gets "su-" and 194, an adverb "-ni" and 49. A long run of one
    // letter, as in "sooooo", puts "@$@$" before the translation, unless that already begins with
    // a brace; "soo" is too short for it.
    const std::vector<Case> cases = {
        {"the English form", "Linux", kN, {"zxqUSE_SURFACE_FORM", 134}, "{Linux}", 134},
        {"the English form and more", "Linux", kN, {"zxqUSE_SURFACE_FORM-no", 134}, "{Linux }-no", 134},
        {"the English form of a wide word", wideName, kN, {"zxqUSE_SURFACE_FORM-no", 134}, "{" + wideName + "}-no", 134},
        {"an untranslated noun", "gizmo", kN, {"", 7}, "{ gizmo }", 134},
        {"an untranslated verb", "frobs", kVt, {"", 7}, "{ frobs }su-", 194},
        {"an untranslated adjective", "teal", kAdjCategory, {"", 7}, "{ teal }", 136},
        {"an untranslated adverb", "anon", kAdvCategory, {"", 7}, "{ anon }-ni", 49},
        {"an untranslated article", "yon", kArt, {"", 7}, "{ yon }", 0},
        {"stretched letters", "sooooo", kAdvCategory, {"totemo", 49}, "@$@$totemo", 49},
        {"stretched letters written in braces", "sooooo", kAdvCategory, {"{so}", 49}, "{so}", 49},
        {"stretched letters untranslated", "sooooo", kAdvCategory, {"", 7}, "{ sooooo }-ni", 49},
        {"letters not stretched", "soo", kAdvCategory, {"totemo", 49}, "totemo", 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParseTreeFixture fixture;
        fixture.Word(c.word, c.category, "S", c.translation);
        const auto context = fixture.Parse({c.word});
        const ParseTree tree = ParseTreeBuilder(*context).Build();
        ASSERT_TRUE(tree);
        const ParseNode* leaf = FindKind(tree.get(), c.category, 0);
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->japaneseText, c.text);
        EXPECT_EQ(leaf->japaneseCategory, c.japaneseCategory);
    }
}

// The cells of words first to last have their constituents held to a setting that takes
// any category.
std::function<void(SentenceContext&)> HeldToSetting(std::size_t first, std::size_t last)
{
    // Captures by value, since the returned function is called after the parameters are gone.
    return [=](SentenceContext& context) {
        ChartCell& cell = context.chart.Cell(first, last);
        cell.readingFlags |= ChartParser::kHeldToSetting;
        cell.settingCode = kRangeGroup;
    };
}

TEST(ParseTreeBuilder, SourceTextIsFixedOnTheLowestNodeOfTheSameWords)
{
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::size_t first;
        std::size_t last;
        std::string shape;
    };
    // A noun phrase of one word and its noun share a cell, so both are held; the text goes to the
    // noun, and the phrase keeps its child. The clause over words 0 to 2 has no single node below
    // it with the same words, so it takes the whole source text itself and its children are
    // dropped. A verb needs an ending to be inflected, hence "see" becomes "seesu-".
    const std::vector<Case> cases = {
        {"a noun phrase passes its text to its noun", {"boys", "see", "cats", "."}, 0, 0,
         "S(S0(NP(N:boys) VP(VT01:x NP(N:x))) PRD:x)"},
        {"a verb gets the verb ending", {"boys", "see", "cats", "."}, 1, 1,
         "S(S0(NP(N:shoUneN-tachi) VP(VT01:seesu- NP(N:x))) PRD:x)"},
        {"a clause loses its children", {"boys", "see", "cats", "."}, 0, 2, "S(S0:boys see cats PRD:x)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParseTreeFixture fixture;
        AddLexicon(fixture);
        const auto context = fixture.Parse(c.words);
        // Applied after Parse, so the derivation is the usual one and the setting affects only the
        // building of the tree.
        HeldToSetting(c.first, c.last)(*context);
        const ParseTree tree = ParseTreeBuilder(*context).Build();
        ASSERT_TRUE(tree);
        EXPECT_EQ(Shape(tree.get()), c.shape);
    }
}

TEST(ParseTreeBuilder, FixedTextNodesGetTheirSourceWordsAndClasses)
{
    ParseTreeFixture fixture;
    AddLexicon(fixture);
    const auto context = fixture.Parse({"boys", "see", "cats", "."});
    HeldToSetting(0, 0)(*context);
    HeldToSetting(1, 1)(*context);
    const ParseTree tree = ParseTreeBuilder(*context).Build();
    ASSERT_TRUE(tree);
    const ParseNode* noun = FindKind(tree.get(), kN, 0);
    ASSERT_NE(noun, nullptr);
    EXPECT_EQ(noun->japaneseCategory, 134);
    EXPECT_EQ(noun->ruleNumber, kNoRule);
    // The noun carries the text, but the phrase above it is marked as fixed too.
    EXPECT_EQ(noun->Parent()->flags & ParseNode::kFixedSourceText, ParseNode::kFixedSourceText);
    const ParseNode* verb = FindKind(tree.get(), kVt, 1);
    ASSERT_NE(verb, nullptr);
    // The category belongs with the "su-" ending: an untranslated verb gets 194 as well, and a
    // noun 134.
    EXPECT_EQ(verb->japaneseCategory, 194);
}

TEST(ParseTreeBuilder, FragmentsGiveTheirPiecesAndRawWords)
{
    ParseTreeFixture fixture;
    AddLexicon(fixture);
    const auto context = fixture.Parse({"boy", "qqq", "book"});
    const ParseTree tree = ParseTreeBuilder(*context).Build();
    ASSERT_TRUE(tree);
    // The piece without a reading holds the unknown word and the word before it.
    EXPECT_EQ(Shape(tree.get()), "GLOMTOP(RAWWORDS:boy qqq GLOM(N:hoN))");
    EXPECT_EQ(tree->wordSpan, 2);
    EXPECT_EQ(tree->lastWord, 2);
    // Raw words have no reading to take a category from and are treated as a noun, 134. Their
    // extent runs over both words and the space between, 0 to 7 for "boy qqq".
    const ParseNode* raw = tree->FirstChild();
    EXPECT_EQ(raw->wordSpan, 1);
    EXPECT_EQ(raw->lastWord, 1);
    EXPECT_EQ(raw->japaneseCategory, 134);
    EXPECT_EQ(raw->sourceStart, 0);
    EXPECT_EQ(raw->sourceEnd, 7);
    EXPECT_EQ(raw->ruleNumber, kNoRule);
}

TEST(ParseTreeBuilder, RuleNumbersAreTheGrammarRulesOfTheDerivations)
{
    ParseTreeFixture fixture;
    // The analysis numbers its rules differently from the grammar. Derivations hold the analysis
    // number, and the tree must show the grammar's, so Build has to translate one into the other.
    const WORD analysisRule = fixture.Charts().Grammar().NumberOf(3);
    struct Case {
        const char* name;
        WORD derivationRule;
        WORD ruleNumber;
    };
    // The comma list mark is a bit set on top of the rule number and has to be taken off before
    // the lookup. Rule 0 stays 0, and a number beyond the analysis rules becomes kNoRule.
    const std::vector<Case> cases = {
        {"an analysis rule", analysisRule, fixture.GrammarRuleOf(3)},
        {"a comma list of an analysis rule", static_cast<WORD>(analysisRule | kCommaListMark), fixture.GrammarRuleOf(3)},
        {"no rule", kNoRule, kNoRule},
        {"rule 0", 0, 0},
        {"a rule past the analysis rules", 5000, kNoRule},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The braces matter: with round brackets this line would declare a function. The context
        // is filled by hand, with no parse, so that any rule number can be tried.
        SentenceContext context{TranslationSettings()};
        // The references and the pointers set below outlive the next emplace_back, so
        // candidateNodes must be a container that leaves its elements in place when it grows.
        CandidateNode& child = context.candidateNodes.emplace_back();
        child.category = kN;
        CandidateNode& parent = context.candidateNodes.emplace_back();
        parent.category = kNp;
        DerivationScore& derivation = context.derivationScores.emplace_back();
        // Only the left side is set, so the parent gets a single child.
        derivation.left = &child;
        derivation.rule = c.derivationRule;
        parent.scores = &derivation;
        context.results = {&parent};
        const ParseTree tree = ParseTreeBuilder(context).Build();
        ASSERT_TRUE(tree);
        EXPECT_EQ(tree->ruleNumber, c.ruleNumber);
        ASSERT_NE(tree->FirstChild(), nullptr);
        EXPECT_EQ(tree->FirstChild()->ruleNumber, kNoRule); // a candidate without derivations
        EXPECT_EQ(tree->FirstChild()->sourceStart, ParseNode::kUnsetExtent);
    }
}

TEST(ParseTreeBuilder, VerbCategoriesByClassOrLabel)
{
    ParseTreeFixture fixture;
    const GrammarTableSet& tables = GrammarTables();
    struct Case {
        const char* name;
        int kind;
        bool verb;
    };
    // A label the tables lack becomes 0, which the "nothing" row shows to be no verb, so the check
    // fails plainly instead of reading an empty optional.
    const std::vector<Case> cases = {
        {"VT01", kVt, true},
        {"VT03", tables.CategoryCode("VT03").value_or(0), true},
        {"VI01", tables.CategoryCode("VI01").value_or(0), true},
        {"N", kN, false},
        {"nothing", 0, false},
        {"a phrase code", 15000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParseNode node;
        // The kind alone decides; the node needs no sense, text or place in a tree.
        node.kind = c.kind;
        EXPECT_EQ(IsVerbCategory(node), c.verb);
    }
}

} // namespace
} // namespace enja::test
