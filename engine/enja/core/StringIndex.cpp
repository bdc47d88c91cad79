#include "engine/enja/core/StringIndex.h"

#include "engine/enja/core/CoreData.h"

namespace enja {

StringIndex::StringIndex(const char* const* names)
{
    for (; *names != nullptr; ++names) {
        indexes_.emplace(*names, names_.size());
        names_.emplace_back(*names);
    }
}

std::optional<std::size_t> StringIndex::IndexOf(std::string_view name) const
{
    const auto found = indexes_.find(name);
    return found == indexes_.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

const StringIndex& DomainNameIndex()
{
    static const StringIndex index(data::kDomainNames);
    return index;
}

} // namespace enja
