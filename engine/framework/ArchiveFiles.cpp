#include "engine/framework/ArchiveFiles.h"

#include <algorithm>

namespace framework {

namespace {

constexpr std::size_t kSmallList = 160;
constexpr std::size_t kSmallStep = 17;

} // namespace

client::FileStream OpenFileForReading(const std::filesystem::path& path) { return client::FileStream(path, "rb"); }

client::FileStream OpenFileForUpdate(const std::filesystem::path& path) { return client::FileStream(path, "r+b"); }

client::FileStream CreateFileForUpdate(const std::filesystem::path& path) { return client::FileStream(path, "w+b"); }

bool IntList::Contains(std::int32_t value) const
{
    return std::find(values_.begin(), values_.end(), value) != values_.end();
}

void IntList::AddUnique(std::int32_t value)
{
    if (Contains(value))
        return;
    const std::size_t needed = values_.size() + 1;
    if (capacity_ < needed) {
        capacity_ = needed <= kSmallList ? values_.size() + kSmallStep : needed * 11 / 10;
        values_.reserve(capacity_);
    }
    values_.push_back(value);
}

bool IntListContains(std::int32_t value, const IntList& list) { return list.Contains(value); }

void IntListAddUnique(std::int32_t value, IntList& list) { list.AddUnique(value); }

} // namespace framework
