// The dictionary sources of a chain's translated words: the translator leaves, under the
// serial of a sentence's token, the list of records saying which dictionary each word came
// from; the sink reads them and turns each record's engine dictionary id into the position
// of that dictionary in the client's list of dictionary names.
#pragma once

#include "common/services/DictSourceEntry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace enja {

class DictSourceStore {
public:
    // Replaces what is stored under the serial by a copy of the list.
    void Store(std::uint32_t serial, const std::vector<client::DictSourceEntry>& list) { lists_[serial] = list; }
    // Replaces what is stored under the serial by the list itself.
    void Store(std::uint32_t serial, std::vector<client::DictSourceEntry>&& list) { lists_[serial] = std::move(list); }
    // The list stored under the serial; null when none.
    const std::vector<client::DictSourceEntry>* Find(std::uint32_t serial) const;
    // Drops the list stored under a serial the chain has released.
    void Drop(std::uint32_t serial) { lists_.erase(serial); }

private:
    std::map<std::uint32_t, std::vector<client::DictSourceEntry>> lists_;
};

// What the mapper asks of the engine's dictionary registry.
class DictionaryNameSource {
public:
    virtual ~DictionaryNameSource() = default;
    // The name of an engine dictionary id; none for an id the registry does not hold.
    virtual std::optional<std::u16string> NameOfId(std::uint32_t id) const = 0;
};

class DictionaryIdMapper {
public:
    // Each client name's id is its position in the list.
    DictionaryIdMapper(const DictionaryNameSource& registry, std::vector<std::u16string> clientNames);

    // A copy whose dictionary id is the client's: the position of the dictionary's name in
    // the client's list; for a built-in dictionary the position of the client's first
    // built-in name; 99999 when the client did not list it.
    client::DictSourceEntry MapEntry(const client::DictSourceEntry& entry) const;
    std::vector<client::DictSourceEntry> MapList(const std::vector<client::DictSourceEntry>& list) const;
    // The client's id of an engine dictionary id, as MapEntry gives it.
    std::uint32_t ClientId(std::uint32_t engineId) const;

private:

    const DictionaryNameSource& registry_;
    std::map<std::u16string, std::uint32_t> positions_;
    std::optional<std::uint32_t> firstBuiltIn_;
};

} // namespace enja
