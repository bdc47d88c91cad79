/*
 * Checks how a run's dictionaries travel behind the framework::RunDictionaries interface:
 * MakeRunDictionaries wraps the opened list, RunDictionariesOf gets it back from the interface
 * pointer, and Ids reports the ids. A null pointer gives an empty list, and an object of another
 * implementation throws std::invalid_argument.
 */
#include "engine/enja/dict/RunDictionaryList.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace enja;

Dictionary_EX DictionaryWithId(WORD id)
{
    Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    dictionary.SetId(id);
    return dictionary;
}

TEST(RunDictionaryList, CarriesTheDictionariesInOrderAndTellsTheirCurrentIds)
{
    const std::vector<Dictionary_EX> opened = {DictionaryWithId(10001), DictionaryWithId(5), DictionaryWithId(150)};
    const auto run = MakeRunDictionaries(opened);
    const std::vector<Dictionary_EX>& carried = RunDictionariesOf(run.get());
    ASSERT_EQ(carried.size(), opened.size());
    for (std::size_t i = 0; i < opened.size(); ++i)
        EXPECT_EQ(carried[i].GetRep(), opened[i].GetRep()) << i;
    EXPECT_EQ(run->Ids(), (std::vector<std::uint16_t>{10001, 5, 150}));

    // The carried dictionary shares its representation with opened[1], so the new id must show.
    // Ids therefore has to read the ids at each call, not note them when the list is made.
    opened[1].SetId(7);
    EXPECT_EQ(run->Ids(), (std::vector<std::uint16_t>{10001, 7, 150}));
}

TEST(RunDictionaryList, NoListIsNoDictionariesAndAnotherEnginesListIsRefused)
{
    EXPECT_TRUE(RunDictionariesOf(nullptr).empty());

    class OtherEngineDictionaries : public framework::RunDictionaries {
    public:
        std::vector<std::uint16_t> Ids() const override { return {1}; }
    };
    const OtherEngineDictionaries other;
    EXPECT_THROW(RunDictionariesOf(&other), std::invalid_argument);
}

} // namespace
