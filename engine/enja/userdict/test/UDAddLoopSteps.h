// What the add loop of the user-dictionary kill test adds, and the numbers it reports: one
// for every disk change it is about to make and one for every entry the file holds, in a
// single rising sequence so that the test can stop it at any point it chooses.
#pragma once

#include "engine/enja/userdict/test/UserDictFixtures.h"

#include <string>

namespace enja::test {

// The reports of one entry: below kCommitted the disk change about to be made, then the
// entry committed.
constexpr int kCommitted = 99;

// Entry n: a noun of its own whose form grows with n by up to 29 words, so that its
// record takes one to four blocks.
inline UDEntryInOSS_EX AddedEntry(int n)
{
    std::string form = "entry " + std::to_string(n);
    for (int word = 0; word < n * 7 % 30; ++word)
        form += " more";
    return Noun(text::FromUtf8(form).c_str());
}

// The report that disk change `change` of adding entry n is about to be made.
constexpr int ChangeReport(int n, int change) { return n * (kCommitted + 1) + change; }

// The report that the file holds entry n.
constexpr int CommittedReport(int n) { return ChangeReport(n, kCommitted); }

// The last entry committed when `report` is the last report made.
constexpr int EntryCommittedBy(int report)
{
    return report % (kCommitted + 1) == kCommitted ? report / (kCommitted + 1) : report / (kCommitted + 1) - 1;
}

} // namespace enja::test
