// A document's table of dictionary names (code page 932) and their identifiers: two parallel
// lists in the order the entries were added, searchable both ways. Entries are never removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace client {

class DictionaryIDTable {
public:
    // The first entry whose name has the same bytes; its identifier into `id` when given.
    bool Find(std::string_view name, std::int32_t* id = nullptr) const;
    // The first entry with the identifier; its name into `name` when given.
    bool FindName(std::int32_t id, std::string* name = nullptr) const;

    // Appends the entry as it is.
    void Add(std::string name, std::int32_t id);
    // Appends the name with the smallest identifier that is at least the number of entries
    // and not yet in use; returns that identifier.
    std::int32_t AddWithNewID(std::string name);

    std::size_t Size() const { return ids_.size(); }
    const std::vector<std::string>& Names() const { return names_; }
    const std::vector<std::int32_t>& IDs() const { return ids_; }

private:
    std::vector<std::string> names_;
    std::vector<std::int32_t> ids_;
};

} // namespace client
