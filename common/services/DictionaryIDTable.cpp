/*
 * Keeps names and identifiers in two parallel vectors and searches each from the front, using the
 * index found in one to read its partner in the other, so both must always grow together.
 */
#include "common/services/DictionaryIDTable.h"

#include <algorithm>

namespace client {

bool DictionaryIDTable::Find(std::string_view name, std::int32_t* id) const
{
    const auto found = std::find(names_.begin(), names_.end(), name);
    if (found == names_.end())
        return false;
    if (id != nullptr)
        *id = ids_[static_cast<std::size_t>(found - names_.begin())];
    return true;
}

bool DictionaryIDTable::FindName(std::int32_t id, std::string* name) const
{
    const auto found = std::find(ids_.begin(), ids_.end(), id);
    if (found == ids_.end())
        return false;
    if (name != nullptr)
        *name = names_[static_cast<std::size_t>(found - ids_.begin())];
    return true;
}

void DictionaryIDTable::Add(std::string name, std::int32_t id)
{
    names_.push_back(std::move(name));
    ids_.push_back(id);
}

std::int32_t DictionaryIDTable::AddWithNewID(std::string name)
{
    // With identifiers 0, 1 and 3 the search starts at 3, finds it taken and returns 4.
    auto id = static_cast<std::int32_t>(ids_.size());
    while (FindName(id))
        ++id;
    Add(std::move(name), id);
    return id;
}

} // namespace client
