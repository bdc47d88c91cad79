/*
 * Checks the readings made for spans of several words, chiefly hyphen runs such as
 * "state-of-the-art" and also runs of capitalised words. Starts, Hyphen and Ends describe the
 * words of a run, Analysis runs them with a dictionary, and the tests then look at the span marks,
 * the cell over the whole span, and the translations and weights of its readings. Readings made
 * for a span carry dictionary number 30003, those of the test dictionary 1. The last two tests
 * cover the limits of weight scaling and the flags on cells that overlap a run's edge.
 */
#include "engine/enja/core/test/ChartTestSupport.h"
#include "engine/enja/front/test/RewriteTestSupport.h"

#include "engine/enja/dict/EntryFeatures.h"
#include "engine/enja/dict/KanaRomaji.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

using Lines = std::vector<std::string>;

// The last two numbers tell where a run begins and ends: 1, 0 on its first word and 0, 1 on its
// last. Words in between have neither.
WordSpec Starts(std::string text) { return {std::move(text), false, framework::kTokenWord, 0, 1, 0}; }
WordSpec Ends(std::string text) { return {std::move(text), false, framework::kTokenWord, 0, 0, 1}; }
// A hyphen is a word of its own, so a run of four parts takes seven positions and fills cell 0 to
// 6.
WordSpec Hyphen() { return {"-"}; }

// The weight a template gives a reading before it is scaled.
SHORT TemplateWeight(std::string_view name)
{
    // The result is dereferenced unchecked, so the name must be that of an existing template.
    return MakeSyntheticReading(DictionaryNumbered(30003), "w", "", name)->GetWeight();
}

TEST(WordSpanReadings, AHyphenRunOfWordsGetsFiveReadingsOverItsSpan)
{
    Analysis analysis({Starts("state"), Hyphen(), {"of"}, Hyphen(), {"the"}, Hyphen(), Ends("art")});
    analysis.Run(DictionaryNumbered(1));
    ASSERT_EQ(analysis.context.spanMarks.size(), 1u);
    EXPECT_EQ(analysis.context.spanMarks[0].kind, 1);
    EXPECT_EQ(analysis.context.spanMarks[0].text, "state-of-the-art"); // no tokens: the words' texts
    EXPECT_EQ(analysis.Cell(0, 6),
              (Lines{"N@30003", "VI01@30003", "VT01@30003", "ADJ@30003", "ADV@30003"}));
    const ChartCell& cell = analysis.context.chart.Cell(0, 6);
    // The factor is the number of words in the span with the hyphens counted: four parts and three
    // hyphens make 7.
    EXPECT_EQ(analysis.context.chart.ReadingOf(cell.Items()[0]).GetWeight(), TemplateWeight("N_HYPHEN") * 7);
}

// English words are never read as romanised Japanese: each reading of a hyphen run, once
// its text is written out as kana, keeps the run as written, whatever its letters spell.
TEST(WordSpanReadings, AHyphenRunPassesThroughAsWrittenInEveryReading)
{
    // The dictionary used below is empty, so no part has a translation of its own. The last run
    // has three parts and so also tries a middle word.
    const std::vector<std::vector<std::string>> runs = {
        {"copyright", "like"}, {"non", "exclusive"}, {"cross", "claim"}, {"A", "1"}, {"12", "year", "old"}};
    for (const auto& parts : runs) {
        std::vector<WordSpec> specs;
        std::string written;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                specs.push_back(Hyphen());
                written += "-";
            }
            // Only the first and last parts get the run's marks. The test for the first comes
            // before that for the last, so a run needs at least two parts to be closed.
            specs.push_back(i == 0 ? Starts(parts[i]) : i + 1 == parts.size() ? Ends(parts[i]) : WordSpec{parts[i]});
            written += parts[i];
        }
        Analysis analysis(specs);
        analysis.Run(DictionaryNumbered(1));
        const ChartCell& cell = analysis.context.chart.Cell(0, specs.size() - 1);
        // The loop below would check nothing on an empty cell, so the test stops here in that
        // case.
        ASSERT_FALSE(cell.Items().empty()) << written;
        for (const ChartItem& item : cell.Items()) {
            const Reading reading = analysis.context.chart.ReadingOf(item);
            const std::string kana = RomajiToKanaText(reading.GetParaphrases().Current().GetTranslation(), true);
            // One character more than the run is compared, to include the space after it: "A-1" is
            // checked as "A-1 ". What follows may differ between readings and is left out.
            EXPECT_EQ(kana.substr(0, written.size() + 1), written + " ") << written;
        }
    }
}

// The parts of a hyphen run the dictionary knows as nouns or adjectives, by a Japanese that
// needs no inflection (in kana), or by a verb's dictionary form, come back in Japanese; the
// others (a grammar placeholder, a number) as written with the hyphens beside them; between
// two Japanese parts the hyphen goes.
TEST(WordSpanReadings, AHyphenRunIsTranslatedPartByPart)
{
    // The words "non", "buildd", "nexus" and "zork" are deliberately not entered, so they stand
    // for parts the dictionary does not know.
    const Dictionary_EX dictionary = DictionaryNumbered(1);
    AddSense(dictionary, "royalty", {kNoun, NounTexts(), 0, {Sjis(u8"印税")}});
    AddSense(dictionary, "free", {kAdjective, {}, 0, {Sjis(u8"無料")}});
    AddSense(dictionary, "exclusive", {kAdjective, {}, 0, {Sjis(u8"排他")}});
    AddSense(dictionary, "style", {kNoun, NounTexts(), 0, {Sjis(u8"様式")}});
    // A suru verb, conjugated by the pattern of the hyphen run's own verb readings.
    AddSense(dictionary, "check", {kTransitive, VerbTexts(), 0, {Sjis(u8"確認") + "su-"}})
        .GetParaphrases()
        .Current()
        .SetTranslationInflectionPattern(FindFeatureRow("VT01_HYPHEN")->inflectionPattern);
    // Both are adverbs: "sugu" comes out as kana in the result, while "HAVE" is a placeholder and
    // leaves the part as written.
    AddSense(dictionary, "soon", {kAdverb, {}, 0, {"sugu"}});
    AddSense(dictionary, "have", {kAdverb, {}, 0, {"HAVE"}});
    struct Case {
        std::vector<std::string> parts;
        std::u8string_view translation;
    };
    // Braces enclose what stays as written, with its hyphens. In "royalty-non-free" the middle
    // part is unknown and takes both hyphens, giving {-non-}; when the kept text ends the run, a
    // space comes before the closing brace, as in {-have }.
    const std::vector<Case> cases = {
        {{"royalty", "free"}, u8"印税無料"},
        {{"non", "exclusive"}, u8"{non-}排他"},
        {{"buildd", "style"}, u8"{buildd-}様式"},
        {{"style", "check"}, u8"様式確認する"},
        {{"royalty", "non", "free"}, u8"印税{-non-}無料"},
        {{"nexus", "check"}, u8"{nexus-}確認する"},
        {{"nexus", "zork"}, u8"{nexus-zork }"},
        {{"royalty", "soon"}, u8"印税すぐ"},
        {{"style", "have"}, u8"様式{-have }"},
        {{"A", "1"}, u8"{A-1 }"},
    };
    for (const Case& c : cases) {
        std::vector<WordSpec> specs;
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            if (i > 0)
                specs.push_back(Hyphen());
            specs.push_back(i == 0 ? Starts(c.parts[i]) : i + 1 == c.parts.size() ? Ends(c.parts[i]) : WordSpec{c.parts[i]});
        }
        Analysis analysis(specs);
        analysis.Run(dictionary);
        const ChartCell& cell = analysis.context.chart.Cell(0, specs.size() - 1);
        ASSERT_FALSE(cell.Items().empty()) << c.parts[0];
        // The noun is the first reading of the cell, and the only one whose translation is
        // compared here.
        const Reading noun = analysis.context.chart.ReadingOf(cell.Items()[0]);
        EXPECT_EQ(noun.GetParaphrases().Current().GetTranslation(), Sjis(c.translation)) << c.parts[0];
    }
}

TEST(WordSpanReadings, TheKindOfAHyphenRunFollowsItsDigits)
{
    struct Case {
        const char* first;
        const char* last;
        int kind; // 0: no mark
    };
    // Digits alone do not decide: "3-D" is of kind 2 but "3-Dim" of kind 1, and "A-1" differs from
    // "3-D" in having its digit last. A part made of bytes above 0x7F, at either end, gives no
    // mark at all.
    const std::vector<Case> cases = {
        {"A1", "B2", 2}, {"3", "D", 2}, {"A", "1", 1}, {"3", "Dim", 1}, {"\x82\xa0", "b", 0}, {"a", "\x82\xa0", 0}};
    for (const Case& c : cases) {
        Analysis analysis({Starts(c.first), Hyphen(), Ends(c.last)});
        analysis.Run(DictionaryNumbered(1));
        if (c.kind == 0) {
            EXPECT_TRUE(analysis.context.spanMarks.empty()) << c.first << "-" << c.last;
            // With no mark there is no first element to look at below.
            continue;
        }
        ASSERT_EQ(analysis.context.spanMarks.size(), 1u) << c.first << "-" << c.last;
        EXPECT_EQ(analysis.context.spanMarks[0].kind, c.kind) << c.first << "-" << c.last;
        // Kind 2 gives a noun alone, where the run of kind 1 in the first test gets five readings.
        if (c.kind == 2) {
            EXPECT_EQ(analysis.Cell(0, 2), Lines{"N@30003"}) << c.first << "-" << c.last;
        }
    }
}

TEST(WordSpanReadings, ACapitalRunGetsANounOfDoubledWeightBesideItsDictionaryReading)
{
    const Dictionary_EX dictionary = DictionaryNumbered(1);
    for (const char* word : {"Bank", "of", "America", "Bank of America"})
        AddSense(dictionary, word, {kNoun, NounTexts(), 0, {"x"}});
    Analysis analysis({{"Bank", true}, {"of", true}, {"America"}});
    // The test sets the mark for the capital run itself, before Run: kind 3, no text, words 0 to
    // 2.
    analysis.context.spanMarks.push_back({3, {}, 0, 2});
    analysis.Run(dictionary);
    // The dictionary's own reading of "Bank of America" stays first, so the added noun is item 1
    // below.
    EXPECT_EQ(analysis.Cell(0, 2), (Lines{"N@1", "N@30003"}));
    const ChartCell& cell = analysis.context.chart.Cell(0, 2);
    EXPECT_EQ(cell.wordFlags & ChartCell::kCapitalRun, ChartCell::kCapitalRun);
    // The factor is a fixed 2 although the span has three words, unlike a hyphen run, whose weight
    // grows with its length.
    EXPECT_EQ(analysis.context.chart.ReadingOf(cell.Items()[1]).GetWeight(), TemplateWeight("N_CAPSEQ") * 2);
}

TEST(WordSpanReadings, WeightsAreHeldToSixteenBits)
{
    const FinePOS_EX reading = AddSense(DictionaryNumbered(1), "w", {kNoun, NounTexts(), -20000, {"x"}});
    // -20000 times 3 is -60000, which cut to sixteen bits would turn into 5536, a positive weight;
    // it has to stop at the lowest value instead. The same holds upwards for 60000.
    ScaleWeight(reading, 3);
    EXPECT_EQ(reading.GetWeight(), -32768);
    reading.SetWeight(20000);
    ScaleWeight(reading, 3);
    EXPECT_EQ(reading.GetWeight(), 32767);
}

TEST(WordSpanReadings, CellsStickingOutOfAHyphenRunAreMarked)
{
    const Dictionary_EX dictionary = DictionaryNumbered(1);
    for (const char* word : {"very", "big", "state", "of", "art", "show", "today", "big state", "art show"})
        AddSense(dictionary, word, {kNoun, NounTexts(), 0, {"x"}});
    // The run covers words 2 to 6, from "state" to "art". The word "art" is written out in full
    // because Ends would set its second field to false.
    Analysis analysis({{"very", true}, {"big", true}, Starts("state"), Hyphen(), {"of"}, Hyphen(),
                       {"art", true, framework::kTokenWord, 0, 0, 1}, {"show", true}, {"today"}});
    analysis.Run(dictionary);
    // The longest filled span that ends at "state" starts at "big", the one from "art"
    // ends at "show": the spans reaching past them stick out of the run.
    Lines marked;
    // The last word is the outer loop, so the marked spans are listed by where they end, and the
    // expected list relies on that order.
    for (std::size_t last = 0; last < 9; ++last)
        for (std::size_t first = 0; first <= last; ++first)
            if (analysis.context.chart.Cell(first, last).readingFlags & ChartCell::kCrossesHyphenRun)
                marked.push_back(std::to_string(first) + "-" + std::to_string(last));
    // Spans 1-2 and 6-7 also cross an edge of the run but are not marked, as the dictionary has
    // "big state" and "art show".
    EXPECT_EQ(marked, (Lines{"0-2", "6-8"}));
}

} // namespace
} // namespace enja::test
