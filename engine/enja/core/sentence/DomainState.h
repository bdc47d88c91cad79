// The subject domains of one sentence: the votes each of the 80 domains collected, the
// domains carried over from earlier sentences, and whether a dictionary reading fits the
// domains that are active.
#pragma once

#include "engine/enja/dict/Handles.h"
#include "platform/base/Types.h"

#include <array>
#include <span>

namespace enja {

inline constexpr int kDomainCount = 80;

// A set of domains, bit d - 1 for domain d; the translator keeps one between sentences.
using DomainSet = DomainBits;

// The domains a dictionary's header gives: the first 80 of its attribute bits (for a
// composite, those of all its members).
DomainSet DomainSetOfDictionary(const Dictionary_EX& dictionary);

// The two answers of a reading's match: whether it fits as a domain-1 reading in the
// always-fits mode, and whether one of its domains is active.
struct DomainMatch {
    bool first = false;
    bool second = false;
};

class DomainState {
public:
    static constexpr DWORD kNormalMode = 61;
    static constexpr DWORD kDomainOneFitsMode = 62;

    // Mode 61, all totals 0, nothing carried.
    void Reset();
    // Mode 61, nothing carried and no domain with a total above 2.
    bool IsNeutral() const;
    void AddCarried(const DomainSet& set);
    // The carried domains and those whose total is above 2.
    DomainSet ActiveSet() const;

    // The match of a reading by its domain records; a domain outside 1 to 80 throws
    // std::out_of_range.
    DomainMatch MatchReading(std::span<const FinePOSItem> domains) const;
    // The match of a reading by its domain bit set.
    DomainMatch MatchReading(const DomainBits& domains) const;
    bool FitsReading(std::span<const FinePOSItem> domains) const;
    bool FitsReading(const DomainBits& domains) const;

    DWORD Mode() const { return mode_; }
    void SetMode(DWORD mode) { mode_ = mode; }
    // The vote total of domain d; both throw std::out_of_range for d outside 1 to 80.
    DWORD Total(int domain) const;
    void AddVotes(int domain, DWORD votes);

private:
    bool IsActive(int domain) const;

    DWORD mode_ = kNormalMode;
    std::array<DWORD, kDomainCount + 1> totals_{}; // by domain number; 0 unused
    DomainSet carried_;
};

} // namespace enja
