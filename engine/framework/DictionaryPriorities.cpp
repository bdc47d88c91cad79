/*
 * Turns a list of ids into sort keys: the class of an id sets its base, and within classes 1 and 2
 * the list order adds hundredths. Normalize has to follow the last Add, since it shifts the stored
 * values and sets the span that PriorityOf uses for ids it does not look up.
 */
#include "engine/framework/DictionaryPriorities.h"

#include <algorithm>

namespace framework {

namespace {

constexpr double kLastPriority = 32767.0;
constexpr double kFirstPriority = -32768.0;

bool IsLowId(std::uint16_t id) { return id >= 1 && id <= 99; }
bool IsHighId(std::uint16_t id) { return id >= 10000 && id <= 30000; }
bool IsMidId(std::uint16_t id) { return id >= 100 && id <= 997; }

int ClassOfId(std::uint16_t id)
{
    if (IsLowId(id))
        return 0;
    if (IsHighId(id))
        return 1;
    if (IsMidId(id))
        return 2;
    if (id == 30002)
        return 3;
    if (id == 30003)
        return 4;
    return 0;
}

} // namespace

void DictionaryPriorities::Add(std::uint16_t id, double priority) { priorities_.try_emplace(id, priority); }

void DictionaryPriorities::Normalize()
{
    double smallest = kLastPriority;
    double largest = kFirstPriority;
    for (const auto& [id, priority] : priorities_) {
        smallest = std::min(smallest, priority);
        largest = std::max(largest, priority);
    }
    for (auto& [id, priority] : priorities_)
        priority -= smallest;
    span_ = largest - smallest;
    normalized_ = true;
}

double DictionaryPriorities::PriorityOf(std::uint16_t id) const
{
    // The range test wins over a stored value: 30002 gets span + 1 even when Add has recorded it.
    const auto found = priorities_.find(id);
    if ((id >= 30001 && id <= 32767) || found == priorities_.end())
        return span_ + 1.0;
    return found->second;
}

DictionaryPriorities ComputeDictionaryPriorities(const std::vector<std::uint16_t>& ids)
{
    DictionaryPriorities priorities;
    int userCount = 0;
    int technicalCount = 0;
    for (const std::uint16_t id : ids) {
        double priority = kLastPriority;
        switch (DictionaryIdClass(id)) {
        case 0: priority = 2.0; break;
        case 1: priority = 1.0 + 0.01 * userCount++; break;
        case 2: priority = 3.0 + 0.01 * technicalCount++; break;
        default: break;
        }
        // A repeated id keeps its first priority, though in classes 1 and 2 the repeat still
        // advances the counter.
        priorities.Add(id, priority);
    }
    priorities.Normalize();
    return priorities;
}

bool IsLowDictionaryId(std::uint16_t id) { return IsLowId(id); }
bool IsHighDictionaryId(std::uint16_t id) { return IsHighId(id); }
bool IsMidDictionaryId(std::uint16_t id) { return IsMidId(id); }
int DictionaryIdClass(std::uint16_t id) { return ClassOfId(id); }

} // namespace framework
