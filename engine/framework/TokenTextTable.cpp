#include "engine/framework/TokenTextTable.h"

#include <algorithm>

namespace framework {

TokenTextTable::~TokenTextTable()
{
    base::CriticalSectionLock hold(lock_);
    pages_.clear();
    pool_.Clear();
}

void TokenTextTable::Add(TokenCode code, const char16_t* text, std::size_t length)
{
    base::CriticalSectionLock hold(lock_);
    char16_t* copy = pool_.Allocate(length + 1);
    std::copy_n(text, length, copy);
    copy[length] = u'\0';
    MakeSlot(SerialOf(code)) = Stored{copy, length};
}

void TokenTextTable::Remove(std::uint32_t serial)
{
    base::CriticalSectionLock hold(lock_);
    if (Stored* stored = FindSlot(serial))
        *stored = Stored{};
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
    const Stored* stored = FindSlot(SerialOf(code));
    if (stored == nullptr || stored->text == nullptr)
        return std::nullopt;
    return std::u16string_view(stored->text, stored->length);
}

TokenTextTable::Stored& TokenTextTable::MakeSlot(std::uint32_t serial)
{
    const std::size_t page = serial >> kPageBits;
    if (page >= pages_.size())
        pages_.resize(page + 1);
    if (!pages_[page])
        pages_[page] = std::make_unique<Page>();
    return (*pages_[page])[serial & (kPageSize - 1)];
}

TokenTextTable::Stored* TokenTextTable::FindSlot(std::uint32_t serial) const
{
    const std::size_t page = serial >> kPageBits;
    if (page >= pages_.size() || !pages_[page])
        return nullptr;
    return &(*pages_[page])[serial & (kPageSize - 1)];
}

} // namespace framework
