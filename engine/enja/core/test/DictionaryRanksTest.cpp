#include "engine/enja/core/parse/DictionaryRanks.h"
#include "engine/enja/core/test/CompiledEntryFixture.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/front/test/RewriteTestSupport.h"
#include "platform/base/test/TempFolder.h"
#include "tools/dictc/DictionaryWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace enja::test {
namespace {

// A reading of the ranked word: its part of speech, its label and the label of its CF leader
// (a member lists no translations of its own), a construction key and its translations.
struct Sense {
    WORD category = kNoun;
    std::string label{};
    std::string leader{};
    std::string key{};
    std::vector<std::string> translations{};
};

// The kinds of entry a case is made in, given in the same order: a compiled FinePOS holds at
// most 63 translations, a temporary entry takes no CF groups.
enum class Kinds { kBoth, kCompiled, kTemporary };

struct Case {
    const char* name;
    std::vector<Sense> senses;
    std::map<std::string, int> ranks; // by text, for every translation of a noun reading
    Kinds kinds;
};

Dictionary_EX Compiled(const TempFolder& folder, const std::vector<Sense>& senses)
{
    std::vector<dictc::FinePOSSource> readings;
    for (const Sense& sense : senses) {
        dictc::FinePOSSource finePOS;
        finePOS.sourcePOS = sense.category;
        finePOS.subPOS = {sense.key.empty() ? "P" : sense.key, "", ""};
        finePOS.label = sense.label;
        finePOS.leaderLabel = sense.leader;
        for (const std::string& text : sense.translations) {
            dictc::ParaphraseSource paraphrase;
            paraphrase.translation = text;
            paraphrase.pattern = 134;
            finePOS.paraphrases.push_back(paraphrase);
        }
        readings.push_back(finePOS);
    }
    return CompiledEntry(folder / "ranked.SDEJ", "word", std::move(readings));
}

// A temporary entry lists what it is given newest first.
Dictionary_EX Temporary(const std::vector<Sense>& senses)
{
    const Dictionary_EX dictionary = DictionaryNumbered(1);
    for (const Sense& sense : senses)
        AddSense(dictionary, "word", {sense.category, SourceSubPOS::From(sense.key.empty() ? "P" : sense.key), 0,
                                      sense.translations});
    return dictionary;
}

// Checks the rank of every translation of every noun reading of the word.
void ExpectRanks(DictionaryRanks& ranks, const Dictionary_EX& dictionary, const Case& c)
{
    std::size_t checked = 0;
    for (const FinePOS_EX& reading : FinePOSesOf(dictionary.LookupByText("word").Current())) {
        if (reading.GetCategory() != kNoun)
            continue;
        const ReadingRanks ofReading = ranks.Of(reading);
        std::size_t place = 0;
        for (auto it = reading.GetParaphrases(); !it.AtEnd(); it.Advance(), ++place, ++checked) {
            const std::string text = it.Current().GetTranslation();
            ASSERT_TRUE(c.ranks.contains(text)) << text;
            EXPECT_EQ(ofReading.At(place), c.ranks.at(text)) << text;
        }
    }
    EXPECT_GE(checked, c.ranks.size());
}

// Texts in braces, which the dictionary takes as they stand.
std::vector<std::string> Numbered(const std::string& stem, int count)
{
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back("{" + stem + std::to_string(i) + "}");
    return texts;
}

std::map<std::string, int> RanksFrom(const std::string& stem, int count, int first)
{
    std::map<std::string, int> ranks;
    for (int i = 0; i < count; ++i)
        ranks["{" + stem + std::to_string(i) + "}"] = first + std::min(i, 63);
    return ranks;
}

TEST(DictionaryRanks, ATranslationRanksByItsReadingsPlaceThenItsOwnWhereTheEntryFirstGivesItsText)
{
    std::map<std::string, int> many = RanksFrom("t", 70, 0);
    many["sa"] = 64;
    const std::vector<Case> cases = {
        {"one reading", {{.translations = {"ka", "ki", "ku"}}}, {{"ka", 0}, {"ki", 1}, {"ku", 2}}, Kinds::kBoth},
        {"a reading of another part of speech takes a place",
         {{.category = kAdverb, .translations = {"ko"}}, {.translations = {"ka", "ki"}}},
         {{"ka", 64}, {"ki", 65}},
         Kinds::kBoth},
        {"two readings",
         {{.translations = {"ka", "ki"}}, {.translations = {"ku", "ke"}}},
         {{"ka", 0}, {"ki", 1}, {"ku", 64}, {"ke", 65}},
         Kinds::kBoth},
        {"a text that two readings give ranks where it first comes",
         {{.translations = {"ka", "ki"}}, {.translations = {"ku", "ka"}}},
         {{"ka", 0}, {"ki", 1}, {"ku", 64}},
         Kinds::kBoth},
        {"the forms of a CF group rank by its first place and share its translations",
         {{.label = "L", .translations = {"ka", "ki"}},
          {.category = kAdverb, .translations = {"ko"}},
          {.leader = "L"},
          {.translations = {"ku", "ki"}}},
         {{"ka", 0}, {"ki", 1}, {"ku", 192}},
         Kinds::kCompiled},
        {"a CF group alone",
         {{.category = kAdverb, .translations = {"ko"}}, {.label = "L", .translations = {"ka", "ki"}}, {.leader = "L"}},
         {{"ka", 64}, {"ki", 65}},
         Kinds::kCompiled},
        {"a construction's reading ranks as the first",
         {{.translations = {"ka", "ki"}}, {.key = "of", .translations = {"ku", "ke"}}},
         {{"ka", 0}, {"ki", 1}, {"ku", 0}, {"ke", 1}},
         Kinds::kBoth},
        {"a construction's reading alone",
         {{.category = kAdverb, .translations = {"ko"}}, {.key = "of", .translations = {"ka", "ki"}}},
         {{"ka", 0}, {"ki", 1}},
         Kinds::kBoth},
        {"past 64 places a translation ranks as the last", {{.translations = Numbered("t", 70)}}, RanksFrom("t", 70, 0),
         Kinds::kTemporary},
        {"past 64 places of one of two readings", {{.translations = Numbered("t", 70)}, {.translations = {"sa"}}}, many,
         Kinds::kTemporary},
    };
    // One store ranks every case's entry, as the entries of a sentence and of the sentences
    // after it are: ranks already worked out stay right as others are added and after the
    // store is cleared.
    DictionaryRanks ranks;
    std::vector<std::unique_ptr<TempFolder>> folders;
    std::vector<std::pair<Dictionary_EX, const Case*>> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kinds != Kinds::kTemporary) {
            folders.push_back(std::make_unique<TempFolder>());
            made.emplace_back(Compiled(*folders.back(), c.senses), &c);
            ExpectRanks(ranks, made.back().first, c);
        }
        if (c.kinds != Kinds::kCompiled) {
            made.emplace_back(Temporary(c.senses), &c);
            SCOPED_TRACE("temporary");
            ExpectRanks(ranks, made.back().first, c);
        }
    }
    for (const bool cleared : {false, true}) {
        if (cleared)
            ranks.Clear();
        for (const auto& [dictionary, c] : made) {
            SCOPED_TRACE(c->name);
            ExpectRanks(ranks, dictionary, *c);
        }
    }
}

} // namespace
} // namespace enja::test
