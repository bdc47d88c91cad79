/*
 * Checks how packed chart derivations become scored candidate nodes, both through whole parser
 * runs and by asking the evaluator for one chart cell. A parsing test builds a grammar fixture,
 * makes a sentence context from it, sets flags and option bytes, and then parses, since the parser
 * works from what the context holds by then. A test that calls the evaluator itself runs
 * ParseAllSpans first, because the evaluator reads the cells which that step fills. Analyses are
 * compared as bracketed category trees, by score, or by walking the linked score records. The
 * closing tests need no parse: they compare and hash candidate fields against values worked out by
 * hand.
 */
#include "engine/enja/core/parse/ForestEvaluator.h"
#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/prepare/LexicalAnalyzer.h"
#include "engine/enja/core/test/ChartParseFixture.h"
#include "engine/enja/core/test/CompiledEntryFixture.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/LearningInterface.h"
#include "platform/base/test/TempFolder.h"
#include "tools/dictc/DictionaryWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <set>
#include <string_view>
#include <thread>
#include <utility>

namespace enja::test {
namespace {

using Words = std::vector<std::string>;

// The categories of a node's best derivation, as a tree.
std::string Shape(const CandidateNode* node)
{
    const std::string name = ChartParseFixture::Name(static_cast<WORD>(node->category));
    // Follows just the head record here and in the nodes below, so alternatives linked through
    // next do not show in the text. The node must not be null.
    const DerivationScore* head = node->scores;
    // A leaf may have no score record at all or one without children; both print as the bare
    // category and end the recursion.
    if (head == nullptr || head->left == nullptr)
        return name;
    // A one-child record prints as NP(N), a two-child one as VP(VT01 NP(N)), with a space between
    // the children.
    std::string shown = name + "(" + Shape(head->left);
    if (head->right != nullptr)
        shown += " " + Shape(head->right);
    return shown + ")";
}

// The cases vary the words and two switches, and check the code together with the first tree. In a
// fragment tree each piece sits under its own GLOM and the pieces chain to the right through nodes
// shown as 15000. Four pieces need two such links, three need one, and a single piece hangs
// straight from GLOMTOP.
TEST(ChartParserRun, TheResultCodeSaysHowFarTheAnalysisCame)
{
    struct Case {
        const char* name;
        Words words;
        // Goes into option byte 3. With 0 a sentence that does not parse ends with no result; with
        // 1 it ends with a tree of fragments.
        BYTE fallback;
        bool fragmentsRequested;
        int code;
        // Empty when no result is expected.
        std::string first;
    };
    const std::vector<Case> cases = {
        {"a sentence", {"dogs", "see", "cats", "."}, 1, false, ChartParser::kAnalysed,
         "S(S0(NP(N) VP(VT01 NP(N))) PRD)"},
        {"no sentence, fragments", {"a", "dogs", "see", "cats", "."}, 1, false, ChartParser::kPartial,
         "GLOMTOP(GLOM(NX(ART N)) 15000(GLOM(VP(VT01 NP(N))) GLOM(PRD)))"},
        {"no sentence, no fallback", {"a", "dogs", "see", "cats", "."}, 0, false, ChartParser::kNoAnalysis, ""},
        {"fragments requested", {"dogs", "see", "cats", "."}, 1, true, ChartParser::kPartial,
         "GLOMTOP(GLOM(N) 15000(GLOM(VT01) 15000(GLOM(N) GLOM(PRD))))"},
        {"one word", {"."}, 1, false, ChartParser::kPartial, "GLOMTOP(GLOM(PRD))"},
        {"nothing to analyse", {}, 1, false, ChartParser::kNoAnalysis, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartParseFixture fixture;
        const auto context = fixture.Sentence(c.words);
        context->optionBytes[3] = c.fallback;
        // Gives fragments even for words that parse as a sentence without this flag, as the first
        // case shows.
        if (c.fragmentsRequested)
            context->flags |= SentenceContext::kLongSentence;
        ChartParser parser(*context);
        EXPECT_EQ(parser.Run(), c.code);
        // An empty result list is read as an empty string, so a case expecting no tree also fails
        // if one turns up, and front() is not called on an empty list.
        EXPECT_EQ(context->results.empty() ? std::string() : Shape(context->results.front()), c.first);
    }
}

// Length alone must not leave a sentence without a result: 15 repeats make 60 words and 30 make
// 120. The thresholds depend on the word count, so the words are complete before they are
// computed.
TEST(ChartParserRun, LongSentencesEndWithAResult)
{
    struct Case {
        const char* name;
        std::size_t repeats; // of "dogs see cats ."
        bool ambiguous;
        int code;
    };
    const std::vector<Case> cases = {
        {"60 words, one sentence after another", 15, false, ChartParser::kPartial},
        {"120 words, one sentence after another", 30, false, ChartParser::kPartial},
        // The narrowest beam keeps one constituent per span, which at the top is no "S".
        {"60 words of a fully ambiguous grammar", 15, true, ChartParser::kPartial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Four categories give 4 * 4 * 4 = 64 rules in the ambiguous grammar, with preferences
        // from 0 down to -2048, so any two neighbours combine into any category.
        ChartParseFixture fixture(c.ambiguous ? AmbiguousRules({kN, kVt, kPrd, kS}) : SentenceRules());
        Words words;
        for (std::size_t i = 0; i < c.repeats; ++i)
            words.insert(words.end(), {"dogs", "see", "cats", "."});
        const PruningThresholds thresholds = PruningThresholdsFor(words.size(), 100);
        // The thresholds act in two places: the width is handed over when the sentence is made,
        // the factor is set on the context afterwards. Both have to be there before Run.
        const auto context = fixture.Sentence(words, thresholds.width);
        context->pruningFactor = thresholds.factor;
        context->flags |= SentenceContext::kBestOnly;
        ChartParser parser(*context);
        EXPECT_EQ(parser.Run(), c.code);
        // Stops the case here, as the next check reads the first result.
        ASSERT_FALSE(context->results.empty());
        EXPECT_EQ(context->results.front()->category, 20u);
    }
}

// The same four words give a full analysis when the arena is free, so the partial code comes from
// the exhausted memory. Run has to turn that condition into a result code; an exception leaving it
// would fail the test.
TEST(ChartParserRun, AnExhaustedArenaGivesAPartialAnalysis)
{
    ChartParseFixture fixture;
    const auto context = fixture.Sentence({"dogs", "see", "cats", "."});
    // Uses up the arena before the parser is built, with one request of the largest size for each
    // block.
    for (std::size_t i = 0; i < SentenceContext::kArenaBlocks; ++i)
        context->arena.Allocate(ChartBlockPool::kLargestRequest);
    ChartParser parser(*context);
    EXPECT_EQ(parser.Run(), ChartParser::kPartial);
}

// What a sentence's analysis gives: the result code, the results, the first one's shape
// and the scores.
struct Outcome {
    int code = 0;
    std::size_t results = 0;
    std::string first;
    // Stays 0 when there is no result, as does the empty shape, so two failed analyses compare
    // equal.
    float firstScore = 0;
    float total = 0;
    // Compares the floats exactly. A score that differs in its last bit because of leftover state
    // makes two outcomes unequal.
    bool operator==(const Outcome&) const = default;
};

// Runs one sentence with a fixture, context and parser of its own. What can carry over from one
// call to the next is therefore what the thread or the process keeps, which is what the caller
// wants to test.
Outcome Analyse(const Words& words, bool ambiguous)
{
    ChartParseFixture fixture(ambiguous ? AmbiguousRules({kN, kVt, kPrd, kS}) : SentenceRules());
    const PruningThresholds thresholds = PruningThresholdsFor(words.size(), 100);
    const auto context = fixture.Sentence(words, thresholds.width);
    context->pruningFactor = thresholds.factor;
    // With the fallback on, a sentence without a full parse still yields a tree and a score to
    // compare.
    context->optionBytes[3] = 1;
    // The ambiguous grammar makes very many derivations for each span; this mode stores just the
    // best record of a node.
    if (ambiguous)
        context->flags |= SentenceContext::kBestOnly;
    ChartParser parser(*context);
    Outcome outcome;
    outcome.code = parser.Run();
    outcome.results = context->results.size();
    if (!context->results.empty()) {
        outcome.first = Shape(context->results.front());
        outcome.firstScore = context->results.front()->scores->score;
    }
    outcome.total = context->resultTotal;
    return outcome;
}

// Takes each sentence's outcome on a fresh thread as the reference, then analyses the same
// sentences on one thread in both orders. Lists that were kept but not fully reset would change a
// later outcome. The sentences differ in length, grammar and success, so short follows long and a
// full parse follows a partial one.
TEST(ForestEvaluator, SentencesEvaluatedOneAfterAnotherGiveWhatEachGivesAlone)
{
    // The thread keeps an evaluation's lists for the next sentence; a 72-word sentence's
    // are too many to keep.
    Words long72;
    // 18 repeats of four words.
    for (int i = 0; i < 18; ++i)
        long72.insert(long72.end(), {"dogs", "see", "cats", "."});
    const std::vector<std::pair<Words, bool>> sentences = {
        {{"dogs", "see", "cats", "."}, false},
        {{"a", "dogs", "see", "cats", "."}, false},
        {{"dogs", "see", "cats", "dogs", "see", "cats", "."}, true},
        {long72, false},
        {{"the", "dogs", "see", "a", "cat", "."}, false},
    };
    // Filled by one thread at a time: each is joined before the next starts, so push_back needs no
    // lock and the order matches the sentences.
    std::vector<Outcome> alone;
    for (const auto& [words, ambiguous] : sentences) {
        // A thread of its own starts with nothing kept.
        std::thread([&, &words = words, ambiguous = ambiguous] { alone.push_back(Analyse(words, ambiguous)); })
            .join();
    }
    // In this pass the 72-word sentence comes after the ambiguous one and before the six-word one.
    for (std::size_t i = 0; i < sentences.size(); ++i)
        EXPECT_EQ(Analyse(sentences[i].first, sentences[i].second), alone[i]) << "in turn, " << i;
    // The reversed pass gives each sentence a different predecessor. The index is unsigned, so it
    // is tested before it is decreased and the loop ends after 0.
    for (std::size_t i = sentences.size(); i-- > 0;)
        EXPECT_EQ(Analyse(sentences[i].first, sentences[i].second), alone[i]) << "backwards, " << i;
    // Fixes two of the reference codes themselves; otherwise analyses that all failed alike would
    // agree and pass.
    EXPECT_EQ(alone[0].code, ChartParser::kAnalysed);
    EXPECT_EQ(alone[1].code, ChartParser::kPartial);
}

// Two evaluators alive on one thread must not share working lists. The outer one's list is held by
// reference while an inner one evaluates a longer sentence and is destroyed, and must still
// describe the same nodes afterwards.
TEST(ForestEvaluator, TwoEvaluationsAtOnceKeepTheirOwnLists)
{
    ChartParseFixture fixture;
    const auto first = fixture.Sentence({"dogs", "see", "cats", "."});
    const auto second = fixture.Sentence({"the", "dogs", "see", "a", "cat", "."});
    // Fills the chart without going on to results, which leaves the evaluation to the test.
    ChartParser(*first).ParseAllSpans();
    ChartParser(*second).ParseAllSpans();
    // Turns the nodes into strings at once, so the text can outlive the evaluator that the nodes
    // came from.
    const auto shapes = [](const ForestEvaluator::NodeList& nodes) {
        std::vector<std::string> shown;
        for (const CandidateNode* node : nodes)
            shown.push_back(Shape(node));
        return shown;
    };
    std::vector<std::string> alone;
    {
        // The reference run ends with its scope, before the outer evaluator is made, so the two do
        // not overlap.
        ForestEvaluator evaluator(*first);
        // Positions and lengths count from 0: in four words the whole sentence is cell 3, 3, and
        // the last argument picks its first packed derivation. For the six-word sentence the cell
        // is 5, 5.
        alone = shapes(evaluator.Evaluate(3, 3, 0));
    }
    ForestEvaluator outer(*first);
    const ForestEvaluator::NodeList& kept = outer.Evaluate(3, 3, 0);
    {
        ForestEvaluator inner(*second);
        // Must produce nodes, or the inner evaluator would have put no strain on the outer one's
        // list.
        EXPECT_FALSE(inner.Evaluate(5, 5, 0).empty());
    }
    EXPECT_EQ(shapes(kept), alone);
    EXPECT_EQ(alone, std::vector<std::string>{"S(S0(NP(N) VP(VT01 NP(N))) PRD)"});
}

// Two rules make the same clause from the same parts: one node with two derivations.
std::vector<RuleSpec> TwoWaysRules()
{
    // Entry 5 is the rule that makes the clause from its subject and predicate. The copy differs
    // from it in preference alone, so both derive the same parts with the same features but score
    // differently.
    std::vector<RuleSpec> rules = SentenceRules();
    RuleSpec again = rules[5];
    again.preference = -2048;
    rules.push_back(again);
    return rules;
}

// Both derivations of the clause must end in one node, in normal and in best-only mode. The modes
// differ in the records kept, two against one, while the total is the same in both.
TEST(ForestEvaluator, DerivationsWithOneSignatureShareANode)
{
    for (const bool bestOnly : {false, true}) {
        SCOPED_TRACE(bestOnly);
        ChartParseFixture fixture(TwoWaysRules());
        const auto context = fixture.Sentence({"dogs", "see", "cats", "."}, 5);
        if (bestOnly)
            context->flags |= SentenceContext::kBestOnly;
        ChartParser parser(*context);
        ASSERT_EQ(parser.Run(), ChartParser::kAnalysed);
        ASSERT_EQ(context->results.size(), 1u);
        // The sentence node's left child is the clause; its right child is the full stop.
        const CandidateNode* clause = context->results[0]->scores->left;
        EXPECT_EQ(clause->category, kS0);
        // The fixture gives each rule a weight of 1.0, so two derivations add up to 2.0. The one
        // whose record is dropped in best-only mode still counts, and the sum carries through to
        // the context's total.
        EXPECT_FLOAT_EQ(clause->total, 2.0f);
        EXPECT_FLOAT_EQ(context->resultTotal, 2.0f);
        int records = 0;
        for (const DerivationScore* s = clause->scores; s != nullptr; s = s->next)
            ++records;
        EXPECT_EQ(records, bestOnly ? 1 : 2);
        if (bestOnly) {
            // The better rule keeps the record.
            EXPECT_EQ(clause->scores->rule, fixture.Grammar().NumberOf(5));
        }
    }
}

// Scores each derivation of the finished forest again with a new scorer and expects exactly the
// stored values. Many candidates share feature sets here, so a result reused for the wrong pair of
// children would show up as a different score or set.
TEST(ForestEvaluator, EveryDerivationScoresAsItsChildrenGiveItAlone)
{
    // ART N -> NP loses 40 when the article's first set is not the noun's, whose set it
    // takes; N -> NP takes the noun's.
    std::vector<RuleSpec> rules = SentenceRules();
    // The fixture pads its program pool to a multiple of four words, since program starts are
    // counted in fours. These six words take up eight, while the stored length stays 6.
    rules[0].program = {Op(1, 1, 0, 0), 0, 0, Op(3, 0, 0, 0), Op(1, 10, 0, 0), Op(3, 4, 0, 0)};
    rules[2].program = {Op(2, 0, 0, 0), Op(2, 4, 0, 0)};
    ChartParseFixture fixture(rules);
    const auto add = [&](const std::string& word, WORD category, const std::string& number, SHORT code) {
        const FinePOS_EX reading = fixture.AddWord(word, category, number);
        // AddWord has already given the reading one translation; these two make it three.
        for (const char* more : {"y", "z"})
            reading.AddParaphrase().SetTranslation(more);
        SemanticSlots slots{};
        slots[0].codes[0] = code;
        reading.GetParaphrases().Current().SetSemanticSlots(slots);
    };
    // Each reading has three translations, and so three candidates with the same sets; the
    // noun's readings are more than the runs of candidates whose selection is kept.
    add("some", kArt, "B", 5);
    add("some", kArt, "B", 7);
    // k runs from 0 to 69, so code 5 falls on 0, 3, ... 69, which is 24 readings. The other 46 get
    // distinct codes from 101 to 168, none equal to the article codes 5 and 7.
    for (SHORT k = 0; k < 70; ++k)
        add("pup", kN, "S", k % 3 == 0 ? SHORT{5} : static_cast<SHORT>(100 + k));
    for (const SHORT code : {8, 8, 9})
        add("pups", kN, "P", code);
    const auto context = fixture.Sentence({"some", "pup", "sees", "pups", "."});
    ChartParser parser(*context);
    ASSERT_EQ(parser.Run(), ChartParser::kAnalysed);

    // Walks the forest down from the results. Derivations that no result uses, such as a noun
    // phrase made of the singular noun alone, are not reached and do not enter the counts.
    std::vector<const CandidateNode*> pending(context->results.begin(), context->results.end());
    std::set<const CandidateNode*> seen;
    std::size_t articleNouns = 0;
    std::size_t penalised = 0;
    std::size_t oneChild = 0;
    while (!pending.empty()) {
        const CandidateNode* node = pending.back();
        pending.pop_back();
        // Nodes are shared between parents. Without this check a shared node would be counted once
        // for each path leading to it.
        if (!seen.insert(node).second)
            continue;
        for (const DerivationScore* s = node->scores; s != nullptr; s = s->next) {
            // A leaf's record has no children and no rule application to repeat.
            if (s->left == nullptr)
                continue;
            pending.push_back(s->left);
            if (s->right != nullptr)
                pending.push_back(s->right);
            // Keeps the node's category and flags but puts the sets and balance fields back to
            // their starting values, so that whatever they hold after scoring comes from this one
            // derivation.
            CandidateFields alone = *node;
            alone.sets = {};
            alone.balanceCount = 1;
            alone.balanceLevel = 0;
            alone.balanceValue = 0;
            CandidateScorer scorer(*context);
            ASSERT_EQ(scorer.Score(alone, s->left, s->right, s->rule), s->score) << Shape(node);
            // Compares raw bytes, which is stricter than SameCandidate: the unused byte and codes
            // after a list's end have to match too.
            EXPECT_EQ(std::memcmp(alone.sets.data(), node->sets.data(), sizeof(FeatureSets)), 0) << Shape(node);
            EXPECT_EQ(alone.balanceCount, node->balanceCount) << Shape(node);
            EXPECT_EQ(alone.balanceLevel, node->balanceLevel) << Shape(node);
            EXPECT_EQ(alone.balanceValue, node->balanceValue) << Shape(node);
            articleNouns += node->category == kNp && s->right != nullptr ? 1 : 0;
            // Counts derivations of any category, yet the expected number is made up of the
            // disagreeing article and noun pairs alone.
            penalised += s->score < -6.0f ? 1 : 0;
            oneChild += node->category == kNp && s->right == nullptr ? 1 : 0;
        }
    }
    // Two articles by 70 nouns, with three translations each; the article of set 7 agrees
    // with no noun, the other with the 24 nouns of set 5.
    EXPECT_EQ(articleNouns, 2u * 3 * 70 * 3);
    // The article of code 7 disagrees with all 70 nouns and that of code 5 with 46, so 116 pairs,
    // times three translations on each side, is 1044. The remaining 216 of the 1260 pairs agree.
    EXPECT_EQ(penalised, 3u * 3 * (70 + 46));
    // Three plural readings with three translations each, nine in all.
    EXPECT_EQ(oneChild, 3u * 3);
}

// The appended rule is an exact copy of the clause rule, so both derivations score the same. The
// fixture sorts rules stably, which numbers the copy after the original, and the later of two
// equal derivations is the one that stays.
TEST(ForestEvaluator, InBestOnlyModeAnEqualScoreReplacesTheStoredBest)
{
    std::vector<RuleSpec> rules = SentenceRules();
    rules.push_back(rules[5]);
    ChartParseFixture fixture(rules);
    const auto context = fixture.Sentence({"dogs", "see", "cats", "."}, 5);
    context->flags |= SentenceContext::kBestOnly;
    ChartParser parser(*context);
    ASSERT_EQ(parser.Run(), ChartParser::kAnalysed);
    const CandidateNode* clause = context->results[0]->scores->left;
    EXPECT_EQ(clause->scores->next, nullptr);
    // Entry 7 of the list is the appended copy.
    EXPECT_EQ(clause->scores->rule, fixture.Grammar().NumberOf(7));
}

// A plural noun's reading of the tie tests: its semantic code and its translations.
struct TiedReading {
    // Stored as the first code of the first semantic slot of each translation in the reading.
    SHORT code;
    std::vector<std::string> translations;
};

// The readings of "dogs" as a compiled dictionary lists them, in the order given.
Dictionary_EX CompiledDogs(const TempFolder& folder, const std::vector<TiedReading>& readings)
{
    std::vector<dictc::FinePOSSource> finePOSes;
    for (const TiedReading& reading : readings) {
        dictc::FinePOSSource finePOS;
        finePOS.sourcePOS = kN;
        finePOS.subPOS = {"P", "", ""};
        for (const std::string& text : reading.translations) {
            dictc::ParaphraseSource paraphrase;
            paraphrase.translation = text;
            paraphrase.pattern = 134;
            // Each translation of a reading carries the same code, so translations within a
            // reading differ in their text alone.
            paraphrase.slots[0].codes[0] = reading.code;
            finePOS.paraphrases.push_back(paraphrase);
        }
        finePOSes.push_back(finePOS);
    }
    return CompiledEntry(folder / "tied.SDEJ", "dogs", std::move(finePOSes));
}

// The same readings made in a temporary dictionary, one after another.
Dictionary_EX TemporaryDogs(const std::vector<TiedReading>& readings)
{
    const Dictionary_EX dictionary = DictionaryNumbered(1);
    for (const TiedReading& reading : readings) {
        const FinePOS_EX finePOS = AddSense(dictionary, "dogs", {kN, SourceSubPOS::From("P"), 0, reading.translations});
        SemanticSlots slots{};
        slots[0].codes[0] = reading.code;
        // Gives the code to each translation in turn, as the compiled form does, so the two kinds
        // of dictionary hold matching readings.
        for (auto it = finePOS.GetParaphrases(); !it.AtEnd(); it.Advance())
            it.Current().SetSemanticSlots(slots);
    }
    return dictionary;
}

// With all scores tied, the choice must depend on order and not on code values or spelling. The
// cases therefore swap the readings, the codes and the translations separately: "hana" wins with
// code 5 and again with code 9, and loses as soon as "kusa" is listed before it.
TEST(ForestEvaluator, InBestOnlyModeEqualScoresGoToTheReadingAndTranslationTheDictionaryGivesFirst)
{
    // The readings score alike and the grammar reads no set: every analysis of the
    // sentence scores the same, whichever reading and translation its subject takes.
    struct Case {
        const char* name;
        bool temporary; // a temporary entry lists what it is given newest first
        std::vector<TiedReading> readings;
        std::string translation;
        // For a temporary entry this is 1: the reading added first stands last in a newest-first
        // list of two, and it is the one expected to win.
        std::size_t listed; // the chosen reading's place in the entry's list
    };
    const std::vector<Case> cases = {
        {"two readings", false, {{5, {"hana", "kusa"}}, {9, {"mizu", "yama"}}}, "hana", 0},
        {"the same readings listed the other way", false, {{9, {"mizu", "yama"}}, {5, {"hana", "kusa"}}}, "mizu", 0},
        {"the codes swapped", false, {{9, {"hana", "kusa"}}, {5, {"mizu", "yama"}}}, "hana", 0},
        {"the translations listed the other way", false, {{5, {"kusa", "hana"}}, {9, {"yama", "mizu"}}}, "kusa", 0},
        {"one reading", false, {{5, {"kusa", "hana"}}}, "kusa", 0},
        {"a temporary entry", true, {{5, {"hana", "kusa"}}, {9, {"mizu", "yama"}}}, "hana", 1},
        {"a temporary entry given the other way", true, {{9, {"mizu", "yama"}}, {5, {"hana", "kusa"}}}, "mizu", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the dictionary and so destroyed after it, which keeps the folder there
        // for as long as the dictionary object lives.
        TempFolder folder;
        const Dictionary_EX dictionary = c.temporary ? TemporaryDogs(c.readings) : CompiledDogs(folder, c.readings);
        ChartParseFixture fixture;
        const auto context = fixture.Sentence({"", "see", "cats", "."});
        context->flags |= SentenceContext::kBestOnly;
        std::vector<FinePOS_EX> listed;
        for (auto it = dictionary.LookupByText("dogs").Current().GetFinePOSes(); !it.AtEnd(); it.Advance())
            listed.push_back(it.Current());
        // Guards the later access by the expected place in the list.
        ASSERT_EQ(listed.size(), c.readings.size());
        // The subject's leaves are added at word 0 by hand, in the dictionary's own order, before
        // the parser is built.
        for (const FinePOS_EX& reading : listed)
            ChartParseFixture::AddLeaf(*context, 0, 0, reading);
        ChartParser parser(*context);
        ASSERT_EQ(parser.Run(), ChartParser::kAnalysed);
        ASSERT_FALSE(context->results.empty());
        EXPECT_EQ(Shape(context->results.front()), "S(S0(NP(N) VP(VT01 NP(N))) PRD)");
        // Follows the left child of the head records from S through S0 and NP down to the noun,
        // whose node holds the chosen reading and translation.
        const CandidateNode* subject = context->results.front();
        while (subject->scores != nullptr && subject->scores->left != nullptr)
            subject = subject->scores->left;
        ASSERT_TRUE(subject->reading.has_value());
        ASSERT_TRUE(subject->translation.has_value());
        EXPECT_TRUE(subject->reading->IsSame(listed[c.listed]));
        EXPECT_EQ(subject->translation->GetTranslation(), c.translation);
    }
}

// One leaf gives a candidate for each translation. The reading being learned is not enough to mark
// them all; just the candidate whose own translation was learned may carry the flag.
TEST(ForestEvaluator, OnlyTheLearnedTranslationOfALeafMarksItsCandidateLearned)
{
    ChartParseFixture fixture;
    const FinePOS_EX taps = fixture.AddWord("taps", kN, "P");
    for (const char* text : {"y", "z", "w"})
        taps.AddParaphrase().SetTranslation(text);
    std::vector<Paraphrase_EX> translations;
    for (auto it = taps.GetParaphrases(); !it.AtEnd(); it.Advance())
        translations.push_back(it.Current());
    // One translation from AddWord and the three added above.
    ASSERT_EQ(translations.size(), 4u);
    DictionaryLearningInterface_* learning = taps.GetEntry().GetDictionary().GetLearningInterface(true);
    ASSERT_NE(learning, nullptr);
    // Each translation in turn is the learned one, first and last among them included.
    for (std::size_t learned = 0; learned < translations.size(); ++learned) {
        SCOPED_TRACE(learned);
        // Set before the sentence is made and parsed, so that this round's evaluation can find it.
        learning->SetLearnedValue(taps, translations[learned], 0.3f);
        const auto context = fixture.Sentence({"taps"});
        ChartParser parser(*context);
        parser.ParseAllSpans();
        const std::span<const ChartDerivation> packed = context->chart.Cell(0, 0).packed;
        // The cell can also hold derivations made from the noun by one-child rules, so the leaf is
        // looked up by its kind; its position is the index that Evaluate takes.
        const auto leaf = std::find_if(packed.begin(), packed.end(),
                                       [](const ChartDerivation& d) { return d.kind == ChartItem::kLeafKind; });
        ASSERT_NE(leaf, packed.end());
        ForestEvaluator evaluator(*context);
        const ForestEvaluator::NodeList& nodes =
            evaluator.Evaluate(0, 0, static_cast<std::size_t>(leaf - packed.begin()));
        ASSERT_EQ(nodes.size(), translations.size());
        std::size_t marked = 0;
        for (const CandidateNode* node : nodes) {
            ASSERT_TRUE(node->translation.has_value());
            const bool isLearned = node->translation->IsSame(translations[learned]);
            EXPECT_EQ((node->flags & CandidateFields::kLearned) != 0, isLearned) << node->translation->GetTranslation();
            EXPECT_TRUE(node->flags & CandidateFields::kDictionaryLeaf);
            marked += isLearned ? 1 : 0;
        }
        EXPECT_EQ(marked, 1u);
        // Clears the value so that the next round has a single learned translation again.
        learning->ForgetLearnedValue(taps, translations[learned]);
    }
}

// The nodes score 0, -1 and -100, and each case says how many survive. The middle node tells the
// cases apart: a limit of 10 keeps it and a limit of 1 drops it at length 0 of three words, while
// at the full length even 0.01 keeps it.
TEST(ForestEvaluator, TheBeamDropsNodesFarBelowTheBestOfTheirItem)
{
    struct Case {
        const char* name;
        std::size_t words;
        // Counted from 0, so 2 spans all three words.
        std::size_t length;
        float limit;
        std::size_t kept;
    };
    const std::vector<Case> cases = {
        {"a wide beam", 3, 0, 10.0f, 3},
        {"a narrow beam", 3, 0, 1.0f, 2},
        {"the whole sentence", 3, 2, 0.01f, 3},
        {"far from the whole sentence", 30, 0, 0.5f, 2},
        {"far from the whole sentence, a wider limit", 30, 0, 1.5f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TranslationSettings settings;
        SentenceContext context(settings);
        // The word count reaches Prune through the chart alone; it is what the length is measured
        // against.
        context.chart.Allocate(c.words);
        context.flags |= SentenceContext::kBestOnly;
        context.pruningLimit = c.limit;
        std::array<CandidateNode, 3> nodes{};
        std::array<DerivationScore, 3> scores{};
        const std::array<float, 3> values = {0.0f, -1.0f, -100.0f};
        ForestEvaluator::NodeList list;
        for (std::size_t i = 0; i < 3; ++i) {
            scores[i].score = values[i];
            nodes[i].scores = &scores[i];
            list.push_back(&nodes[i]);
        }
        // At 100 below the best this node is beyond each limit in the table, yet it is expected at
        // the end of the list in each case: a dictionary leaf is exempt from the beam.
        nodes[2].flags = CandidateFields::kDictionaryLeaf;
        ForestEvaluator(context).Prune(list, c.length);
        EXPECT_EQ(list.size(), c.kept);
        EXPECT_EQ(list.front(), &nodes[0]);
        EXPECT_EQ(list.back(), &nodes[2]);
    }
}

TEST(ForestEvaluator, AUnaryCycleEndsAndGivesTheLeafItsCandidates)
{
    // Each rule's result is the other's child, so plain recursion through the packed derivations
    // would not end.
    std::vector<RuleSpec> cycle = {Rule(kNx, kN), Rule(kN, kNx)};
    for (RuleSpec& rule : cycle)
        rule.program = {Op(2, 0, 0, 0)};
    ChartParseFixture fixture(cycle);
    const auto context = fixture.Sentence({"dog"}, 5);
    ChartParser parser(*context);
    parser.ParseAllSpans();
    ForestEvaluator evaluator(*context);
    const std::span<const ChartDerivation> packed = context->chart.Cell(0, 0).packed;
    // The noun's entry holds the leaf and the noun made again from NX, which is made from
    // the noun: NX met again while the noun is evaluated contributes nothing.
    for (std::size_t i = 0; i < packed.size(); ++i)
        if (packed[i].category == kN && !(packed[i].flags & kDerivationInactive)) {
            // One candidate from the leaf and none from the way round through NX.
            EXPECT_EQ(evaluator.Evaluate(0, 0, i).size(), 1u);
        }
}

TEST(ForestEvaluator, ALeafIsContentUnlessTheInstalledTablesListItsCategoryAsAFunctionCategory)
{
    const auto nounIsContent = [](bool listed) {
        ChartParseFixture fixture;
        // The article is listed either way, so the noun's entry is the single difference between
        // the two installations.
        const std::vector<WORD> function = listed ? std::vector<WORD>{kArt, kN} : std::vector<WORD>{kArt};
        fixture.set.functionCategories = function;
        // The changed table takes effect by being installed, which has to come before the sentence
        // is made and evaluated.
        fixture.Install();
        const auto context = fixture.Sentence({"dogs"});
        ChartParser(*context).ParseAllSpans();
        ForestEvaluator evaluator(*context);
        const std::span<const ChartDerivation> packed = context->chart.Cell(0, 0).packed;
        for (std::size_t i = 0; i < packed.size(); ++i)
            if (packed[i].category == kN && packed[i].kind == ChartItem::kLeafKind) {
                const ForestEvaluator::NodeList& nodes = evaluator.Evaluate(0, 0, i);
                EXPECT_FALSE(nodes.empty());
                return !nodes.empty() && (nodes.front()->flags & CandidateFields::kContent) != 0;
            }
        // Reached when the cell has no noun leaf. The explicit failure keeps the false returned
        // below from passing as an answer.
        ADD_FAILURE() << "no noun leaf";
        return false;
    };
    // In turn on one thread: each installation is read afresh.
    EXPECT_TRUE(nounIsContent(false));
    // Comes between two runs with the noun unlisted, so a category list remembered from the
    // previous installation would give a wrong answer here or in the next line.
    EXPECT_FALSE(nounIsContent(true));
    EXPECT_TRUE(nounIsContent(false));
}

TEST(ForestEvaluator, EqualCandidatesHaveOneSignature)
{
    CandidateFields a;
    a.category = 5;
    a.flags = CandidateFields::kContent;
    // The remaining codes become zero, which ends the list after two.
    a.sets[1].codes = {3, 4};
    CandidateFields b = a;
    b.category = 6; // the category is not part of the signature
    EXPECT_EQ(ForestEvaluator::SignatureBucket(a), ForestEvaluator::SignatureBucket(b));
    EXPECT_TRUE(ForestEvaluator::SameCandidate(a, b));
    // Changes a code inside the list, from 4 to 5, which makes the candidates different.
    b.sets[1].codes[1] = 5;
    EXPECT_FALSE(ForestEvaluator::SameCandidate(a, b));
    EXPECT_LT(ForestEvaluator::SignatureBucket(b), ForestEvaluator::kBuckets);
}

// Each case changes one field of a copy and says whether the two still count as one candidate.
// Codes stop counting at the end of their list, but name bytes are compared to the full width, so
// a stray byte after a name's end separates two candidates.
TEST(ForestEvaluator, CandidatesAreTheSameByWhatTellsThemApart)
{
    struct Case {
        const char* what;
        std::function<void(CandidateFields&)> change;
        bool same;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](CandidateFields&) {}, true},
        {"a code after the list's end", [](CandidateFields& c) { c.sets[1].codes[3] = 9; }, true},
        {"a flag bit outside the slot flags", [](CandidateFields& c) { c.sets[2].flags |= 0x08; }, true},
        {"the unused byte", [](CandidateFields& c) { c.sets[0].unused = 1; }, true},
        {"the category", [](CandidateFields& c) { c.category = 7; }, true},
        {"a code in the list", [](CandidateFields& c) { c.sets[1].codes[1] = 5; }, false},
        {"a slot flag", [](CandidateFields& c) { c.sets[3].SetSlotFlags(kEntitySet); }, false},
        {"a byte after a name's end", [](CandidateFields& c) { c.sets[0].firstName[5] = 'x'; }, false},
        {"the flags", [](CandidateFields& c) { c.flags |= CandidateFields::kPhrase; }, false},
        {"the balance level", [](CandidateFields& c) { c.balanceLevel = 2; }, false},
        {"the balance count", [](CandidateFields& c) { c.balanceCount = 3; }, false},
        {"the balance value", [](CandidateFields& c) { c.balanceValue = 0.5f; }, false},
    };
    for (const Case& c : cases) {
        CandidateFields a;
        a.category = 5;
        a.flags = CandidateFields::kContent;
        a.sets[1].codes = {3, 4};
        a.sets[0].firstName = {'a', 'b'};
        CandidateFields b = a;
        c.change(b);
        EXPECT_EQ(ForestEvaluator::SameCandidate(a, b), c.same) << c.what;
        // The answer must not depend on which candidate comes first.
        EXPECT_EQ(ForestEvaluator::SameCandidate(b, a), c.same) << c.what;
        // Equal candidates must fall into one bucket, or a search by bucket would miss the
        // existing node. Nothing is asserted for different ones, since they may share a bucket.
        if (c.same) {
            EXPECT_EQ(ForestEvaluator::SignatureBucket(a), ForestEvaluator::SignatureBucket(b)) << c.what;
        }
    }
}

TEST(ForestEvaluator, ASignatureWeighsTheBalanceTheCodesAndTheNamesInTurn)
{
    // The nodes of an item are listed by their signatures' buckets, so each counts.
    const auto name = [](std::string_view text) {
        // Starts as all zeros, so a shorter name is ended by a zero. The text may be at most as
        // long as the array; twelve letters fill it and leave no zero at the end, so the hash has
        // to stop at the width.
        std::array<char, kFeatureSetNameBytes> out{};
        std::copy(text.begin(), text.end(), out.begin());
        return out;
    };
    struct Case {
        const char* what;
        std::function<void(CandidateFields&)> fill;
        // The weighted sum modulo 4001. The twelve-letter case adds up to 4605 for a to i, 644 for
        // j to l and 436 for m, which is 5685 and leaves 1684.
        std::size_t bucket;
    };
    const std::vector<Case> cases = {
        {"nothing", [](CandidateFields&) {}, 0},
        // 2 * 3.0 + 3 * 2.0 + 1.5 * 5.0 = 19.5 made whole, and 4 * 7.
        {"balance and flags",
         [](CandidateFields& c) {
             c.balanceLevel = 2;
             c.flags = 3;
             c.balanceValue = 1.5f;
             c.balanceCount = 4;
         },
         47},
        // 5 * 1 + 7 * 2 + 'a' * 3 + 'b' * 4 + 'c' * 5.
        {"codes, then both names",
         [&](CandidateFields& c) {
             c.sets[0].codes = {5, 7};
             c.sets[0].firstName = name("ab");
             c.sets[0].secondName = name("c");
         },
         1197},
        {"a second name without a first is left out",
         [&](CandidateFields& c) {
             c.sets[0].secondName = name("zz");
             c.sets[2].codes = {3};
         },
         3},
        // Weights 1 to 9 and again 1, 2, 3 for the twelve letters, then 4 for the second name.
        {"a name filling its twelve bytes",
         [&](CandidateFields& c) {
             c.sets[1].firstName = name("abcdefghijkl");
             c.sets[1].secondName = name("m");
         },
         1684},
        {"the weights run 1 to 9 and start again", [](CandidateFields& c) { c.sets[3].codes.fill(1); }, 46},
        // A byte past 0x7F counts as negative: -23, taken as unsigned 32 bits, modulo 4001.
        {"a letter past ASCII", [&](CandidateFields& c) { c.sets[0].firstName = name("\xE9"); }, 1800},
    };
    for (const Case& c : cases) {
        CandidateFields candidate;
        // The count weighs 7 in the sum, so it is cleared here to let the first case come to 0; a
        // case that needs a count sets its own.
        candidate.balanceCount = 0;
        c.fill(candidate);
        EXPECT_EQ(ForestEvaluator::SignatureBucket(candidate), c.bucket) << c.what;
    }
}

} // namespace
} // namespace enja::test
