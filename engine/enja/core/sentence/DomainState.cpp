/*
 * Works out which of the 80 domains are active in a sentence and whether a dictionary reading fits
 * them. Votes add up in totals_ and sets handed in gather in carried_; a domain is active through
 * either one. Both forms of MatchReading ask IsActive, and FitsReading joins their two answers
 * with an or.
 */
#include "engine/enja/core/sentence/DomainState.h"

#include <cstdint>
#include <stdexcept>

namespace enja {
namespace {

// A domain counts as voted for once its total is above this.
constexpr DWORD kVoteThreshold = 2;

int CheckedDomain(std::int64_t domain)
{
    // The test runs on the 64-bit value, before the cast: 4294967297 would otherwise narrow to 1
    // and pass as a domain.
    if (domain < 1 || domain > kDomainCount)
        throw std::out_of_range("domain number outside 1 to 80");
    return static_cast<int>(domain);
}

} // namespace

void DomainState::Reset()
{
    mode_ = kNormalMode;
    totals_.fill(0);
    carried_.reset();
}

bool DomainState::IsNeutral() const { return mode_ == kNormalMode && ActiveSet().none(); }

// The first 80 attribute bits, a word at a time: the shift drops the third word's bits
// past the 80th.
DomainSet DomainSetOfDictionary(const Dictionary_EX& dictionary)
{
    const AttributeBits bits = dictionary.GetAttributeBits();
    // words[1] is widened before the shift, so its bits land at 32 to 63: its lowest bit is domain
    // 33.
    const DomainSet low(std::uint64_t{bits.words[1]} << 32 | bits.words[0]);
    return low | DomainSet(bits.words[2]) << 64;
}

void DomainState::AddCarried(const DomainSet& set) { carried_ |= set; }

DomainSet DomainState::ActiveSet() const
{
    DomainSet active = carried_;
    for (int domain = 1; domain <= kDomainCount; ++domain) {
        if (totals_[domain] > kVoteThreshold)
            active.set(domain - 1);
    }
    return active;
}

bool DomainState::IsActive(int domain) const
{
    // The index into totals_ is unchecked, so callers must pass 1 to 80.
    return carried_.test(domain - 1) || totals_[domain] > kVoteThreshold;
}

DomainMatch DomainState::MatchReading(std::span<const FinePOSItem> domains) const
{
    DomainMatch match;
    // The loop runs on after a match, so a later record outside 1 to 80 still throws.
    for (const FinePOSItem& item : domains) {
        if (mode_ == kDomainOneFitsMode && item.value == 1)
            match.first = true;
        if (IsActive(CheckedDomain(item.value)))
            match.second = true;
    }
    return match;
}

DomainMatch DomainState::MatchReading(const DomainBits& domains) const
{
    DomainMatch match;
    match.first = mode_ == kDomainOneFitsMode && domains.test(0);
    for (int domain = 1; domain <= kDomainCount && !match.second; ++domain)
        match.second = domains.test(domain - 1) && IsActive(domain);
    return match;
}

bool DomainState::FitsReading(std::span<const FinePOSItem> domains) const
{
    const DomainMatch match = MatchReading(domains);
    return match.first || match.second;
}

bool DomainState::FitsReading(const DomainBits& domains) const
{
    const DomainMatch match = MatchReading(domains);
    return match.first || match.second;
}

DWORD DomainState::Total(int domain) const { return totals_[CheckedDomain(domain)]; }

void DomainState::AddVotes(int domain, DWORD votes) { totals_[CheckedDomain(domain)] += votes; }

} // namespace enja
