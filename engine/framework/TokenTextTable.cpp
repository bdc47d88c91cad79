/*
 * Stores the texts of tokens by serial in a table of groups, pages and slots, whose pages are made
 * on first use. Add puts the newest record in the slot and chains older ones behind it, so a text
 * replaced by a later Add stays in memory until Release. Remove just hides a text, while Release
 * also recycles its records and pooled characters. Add and Release change the shared lists under
 * the lock, and slots are published through atomics.
 */
#include "engine/framework/TokenTextTable.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <utility>

namespace framework {

namespace {

// What the pointer points to, made and published first when it is null. Two writers
// may make it at once: the first one stored is kept.
template <typename T>
T& MadeOnce(std::atomic<T*>& pointer)
{
    T* made = pointer.load(std::memory_order_acquire);
    if (made == nullptr) {
        auto fresh = std::make_unique<T>();
        // On failure the exchange loads the winner's pointer into made, and fresh frees the losing
        // object.
        if (pointer.compare_exchange_strong(made, fresh.get(), std::memory_order_acq_rel, std::memory_order_acquire))
            made = fresh.release();
    }
    return *made;
}

} // namespace

TokenTextTable::TokenTextTable()
{
    // The first group and page are members, so low serials need no heap pages. Relaxed stores are
    // enough while no other thread can see the table.
    firstGroup_[0].store(&firstPage_, std::memory_order_relaxed);
    groups_[0].store(&firstGroup_, std::memory_order_relaxed);
    pageEnds_[0] = 1;
}

TokenTextTable::~TokenTextTable()
{
    // The records go with their blocks and the characters with the pool.
    for (std::size_t g = 0; g < groupsEnd_; ++g) {
        PageGroup* pages = groups_[g].load(std::memory_order_relaxed);
        if (pages == nullptr)
            continue;
        for (std::size_t p = 0; p < pageEnds_[g]; ++p) {
            Page* page = (*pages)[p].load(std::memory_order_relaxed);
            // The member page, like the member group below, was not made with new and must not be
            // deleted.
            if (page != &firstPage_)
                delete page;
        }
        if (pages != &firstGroup_)
            delete pages;
    }
}

// The writer's helpers are in line in Add: a source stores a text for every character.
inline TokenTextTable::Page& TokenTextTable::MakePage(std::uint32_t serial)
{
    const std::uint32_t first = serial & ~(kPageSize - 1);
    // Neighbouring serials mostly share a page, so the last one is remembered. These plain fields
    // rely on the lock Add holds.
    if (lastPage_ != nullptr && lastPageFirst_ == first)
        return *lastPage_;
    const std::uint32_t g = serial >> (kPageBits + kGroupBits);
    const std::uint32_t p = (serial >> kPageBits) & (kGroupSize - 1);
    PageGroup& group = MadeOnce(groups_[g]);
    groupsEnd_ = std::max(groupsEnd_, g + 1);
    // The destructor walks just up to these ends, so a page beyond them would leak.
    pageEnds_[g] = static_cast<std::uint16_t>(std::max<std::uint32_t>(pageEnds_[g], p + 1));
    lastPage_ = &MadeOnce(group[p]);
    lastPageFirst_ = first;
    return *lastPage_;
}

inline TokenTextTable::Stored* TokenTextTable::NewRecord()
{
    Stored* record = spareRecords_;
    if (record != nullptr) {
        spareRecords_ = record->earlier;
    } else {
        if (lastBlockUsed_ == lastBlockSize_) {
            lastBlockSize_ = std::min(2 * lastBlockSize_, kMostBlockRecords);
            // The vector owns blocks by pointer, so records keep their addresses when it grows.
            recordBlocks_.push_back(std::make_unique<Stored[]>(lastBlockSize_));
            lastBlock_ = recordBlocks_.back().get();
            lastBlockUsed_ = 0;
        }
        record = &lastBlock_[lastBlockUsed_++];
        ++recordsMade_;
    }
    return record;
}

inline void TokenTextTable::StoreText(Stored& record, const char16_t* text, std::size_t length)
{
    // The closing null takes one more character, hence the strict comparison and the length + 1,
    // which FreeList must give back exactly.
    char16_t* copy = length < kShortText ? record.shortText : pool_.Allocate(length + 1);
    // A source fed a character at a time stores one-character texts, cheaper without a call.
    if (length == 1)
        copy[0] = text[0];
    else
        std::copy_n(text, length, copy);
    copy[length] = u'\0';
    record.text = copy;
    record.length = length;
}

void TokenTextTable::Add(TokenCode code, const char16_t* text, std::size_t length)
{
    const std::uint32_t serial = SerialOf(code);
    const std::lock_guard hold(lock_);
    Page& page = MakePage(serial);
    const std::uint32_t index = serial & (kPageSize - 1);
    Stored* record = NewRecord();
    StoreText(*record, text, length);
    record->earlier = page.kept[index];
    page.kept[index] = record;
    // Stored last and with release order, so that a thread that loads the record with acquire sees
    // its text and length complete.
    page.slots[index].store(record, std::memory_order_release);
}

// The records stay in the page's kept list, so a text pointer obtained earlier still works until
// Release.
void TokenTextTable::Remove(std::uint32_t serial)
{
    if (Page* page = FindPage(serial))
        page->slots[serial & (kPageSize - 1)].store(nullptr, std::memory_order_release);
}

void TokenTextTable::Release(std::uint32_t serial)
{
    Page* page = FindPage(serial);
    if (page == nullptr)
        return;
    const std::uint32_t index = serial & (kPageSize - 1);
    const std::lock_guard hold(lock_);
    // The slot is emptied before the records are recycled, so that new look-ups do not meet a
    // record being reused. Texts obtained earlier must no longer be in use.
    page->slots[index].store(nullptr, std::memory_order_release);
    FreeList(std::exchange(page->kept[index], nullptr));
}

void TokenTextTable::FreeList(Stored* newest)
{
    while (newest != nullptr) {
        Stored* const record = newest;
        // Read before earlier is overwritten below, where the same link chains the spare records.
        newest = record->earlier;
        // A short text lies inside its record and was not taken from the pool.
        if (record->text != record->shortText)
            pool_.Release(record->text, record->length + 1);
        record->earlier = spareRecords_;
        spareRecords_ = record;
    }
}

bool TokenTextTable::Find(TokenCode code, const char16_t** text) const
{
    const auto found = TextOf(code);
    // A miss sets the pointer to null, whereas FindWithLength and FindAndCompare leave their
    // output untouched.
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

// Counts whole blocks, including characters that are free or given back.
std::size_t TokenTextTable::PooledCharacters() const
{
    const std::lock_guard hold(lock_);
    const std::vector<std::size_t> sizes = pool_.BlockSizes();
    return std::accumulate(sizes.begin(), sizes.end(), std::size_t{0});
}

std::size_t TokenTextTable::RecordCount() const
{
    const std::lock_guard hold(lock_);
    // Reused spare records are not counted again, so this stays level while released records cover
    // the demand.
    return recordsMade_;
}

} // namespace framework
