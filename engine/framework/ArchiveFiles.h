// Opening the files of translation-memory archives, and the small lists of 32-bit values
// that the archive code keeps.
#pragma once

#include "common/services/FileStream.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace framework {

// For reading; for reading and writing; created or truncated for reading and writing.
// Each throws a FileException carrying the path when the file cannot be opened.
client::FileStream OpenFileForReading(const std::filesystem::path& path);
client::FileStream OpenFileForUpdate(const std::filesystem::path& path);
client::FileStream CreateFileForUpdate(const std::filesystem::path& path);

// A counted list of 32-bit values that grows by steps: 17 places at a time while small,
// then by a tenth.
class IntList {
public:
    IntList() = default;
    // An empty list with room for `capacity` values.
    explicit IntList(std::size_t capacity) : capacity_(capacity) { values_.reserve(capacity); }

    std::size_t Count() const { return values_.size(); }
    std::size_t Capacity() const { return capacity_; }
    const std::vector<std::int32_t>& Values() const { return values_; }

    bool Contains(std::int32_t value) const;
    // Appends the value unless it is present.
    void AddUnique(std::int32_t value);

private:
    std::vector<std::int32_t> values_;
    std::size_t capacity_ = 0;
};

bool IntListContains(std::int32_t value, const IntList& list);
void IntListAddUnique(std::int32_t value, IntList& list);

} // namespace framework
