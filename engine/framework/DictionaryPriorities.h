// The order in which a chain consults its dictionaries: a priority per dictionary id,
// lower first, computed from the run's dictionary list by the classes of the ids (user
// dictionaries first in the user's order, then the system dictionaries, then the
// technical ones), and the classes themselves.
#pragma once

#include <concepts>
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

// The priorities of the run's dictionaries by their ids, in the run's order.
DictionaryPriorities ComputeDictionaryPriorities(const std::vector<std::uint16_t>& ids);

// A dictionary of the engine's own: anything that tells its id.
template <class Dictionary>
concept IdentifiedDictionary = requires(const Dictionary& dictionary) {
    { dictionary.GetId() } -> std::convertible_to<std::uint16_t>;
};

template <IdentifiedDictionary Dictionary>
DictionaryPriorities ComputeDictionaryPriorities(const std::vector<Dictionary>& dictionaries)
{
    std::vector<std::uint16_t> ids;
    ids.reserve(dictionaries.size());
    for (const Dictionary& dictionary : dictionaries)
        ids.push_back(dictionary.GetId());
    return ComputeDictionaryPriorities(ids);
}

// Classes of dictionary ids: 0 for 1-99 and any id not named below, 1 for 10000-30000
// (user dictionaries), 2 for 100-997 (technical dictionaries), 3 for 30002 and 4 for
// 30003 (temporary dictionaries of a sentence); also of a dictionary by its id.
bool IsLowDictionaryId(std::uint16_t id);
bool IsHighDictionaryId(std::uint16_t id);
bool IsMidDictionaryId(std::uint16_t id);
int DictionaryIdClass(std::uint16_t id);

bool IsLowDictionaryId(const IdentifiedDictionary auto& dictionary)
{
    return IsLowDictionaryId(static_cast<std::uint16_t>(dictionary.GetId()));
}
bool IsHighDictionaryId(const IdentifiedDictionary auto& dictionary)
{
    return IsHighDictionaryId(static_cast<std::uint16_t>(dictionary.GetId()));
}
bool IsMidDictionaryId(const IdentifiedDictionary auto& dictionary)
{
    return IsMidDictionaryId(static_cast<std::uint16_t>(dictionary.GetId()));
}
int DictionaryIdClass(const IdentifiedDictionary auto& dictionary)
{
    return DictionaryIdClass(static_cast<std::uint16_t>(dictionary.GetId()));
}

} // namespace framework
