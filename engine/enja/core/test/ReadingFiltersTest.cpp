/*
 * Runs the analysis on tiny dictionaries and looks at which readings survive in the chart cells.
 * Readings are dropped for a construction key nobody offers, for lacking translations, for a
 * refused grade or for a domain marking, and one test reads the domain votes instead. Most
 * dictionaries are built in memory; two tests write a compiled file and open it, because decoding
 * and learning stores matter there. Dictionary contents and context options have to be in place
 * before Run, and the cells are read after it.
 */
#include "engine/enja/core/test/ChartTestSupport.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/LearningInterface.h"
#include "engine/enja/front/test/RewriteTestSupport.h"
#include "platform/base/test/TempFolder.h"
#include "tools/dictc/DictionaryWriter.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

using Lines = std::vector<std::string>;

// The first key is what a reading offers to the sentence; the second and third are keys it needs
// somebody to offer.
FinePOS_EX Keyed(const Dictionary_EX& dictionary, std::string_view headword, std::string_view k0,
                 std::string_view k1 = {}, std::string_view k2 = {})
{
    return AddSense(dictionary, headword, {kNoun, SourceSubPOS::From(k0, k1, k2), 0, {"x"}});
}

TEST(ReadingFilters, AConstructionKeyNoReadingOffersRemovesItsReading)
{
    struct Case {
        const char* name;
        std::vector<std::array<const char*, 3>> readingsOfW;
        const char* offeredByV; // first key of a reading of the second word, or null
        std::size_t kept;
    };
    // The cases keep bare pointers into this string, so it has to outlive them.
    static const std::string longKey(100, 'k');
    // In the third row "zzz_w" is needed but only "x_y" is offered, so the reading goes; the
    // fourth row lets "v" offer it and the reading stays. "thanks_to" needs no offer, and keys
    // beginning with a capital or a digit are not demanded.
    const std::vector<Case> cases = {
        {"a key offers itself", {{"at_mercy", "", ""}}, nullptr, 1},
        {"a repeated key", {{"from_to", "from_to", ""}}, nullptr, 1},
        {"a key nobody offers", {{"x_y", "zzz_w", ""}}, nullptr, 0},
        {"a key another reading offers", {{"x_y", "zzz_w", ""}}, "zzz_w", 1},
        {"a built-in key", {{"x_y", "thanks_to", ""}}, nullptr, 1},
        {"capitals and digits never count", {{"x_y", "Zzz", "9zz"}}, nullptr, 1},
        {"a key of 100 characters", {{"x_y", longKey.c_str(), ""}}, nullptr, 0},
    };
    for (const Case& c : cases) {
        const Dictionary_EX dictionary = DictionaryNumbered(1);
        for (const auto& keys : c.readingsOfW)
            Keyed(dictionary, "w", keys[0], keys[1], keys[2]);
        // The second word always has a reading, so the rows differ only in the key it offers.
        Keyed(dictionary, "v", c.offeredByV ? c.offeredByV : "");
        Analysis analysis({{"w", true}, {"v"}});
        analysis.Run(dictionary);
        const Lines cell = analysis.Cell(0, 0);
        EXPECT_EQ(static_cast<std::size_t>(std::count(cell.begin(), cell.end(), "N@1")), c.kept) << c.name;
    }
}

// What one sentence offers is nothing to the next, whether the sentence before offered
// the key or had thousands of readings.
TEST(ReadingFilters, KeysOfferedInOneSentenceOfferNothingToTheNext)
{
    const Dictionary_EX dictionary = DictionaryNumbered(1);
    Keyed(dictionary, "w", "x_y", "zzz_w");
    Keyed(dictionary, "v", "zzz_w");
    // The 5000 readings share seven different first keys, many_0 to many_6, none of which is the
    // key that "w" needs.
    for (int i = 0; i < 5000; ++i)
        Keyed(dictionary, "many", "many_" + std::to_string(i % 7));
    const auto keptOfW = [&](const std::vector<WordSpec>& words) {
        Analysis analysis(words);
        analysis.Run(dictionary);
        const Lines cell = analysis.Cell(0, 0);
        return std::count(cell.begin(), cell.end(), "N@1");
    };
    for (const char* before : {"v", "many"}) {
        SCOPED_TRACE(before);
        // The count is ignored here: this run is only the earlier sentence whose offers must not
        // carry over.
        keptOfW({{"w", true}, {before}});
        // No reading was added for "u", so a count of 1 here would mean that "zzz_w" survived from
        // the sentence before. The next check shows that the key still works when offered afresh.
        EXPECT_EQ(keptOfW({{"w", true}, {"u"}}), 0);
        EXPECT_EQ(keptOfW({{"w", true}, {"v"}}), 1);
    }
}

// A compiled dictionary decodes a reading's keys into one place, which the next decoding
// overwrites: the keys offered by earlier readings must still be known after it.
TEST(ReadingFilters, KeysOfferedByACompiledDictionaryOutlastItsLaterDecodings)
{
    // Two of the three "w" readings need "zzz_w", one as second key and one as third, and "v"
    // offers it. The one needing "qqq_w" is dropped, which leaves 2.
    const struct {
        const char* headword;
        std::array<const char*, 3> keys;
    } readings[] = {
        {"w", {"x_y", "zzz_w", ""}},
        {"w", {"x_y", "qqq_w", ""}},
        {"w", {"x_y", "", "zzz_w"}},
        {"v", {"zzz_w", "", ""}},
    };
    dictc::DictionarySource source;
    source.file = "keyed";
    source.id = 1;
    for (const auto& reading : readings) {
        dictc::FinePOSSource finePOS;
        finePOS.sourcePOS = kNoun;
        finePOS.subPOS = {reading.keys[0], reading.keys[1], reading.keys[2]};
        dictc::ParaphraseSource paraphrase;
        paraphrase.translation = "honyaku";
        paraphrase.pattern = 134;
        finePOS.paraphrases.push_back(paraphrase);
        // Readings with the same headword share an entry only when they are adjacent in the table;
        // here three go under "w" and one under "v".
        if (source.entries.empty() || source.entries.back().headword != reading.headword) {
            dictc::EntrySource entry;
            entry.headword = reading.headword;
            source.entries.push_back(entry);
        }
        source.entries.back().finePOSes.push_back(finePOS);
    }
    // Declared before the dictionary and therefore destroyed after it, so the folder outlives the
    // dictionary opened from it.
    TempFolder folder;
    dictc::WriteDictionaryFile(source, compiled::kLayout50, folder / "keyed.SDEJ");
    const Dictionary_EX dictionary = OpenCompiledDictionaryFile(folder / "keyed.SDEJ");
    Analysis analysis({{"w", true}, {"v"}});
    analysis.Run(dictionary);
    const Lines cell = analysis.Cell(0, 0);
    EXPECT_EQ(std::count(cell.begin(), cell.end(), "N@1"), 2);
    const Lines other = analysis.Cell(1, 1);
    EXPECT_EQ(std::count(other.begin(), other.end(), "N@1"), 1);
}

TEST(ReadingFilters, AReadingWithoutTranslationsIsDropped)
{
    const Dictionary_EX dictionary = DictionaryNumbered(1);
    // The reading gets a part of speech but no paraphrase, which alone is enough to drop it.
    FindEntryItemByName(dictionary, "w").AddFinePOS().SetSourcePOS(kNoun);
    Analysis analysis({{"w"}});
    analysis.Run(dictionary);
    const Lines cell = analysis.Cell(0, 0);
    EXPECT_EQ(std::count(cell.begin(), cell.end(), "N@1"), 0);
}

// A compiled dictionary with one reading of grade 2 for "w".
Dictionary_EX GradedDictionary(const TempFolder& folder)
{
    dictc::DictionarySource source;
    source.file = "graded";
    source.id = 1;
    dictc::EntrySource entry;
    entry.headword = "w";
    dictc::FinePOSSource finePOS;
    finePOS.sourcePOS = kNoun;
    finePOS.readingGrade = 2;
    dictc::ParaphraseSource paraphrase;
    paraphrase.translation = "honyaku";
    paraphrase.pattern = 134;
    finePOS.paraphrases.push_back(paraphrase);
    entry.finePOSes.push_back(finePOS);
    source.entries.push_back(entry);
    dictc::WriteDictionaryFile(source, compiled::kLayout50, folder / "graded.SDEJ");
    return OpenCompiledDictionaryFile(folder / "graded.SDEJ");
}

TEST(ReadingFilters, ARefusedGradeDropsAReadingOnlyWhereItsDictionaryLearns)
{
    // The grade 2 reading is refused by the option in both rounds, yet it disappears only in the
    // round that sets a learning store.
    for (const bool learning : {false, true}) {
        TempFolder folder;
        const Dictionary_EX dictionary = GradedDictionary(folder);
        const std::filesystem::path store = folder / "graded.learn";
        if (learning)
            dictionary.GetLearningInterface(false)->SetLearningStore(&store);
        Analysis analysis({{"w"}});
        analysis.context.readingGrade = ReadingGradeOption('*'); // grade 1 only
        analysis.Run(dictionary);
        const Lines cell = analysis.Cell(0, 0);
        EXPECT_EQ(std::count(cell.begin(), cell.end(), "N@1"), learning ? 0 : 1) << learning;
    }
}

TEST(ReadingFilters, EachCellVotesWithTheHighestScoreOfADomain)
{
    const Dictionary_EX dictionary = DictionaryNumbered(1);
    AddSense(dictionary, "bank", {kNoun, NounTexts(), 0, {"a"}}).SetFinePOSItems({{5, 3}});
    AddSense(dictionary, "bank", {kNoun, NounTexts(), 0, {"b"}}).SetFinePOSItems({{5, 7}, {0, 9}, {81, 9}, {12, 4}});
    AddSense(dictionary, "account", {kNoun, NounTexts(), 0, {"c"}});
    AddSense(dictionary, "bank account", {kNoun, NounTexts(), 0, {"d"}}).SetFinePOSItems({{12, 1}, {5, 2}});
    Analysis analysis({{"bank", true}, {"account"}});
    analysis.Run(dictionary);
    // Within a cell the highest score counts, and cells add up. For domain 5 the cell of "bank"
    // gives 7, not 3 + 7, and "bank account" gives 2, making 9; for domain 12 it is 4 + 1 = 5.
    EXPECT_EQ(analysis.context.domains.Total(5), 9u);
    EXPECT_EQ(analysis.context.domains.Total(12), 5u);
}

TEST(ReadingFilters, DomainSpecificReadingsOutsideTheDomainsGoUnlessLearned)
{
    struct Case {
        const char* name;
        bool specific;
        bool learned;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"not specific", false, false, true},
        {"specific", true, false, false},
        {"specific but learned", true, true, true},
    };
    for (const Case& c : cases) {
        const Dictionary_EX dictionary = DictionaryNumbered(1);
        const FinePOS_EX reading = AddSense(dictionary, "bank", {kNoun, NounTexts(), 0, {"a"}});
        reading.SetFinePOSItems({{12, 1}});
        reading.SetFinePOSFlagD(c.specific);
        // The learned value belongs to the reading's first paraphrase, and it must be stored
        // before the analysis runs to save the reading.
        if (c.learned)
            dictionary.GetLearningInterface(true)->SetLearnedValue(reading, reading.GetParaphrases().Current(), 0.3f);
        Analysis analysis({{"bank"}});
        analysis.Run(dictionary);
        const Lines cell = analysis.Cell(0, 0);
        EXPECT_EQ(std::count(cell.begin(), cell.end(), "N@1"), c.kept ? 1 : 0) << c.name;
    }
}

} // namespace
} // namespace enja::test
