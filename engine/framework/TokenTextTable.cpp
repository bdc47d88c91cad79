#include "engine/framework/TokenTextTable.h"

#include <algorithm>

namespace framework {

TokenTextTable::~TokenTextTable()
{
    base::CriticalSectionLock hold(lock_);
    texts_.clear();
    pool_.Clear();
}

void TokenTextTable::Add(TokenCode code, const char16_t* text, std::size_t length)
{
    base::CriticalSectionLock hold(lock_);
    char16_t* copy = pool_.Allocate(length + 1);
    std::copy_n(text, length, copy);
    copy[length] = u'\0';
    texts_.insert_or_assign(SerialOf(code), Stored{copy, length});
}

void TokenTextTable::Remove(std::uint32_t serial)
{
    base::CriticalSectionLock hold(lock_);
    texts_.erase(serial);
}

bool TokenTextTable::Find(TokenCode code, const char16_t** text) const
{
    const auto found = TextOf(code);
    if (text != nullptr)
        *text = found ? found->data() : nullptr;
    return found.has_value();
}

bool TokenTextTable::FindWithLength(TokenCode code, std::int32_t* length) const
{
    const auto found = TextOf(code);
    if (found && length != nullptr)
        *length = static_cast<std::int32_t>(found->size());
    return found.has_value();
}

bool TokenTextTable::FindAndCompare(TokenCode code, std::u16string_view other, bool* equal) const
{
    const auto found = TextOf(code);
    if (found && equal != nullptr)
        *equal = *found == other;
    return found.has_value();
}

std::optional<std::u16string_view> TokenTextTable::TextOf(TokenCode code) const
{
    base::CriticalSectionLock hold(lock_);
    const auto found = texts_.find(SerialOf(code));
    if (found == texts_.end())
        return std::nullopt;
    return std::u16string_view(found->second.text, found->second.length);
}

} // namespace framework
