// The texts of one chain's tokens, kept under each token's serial. Stored texts are copies
// in the table's character pool; a text looked up stays readable, even after its entry is
// replaced or removed, until its serial is released (the chain no longer uses the serial)
// or the table is destroyed. Releasing gives the serial's characters back to the pool, so
// a table holds only the texts of the tokens in use. Writers take the table's lock;
// readers take none.
#pragma once

#include "engine/framework/TokenCode.h"
#include "engine/framework/TokenTextPool.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace framework {

class TokenTextTable {
public:
    TokenTextTable();
    ~TokenTextTable();
    TokenTextTable(const TokenTextTable&) = delete;
    TokenTextTable& operator=(const TokenTextTable&) = delete;

    // Stores a copy of the text under the code's serial, replacing what was stored there.
    void Add(TokenCode code, const char16_t* text, std::size_t length);
    void Add(TokenCode code, std::u16string_view text) { Add(code, text.data(), text.size()); }
    // Removes what is stored under the serial (not the code); texts looked up before stay
    // readable.
    void Remove(std::uint32_t serial);
    // Removes what is stored under the serial and gives back every text ever stored under
    // it: the chain no longer uses the serial, and may hand it out again.
    void Release(std::uint32_t serial);

    // The zero-terminated text stored for the code's serial; false and null when none.
    bool Find(TokenCode code, const char16_t** text) const;
    bool FindWithLength(TokenCode code, std::int32_t* length) const;
    // Whether the stored text equals `other` exactly; false when nothing is stored.
    bool FindAndCompare(TokenCode code, std::u16string_view other, bool* equal) const;
    // The stored text, or nothing.
    std::optional<std::u16string_view> TextOf(TokenCode code) const;
    // The characters the table holds in its pool's blocks, used and spare.
    std::size_t PooledCharacters() const;
    // The records of stored texts the table has made, in use and spare.
    std::size_t RecordCount() const;

private:
    // Serials are handed out one after another, so the texts are kept in pages of
    // consecutive serials, a page made when a serial of it is first stored. Pages are
    // found through groups of page pointers, a group made when a page of it is first
    // made, so a table holding few serials is cheap to make and to destroy (a chain that
    // translates one short sentence fills a few dozen serials: its page and group are 4 KB
    // each). The group directory has room for every serial a code can hold and nothing
    // made ever moves, so a reader finds a page without the lock.
    static constexpr std::uint32_t kSerialBits = 24;
    static constexpr std::uint32_t kPageBits = 8;
    static constexpr std::uint32_t kPageSize = 1u << kPageBits;
    static constexpr std::uint32_t kGroupBits = 9;
    static constexpr std::uint32_t kGroupSize = 1u << kGroupBits;
    static constexpr std::uint32_t kGroupCount = 1u << (kSerialBits - kPageBits - kGroupBits);
    // A stored text's record is written once and then published by its slot; a slot
    // holds null when nothing is stored. Every record stored under a serial stays on the
    // serial's list, newest first, until the serial is released. A text of fewer than
    // kShortText characters (a source's one-character tokens) is kept in its record
    // instead of the pool.
    static constexpr std::size_t kShortText = 4;
    struct Stored {
        const char16_t* text;
        std::size_t length;
        Stored* earlier;
        char16_t shortText[kShortText];
    };
    using Slot = std::atomic<const Stored*>;
    struct Page {
        std::array<Slot, kPageSize> slots{};
        std::array<Stored*, kPageSize> kept{}; // written under the lock
    };
    using PageGroup = std::array<std::atomic<Page*>, kGroupSize>;

    // The serial's page, made when missing.
    Page& MakePage(std::uint32_t serial);
    // The serial's page; null when it was never made. In line, as TextOf is: every stage
    // reads the texts of the tokens it passes.
    Page* FindPage(std::uint32_t serial) const;
    // A record from the spare ones or a block of records, made when none is spare; under
    // the lock.
    Stored* NewRecord();
    // Copies the text, zero-terminated, into the record or the pool; under the lock.
    void StoreText(Stored& record, const char16_t* text, std::size_t length);
    // Gives back the records and characters of a list.
    void FreeList(Stored* newest);

    // Guards the pool and the lists of records; nothing under it takes it again, so a
    // plain mutex, cheaper than a re-entrant one, serves.
    mutable std::mutex lock_;
    // Every chain's first serials are on the first page of the first group: both are part
    // of the table, so that a chain makes neither on the heap.
    Page firstPage_;
    PageGroup firstGroup_{};
    std::array<std::atomic<PageGroup*>, kGroupCount> groups_{};
    // Of each group, one past the highest page made (written under the lock), so that the
    // table's end visits only the pages a chain reached, not a group's every slot.
    std::array<std::uint16_t, kGroupCount> pageEnds_{};
    // One past the highest group made (written under the lock), so that the table's end
    // visits only the groups a chain reached.
    std::uint32_t groupsEnd_ = 1;
    // The page written last and the first serial it holds, so that a source's run of
    // serials finds its page without the group directory (written under the lock).
    Page* lastPage_ = nullptr;
    std::uint32_t lastPageFirst_ = 0;
    TokenTextPool pool_;
    // Records are made in blocks, each twice the size of the one before up to
    // kMostBlockRecords, and given back to a list of spare ones linked by `earlier`; the
    // first block is part of the table and the others go with it.
    static constexpr std::size_t kFirstBlockRecords = 32;
    static constexpr std::size_t kMostBlockRecords = 1024;
    std::array<Stored, kFirstBlockRecords> firstRecords_;
    std::vector<std::unique_ptr<Stored[]>> recordBlocks_;
    Stored* lastBlock_ = firstRecords_.data();
    std::size_t lastBlockSize_ = kFirstBlockRecords;
    std::size_t lastBlockUsed_ = 0;
    std::size_t recordsMade_ = 0;
    Stored* spareRecords_ = nullptr;
};

inline TokenTextTable::Page* TokenTextTable::FindPage(std::uint32_t serial) const
{
    if ((serial >> (kPageBits + kGroupBits)) >= kGroupCount)
        return nullptr;
    PageGroup* group = groups_[serial >> (kPageBits + kGroupBits)].load(std::memory_order_acquire);
    if (group == nullptr)
        return nullptr;
    return (*group)[(serial >> kPageBits) & (kGroupSize - 1)].load(std::memory_order_acquire);
}

inline std::optional<std::u16string_view> TokenTextTable::TextOf(TokenCode code) const
{
    const std::uint32_t serial = SerialOf(code);
    const Page* page = FindPage(serial);
    const Stored* stored = page ? page->slots[serial & (kPageSize - 1)].load(std::memory_order_acquire) : nullptr;
    if (stored == nullptr)
        return std::nullopt;
    return std::u16string_view(stored->text, stored->length);
}

} // namespace framework
