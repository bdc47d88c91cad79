#include "engine/framework/TokenTextTable.h"

#include <algorithm>

namespace framework {

namespace {

std::atomic<std::uint64_t> nextTableId{1};

// What the pointer points to, made and published first when it is null. Two writers
// may make it at once: the first one stored is kept.
template <typename T>
T& MadeOnce(std::atomic<T*>& pointer)
{
    T* made = pointer.load(std::memory_order_acquire);
    if (made == nullptr) {
        auto fresh = std::make_unique<T>();
        if (pointer.compare_exchange_strong(made, fresh.get(), std::memory_order_acq_rel, std::memory_order_acquire))
            made = fresh.release();
    }
    return *made;
}

} // namespace

thread_local TokenTextTable::Reservation TokenTextTable::reservation_;

TokenTextTable::TokenTextTable() : id_(nextTableId.fetch_add(1, std::memory_order_relaxed)) {}

TokenTextTable::~TokenTextTable()
{
    for (std::atomic<PageGroup*>& group : groups_) {
        const std::unique_ptr<PageGroup> pages(group.load(std::memory_order_relaxed));
        if (pages == nullptr)
            continue;
        for (std::atomic<Page*>& page : *pages)
            delete page.load(std::memory_order_relaxed);
    }
}

void TokenTextTable::Add(TokenCode code, const char16_t* text, std::size_t length)
{
    const auto [copy, record] = TakeRoom(length + 1);
    // A source fed a character at a time stores one-character texts, cheaper without a call.
    if (length == 1)
        copy[0] = text[0];
    else
        std::copy_n(text, length, copy);
    copy[length] = u'\0';
    *record = Stored{copy, length};
    MakeSlot(SerialOf(code)).store(record, std::memory_order_release);
}

std::pair<char16_t*, TokenTextTable::Stored*> TokenTextTable::TakeRoom(std::size_t n)
{
    Reservation& room = reservation_;
    if (room.table != id_ || n > room.characterRoom || room.recordRoom == 0)
        return TakeRoomUnderLock(room, n);
    return {room.TakeCharacters(n), room.TakeRecord()};
}

std::pair<char16_t*, TokenTextTable::Stored*> TokenTextTable::TakeRoomUnderLock(Reservation& room, std::size_t n)
{
    if (room.table != id_)
        room = Reservation{id_};
    base::CriticalSectionLock hold(lock_);
    char16_t* characters = nullptr;
    if (n > kCharacterChunk) {
        characters = pool_.Allocate(n);
    } else {
        if (n > room.characterRoom) {
            room.characterChunk = std::max(n, std::min(2 * room.characterChunk, kCharacterChunk));
            room.characters = pool_.Allocate(room.characterChunk);
            room.characterRoom = room.characterChunk;
        }
        characters = room.TakeCharacters(n);
    }
    if (room.recordRoom == 0) {
        room.recordChunk = std::min(2 * room.recordChunk, kRecordChunk);
        records_.push_back(std::make_unique<Stored[]>(room.recordChunk));
        room.records = records_.back().get();
        room.recordRoom = room.recordChunk;
    }
    return {characters, room.TakeRecord()};
}

void TokenTextTable::Remove(std::uint32_t serial)
{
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

TokenTextTable::Slot& TokenTextTable::MakeSlot(std::uint32_t serial)
{
    PageGroup& group = MadeOnce(groups_[serial >> (kPageBits + kGroupBits)]);
    Page& page = MadeOnce(group[(serial >> kPageBits) & (kGroupSize - 1)]);
    return page[serial & (kPageSize - 1)];
}

TokenTextTable::Slot* TokenTextTable::FindSlot(std::uint32_t serial) const
{
    if ((serial >> (kPageBits + kGroupBits)) >= kGroupCount)
        return nullptr;
    PageGroup* group = groups_[serial >> (kPageBits + kGroupBits)].load(std::memory_order_acquire);
    Page* page =
        group == nullptr ? nullptr : (*group)[(serial >> kPageBits) & (kGroupSize - 1)].load(std::memory_order_acquire);
    return page == nullptr ? nullptr : &(*page)[serial & (kPageSize - 1)];
}

} // namespace framework
