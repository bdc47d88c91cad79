// The order in which a chain consults its dictionaries: a priority per dictionary id,
// lower first, computed from the run's dictionary list by the classes of the ids (user
// dictionaries first in the user's order, then the system dictionaries, then the
// technical ones), and the classes themselves.
#pragma once

#include "engine/enja/dict/Handles.h"

#include <cstdint>
#include <map>
#include <vector>

namespace framework {

class DictionaryPriorities {
public:
    // Adds the id with the priority unless the id is already present.
    void Add(std::uint16_t id, double priority);
    // Makes the smallest priority 0 and records the span between smallest and largest.
    void Normalize();
    // The stored priority; an id from 30001 to 32767 (temporary dictionaries), and an id
    // not in the table, comes after everything else.
    double PriorityOf(std::uint16_t id) const;

    bool IsNormalized() const { return normalized_; }
    double Span() const { return span_; }
    const std::map<std::uint16_t, double>& Priorities() const { return priorities_; }

private:
    bool normalized_ = false;
    double span_ = -32768.0;
    std::map<std::uint16_t, double> priorities_;
};

DictionaryPriorities ComputeDictionaryPriorities(const std::vector<enja::Dictionary_EX>& dictionaries);

// Classes of dictionary ids: 0 for 1-99 and any id not named below, 1 for 10000-30000
// (user dictionaries), 2 for 100-997 (technical dictionaries), 3 for 30002 and 4 for
// 30003 (temporary dictionaries of a sentence).
bool IsLowDictionaryId(enja::Dictionary_EX dictionary);
bool IsHighDictionaryId(enja::Dictionary_EX dictionary);
bool IsMidDictionaryId(enja::Dictionary_EX dictionary);
int DictionaryIdClass(enja::Dictionary_EX dictionary);

} // namespace framework
