#include "engine/framework/TokenTextTable.h"

#include <algorithm>

namespace framework {

TokenTextTable::~TokenTextTable()
{
    for (std::uint32_t page = 0; page < kPageCount; ++page)
        delete pages_[page].load(std::memory_order_relaxed);
}

void TokenTextTable::Add(TokenCode code, const char16_t* text, std::size_t length)
{
    base::CriticalSectionLock hold(lock_);
    char16_t* copy = pool_.Allocate(length + 1);
    std::copy_n(text, length, copy);
    copy[length] = u'\0';
    Stored& record = NewRecord();
    record = Stored{copy, length};
    MakeSlot(SerialOf(code)).store(&record, std::memory_order_release);
}

void TokenTextTable::Remove(std::uint32_t serial)
{
    base::CriticalSectionLock hold(lock_);
    if (Slot* slot = FindSlot(serial))
        slot->store(nullptr, std::memory_order_release);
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
    const Slot* slot = FindSlot(SerialOf(code));
    const Stored* stored = slot ? slot->load(std::memory_order_acquire) : nullptr;
    if (stored == nullptr)
        return std::nullopt;
    return std::u16string_view(stored->text, stored->length);
}

TokenTextTable::Stored& TokenTextTable::NewRecord()
{
    if (nextRecord_ == recordsEnd_) {
        records_.push_back(std::make_unique<Stored[]>(kRecordBlock));
        nextRecord_ = records_.back().get();
        recordsEnd_ = nextRecord_ + kRecordBlock;
    }
    return *nextRecord_++;
}

TokenTextTable::Slot& TokenTextTable::MakeSlot(std::uint32_t serial)
{
    std::atomic<Page*>& page = pages_[serial >> kPageBits];
    Page* made = page.load(std::memory_order_relaxed);
    if (made == nullptr) {
        made = new Page();
        page.store(made, std::memory_order_release);
    }
    return (*made)[serial & (kPageSize - 1)];
}

TokenTextTable::Slot* TokenTextTable::FindSlot(std::uint32_t serial) const
{
    if ((serial >> kPageBits) >= kPageCount)
        return nullptr;
    Page* page = pages_[serial >> kPageBits].load(std::memory_order_acquire);
    return page == nullptr ? nullptr : &(*page)[serial & (kPageSize - 1)];
}

} // namespace framework
