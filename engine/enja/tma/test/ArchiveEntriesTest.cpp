#include "engine/enja/tma/ArchiveText.h"
#include "engine/enja/tma/TBE_File.h"
#include "engine/enja/tma/test/ArchiveTestSupport.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace enja;
using namespace enja::test;

namespace {

const char* const kWords[] = {"the", "cat", "sat", "on", "a", "mat", "dog", "ran", "to", "big", "red", "house",
                              "Tokyo", "\x93\x8C\x8B\x9E", "river", "ALL", "is", "well", "9:45", "$30."};

std::string RandomSentence(std::mt19937& random)
{
    std::uniform_int_distribution<int> length(1, 7);
    std::uniform_int_distribution<std::size_t> word(0, std::size(kWords) - 1);
    std::string sentence;
    for (int i = length(random); i > 0; --i)
        sentence += std::string(kWords[word(random)]) + (random() % 5 == 0 ? "  " : " ");
    return sentence;
}

std::string RandomTarget(std::mt19937& random)
{
    return std::string(1 + random() % 60, static_cast<char>('a' + random() % 26));
}

// Checks the library's view against the model: each entry found in both indexes with its
// texts, and the neighbour walks visiting all of them in key order, forwards and back.
void ExpectLibraryAgrees(TBE_File& file, const std::map<std::string, TBEEntry>& model)
{
    for (const auto& [key, entry] : model)
        for (bool forward : {true, false}) {
            std::string sentence = entry.source;
            TBEEntry found;
            ASSERT_TRUE(file.FindEntry(sentence, found, forward)) << key;
            EXPECT_EQ(found.source, entry.source);
            EXPECT_EQ(found.targets, entry.targets);
        }
    if (model.empty())
        return;
    TBEEntry cursor;
    std::string first = model.begin()->second.source;
    ASSERT_TRUE(file.FindEntry(first, cursor, true));
    TBEEntry before = cursor;
    EXPECT_FALSE(file.PreviousEntry(before));
    EXPECT_EQ(before.source, cursor.source);
    std::vector<std::string> walked{NormalisedText(cursor.source, true)};
    while (file.NextEntry(cursor) && walked.size() <= model.size())
        walked.push_back(NormalisedText(cursor.source, true));
    std::vector<std::string> keys;
    for (const auto& [key, entry] : model)
        keys.push_back(key);
    EXPECT_EQ(walked, keys);
    std::vector<std::string> back{NormalisedText(cursor.source, true)};
    while (file.PreviousEntry(cursor) && back.size() <= model.size())
        back.push_back(NormalisedText(cursor.source, true));
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, keys);
}

} // namespace

TEST(ArchiveEntries, ARandomRunKeepsBothIndexesAndTheFreeListsSound)
{
    TempFolder folder;
    const auto path = folder / "random.tma";
    TBE_File file;
    OpenArchive(file, path);
    std::mt19937 random(31);
    std::map<std::string, TBEEntry> model;
    for (int step = 0; step < 2500; ++step) {
        const int choice = static_cast<int>(random() % 10);
        if (choice < 5 || model.empty()) {
            TBEEntry entry = MakeEntry(RandomSentence(random), RandomTarget(random), "", RandomTarget(random));
            ASSERT_TRUE(file.AddEntry(entry.source, entry));
            model[NormalisedText(entry.source, true)] = entry;
        } else {
            auto chosen = model.begin();
            std::advance(chosen, random() % model.size());
            TBEEntry entry;
            std::string sentence = chosen->second.source;
            ASSERT_TRUE(file.FindEntry(sentence, entry, true));
            if (choice < 8) {
                entry.targets[1] = RandomTarget(random);
                entry.targets[0] = random() % 2 ? "" : RandomTarget(random);
                ASSERT_TRUE(file.UpdateEntry(entry));
                chosen->second = entry;
            } else {
                file.DeleteEntry(entry);
                EXPECT_EQ(entry.forwardNode, 0u);
                model.erase(chosen);
            }
        }
        const RawArchive raw(path);
        ASSERT_EQ(raw.Problems(), std::vector<std::string>{}) << "step " << step;
        ASSERT_EQ(raw.EntryCount(), model.size());
        const auto stored = raw.EntriesInOrder();
        ASSERT_EQ(stored.size(), model.size());
        auto expected = model.begin();
        for (const auto& [key, entry] : stored) {
            ASSERT_EQ(key, expected->first) << "step " << step;
            ASSERT_EQ(entry.targets, expected->second.targets);
            ++expected;
        }
        if (step % 100 == 0)
            ExpectLibraryAgrees(file, model);
    }
    ExpectLibraryAgrees(file, model);
    const ArchiveVerdict verdict = file.CheckSoundness();
    EXPECT_TRUE(verdict.acceptable && !verdict.needsRepair);
}
