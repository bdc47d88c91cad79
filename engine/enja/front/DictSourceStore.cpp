/*
 * Keeps lists of source records by token serial and rewrites the dictionary ids in such records
 * from the engine's numbering to the client's. The two classes share no state: a caller takes a
 * list from Find and passes it to MapList, which leaves the stored list unchanged.
 */
#include "engine/enja/front/DictSourceStore.h"

namespace enja {

namespace {

constexpr std::u16string_view kBuiltInPrefix = u"builtin://";

} // namespace

// The pointer refers to the list inside the map: Drop for that serial ends its life, and a later
// Store changes what it shows. A stored empty list gives a non-null pointer.
const std::vector<client::DictSourceEntry>* DictSourceStore::Find(std::uint32_t serial) const
{
    const auto found = lists_.find(serial);
    return found == lists_.end() ? nullptr : &found->second;
}

DictionaryIdMapper::DictionaryIdMapper(const DictionaryNameSource& registry, std::vector<std::u16string> clientNames)
    : registry_(registry)
{
    for (std::uint32_t position = 0; position < clientNames.size(); ++position) {
        std::u16string& name = clientNames[position];
        if (!firstBuiltIn_ && name.starts_with(kBuiltInPrefix))
            firstBuiltIn_ = position;
        // The name is moved away here, so the prefix test has to come before. A repeated name
        // keeps its first position: for A, B, A the id of A is 0.
        positions_.emplace(std::move(name), position);
    }
}

client::DictSourceEntry DictionaryIdMapper::MapEntry(const client::DictSourceEntry& entry) const
{
    client::DictSourceEntry mapped(entry);
    mapped.SetDictID(ClientId(entry.GetDictID()));
    return mapped;
}

std::vector<client::DictSourceEntry> DictionaryIdMapper::MapList(const std::vector<client::DictSourceEntry>& list) const
{
    std::vector<client::DictSourceEntry> mapped;
    mapped.reserve(list.size());
    for (const auto& entry : list)
        mapped.push_back(MapEntry(entry));
    return mapped;
}

std::uint32_t DictionaryIdMapper::ClientId(std::uint32_t engineId) const
{
    const std::optional<std::u16string> name = registry_.NameOfId(engineId);
    if (!name)
        return client::kNoDictionaryId;
    if (const auto found = positions_.find(*name); found != positions_.end())
        return found->second;
    if (name->starts_with(kBuiltInPrefix) && firstBuiltIn_)
        return *firstBuiltIn_;
    return client::kNoDictionaryId;
}

} // namespace enja
