/*
 * Checks how DomainState turns votes, carried domains and a mode into an active set and a two-part
 * answer for a reading, and how a dictionary's attribute bits become a DomainSet. Domain numbers
 * start at 1 while bit positions start at 0, so SetOf and RecordsOf express one list of domains in
 * both forms. The tests share no state: each builds its own.
 */
#include "engine/enja/core/sentence/DomainState.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace enja {
namespace {

// Domain n is bit n - 1, so SetOf({1, 80}) sets bits 0 and 79.
DomainSet SetOf(std::initializer_list<int> domains)
{
    DomainSet set;
    for (int domain : domains)
        set.set(domain - 1);
    return set;
}

std::vector<FinePOSItem> RecordsOf(std::initializer_list<int> domains)
{
    std::vector<FinePOSItem> records;
    for (int domain : domains)
        records.push_back({static_cast<DWORD>(domain), 100});
    // The cast above is needed because braces refuse to narrow an int to a DWORD; the 100 is the
    // same for all records, so no expected result turns on it.
    return records;
}

TEST(DomainState, VotesAboveTwoMakeADomainActive)
{
    DomainState state;
    EXPECT_TRUE(state.IsNeutral());
    state.AddVotes(5, 2);
    EXPECT_TRUE(state.IsNeutral());
    EXPECT_TRUE(state.ActiveSet().none());
    // Votes for one domain add up: 2 + 1 = 3 is the first total above the limit.
    state.AddVotes(5, 1);
    EXPECT_FALSE(state.IsNeutral());
    EXPECT_EQ(state.ActiveSet(), SetOf({5}));
    // Carried domains become active with no votes and join the voted domain 5 rather than replace
    // it.
    state.AddCarried(SetOf({80, 1}));
    EXPECT_EQ(state.ActiveSet(), SetOf({1, 5, 80}));
    state.Reset();
    EXPECT_TRUE(state.IsNeutral());
    EXPECT_EQ(state.Total(5), 0u);
    EXPECT_EQ(state.Mode(), DomainState::kNormalMode);
}

TEST(DomainState, ModeAloneMakesItNotNeutral)
{
    DomainState state;
    state.SetMode(DomainState::kDomainOneFitsMode);
    EXPECT_FALSE(state.IsNeutral());
    EXPECT_TRUE(state.ActiveSet().none());
}

TEST(DomainState, ReadingsMatchByBothForms)
{
    struct Case {
        const char* name;
        DWORD mode;
        std::initializer_list<int> reading;
        // True when the reading has domain 1 and the mode lets it fit; `second` is true when one
        // of its domains is active.
        bool first;
        bool second;
    };
    // Domain 7 is carried, domain 9 has 3 votes and domain 10 only 2.
    const Case cases[] = {
        {"domain 1 in the always-fits mode", DomainState::kDomainOneFitsMode, {1}, true, false},
        {"domain 1 in the normal mode", DomainState::kNormalMode, {1}, false, false},
        {"carried domain", DomainState::kNormalMode, {3, 7}, false, true},
        {"voted domain", DomainState::kNormalMode, {9}, false, true},
        {"two votes are not enough", DomainState::kNormalMode, {10}, false, false},
        {"both answers", DomainState::kDomainOneFitsMode, {9, 1}, true, true},
        {"no domains", DomainState::kDomainOneFitsMode, {}, false, false},
    };
    for (const Case& c : cases) {
        DomainState state;
        state.SetMode(c.mode);
        state.AddCarried(SetOf({7}));
        state.AddVotes(9, 3);
        state.AddVotes(10, 2);
        const DomainMatch byRecords = state.MatchReading(RecordsOf(c.reading));
        const DomainMatch byBits = state.MatchReading(SetOf(c.reading));
        EXPECT_EQ(byRecords.first, c.first) << c.name;
        EXPECT_EQ(byRecords.second, c.second) << c.name;
        EXPECT_EQ(byBits.first, c.first) << c.name;
        EXPECT_EQ(byBits.second, c.second) << c.name;
        EXPECT_EQ(state.FitsReading(RecordsOf(c.reading)), c.first || c.second) << c.name;
        EXPECT_EQ(state.FitsReading(SetOf(c.reading)), c.first || c.second) << c.name;
    }
}

// A dictionary's domains are its first 80 attribute bits, bit 0 of the first word being
// domain 1; the third word's bits past the 80th are no domains.
TEST(DomainState, ADictionarysDomainsAreItsFirstEightyAttributeBits)
{
    // The third word starts at domain 65, so its 0x8000, bit 15, is domain 64 + 15 + 1 = 80.
    const struct {
        AttributeBits bits;
        DomainSet domains;
    } cases[] = {
        {{}, {}},
        {{{0x1u, 0, 0}}, SetOf({1})},
        {{{0x80000000u, 0x1u, 0}}, SetOf({32, 33})},
        {{{0, 0x80000000u, 0x1u}}, SetOf({64, 65})},
        {{{0, 0, 0x8000u}}, SetOf({80})},
        {{{0, 0, 0xFFFF0000u}}, {}},
        {{{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}}, DomainSet().set()},
    };
    for (const auto& c : cases) {
        const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
        dictionary.SetAttributeBits(c.bits);
        EXPECT_EQ(DomainSetOfDictionary(dictionary), c.domains) << c.domains.to_string();
    }
}

TEST(DomainState, DomainNumbersOutsideOneToEightyAreRefused)
{
    DomainState state;
    for (int domain : {0, 81}) {
        EXPECT_THROW(state.MatchReading(RecordsOf({domain})), std::out_of_range) << domain;
        EXPECT_THROW(state.AddVotes(domain, 1), std::out_of_range) << domain;
        EXPECT_THROW(state.Total(domain), std::out_of_range) << domain;
    }
    // The largest DWORD would be -1 as a signed int, so it checks the range from the other side
    // too.
    EXPECT_THROW(state.MatchReading(std::vector<FinePOSItem>{{0xFFFFFFFFu, 0}}), std::out_of_range);
}

} // namespace
} // namespace enja
