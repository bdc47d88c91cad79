// The texts of one chain's tokens, kept under each token's serial. Stored texts are copies
// in a shared character pool; a text looked up stays readable until the table is
// destroyed, even after its entry is replaced or removed. Thread-safe without a lock per
// text: a writing thread takes room for characters and records from the table in chunks,
// under the table's lock, and fills its chunk alone; readers take no lock.
#pragma once

#include "engine/framework/TokenCode.h"
#include "engine/framework/TokenTextPool.h"
#include "platform/base/CriticalSection.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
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
    // Removes what is stored under the serial (not the code).
    void Remove(std::uint32_t serial);

    // The zero-terminated text stored for the code's serial; false and null when none.
    bool Find(TokenCode code, const char16_t** text) const;
    bool FindWithLength(TokenCode code, std::int32_t* length) const;
    // Whether the stored text equals `other` exactly; false when nothing is stored.
    bool FindAndCompare(TokenCode code, std::u16string_view other, bool* equal) const;
    // The stored text, or nothing.
    std::optional<std::u16string_view> TextOf(TokenCode code) const;

private:
    // Serials are handed out one after another, so the texts are kept in pages of
    // consecutive serials, a page made when a serial of it is first stored. Pages are
    // found through groups of page pointers, a group made when a page of it is first
    // made, so a table holding few serials is cheap to make and to destroy. The group
    // directory has room for every serial a code can hold and nothing made ever moves,
    // so a reader finds a page without the lock.
    static constexpr std::uint32_t kSerialBits = 24;
    static constexpr std::uint32_t kPageBits = 10;
    static constexpr std::uint32_t kPageSize = 1u << kPageBits;
    static constexpr std::uint32_t kGroupBits = 7;
    static constexpr std::uint32_t kGroupSize = 1u << kGroupBits;
    static constexpr std::uint32_t kGroupCount = 1u << (kSerialBits - kPageBits - kGroupBits);
    // A stored text's record is written once and then published by its slot; a slot
    // holds null when nothing is stored. Records are taken from blocks and kept, like
    // the characters, until the table goes.
    struct Stored {
        const char16_t* text;
        std::size_t length;
    };
    using Slot = std::atomic<const Stored*>;
    using Page = std::array<Slot, kPageSize>;
    using PageGroup = std::array<std::atomic<Page*>, kGroupSize>;

    // The characters and records a thread has taken from one table and not used yet.
    // Its chunks start small and double up to the largest, so that a thread moving
    // between tables leaves little unused room behind; a text longer than the largest
    // chunk of characters gets room of its own from the pool.
    static constexpr std::size_t kFirstCharacterChunk = 32;
    static constexpr std::size_t kCharacterChunk = 512;
    static constexpr std::size_t kFirstRecordChunk = 4;
    static constexpr std::size_t kRecordChunk = 64;
    struct Reservation {
        std::uint64_t table = 0; // the id of the table the room is in; 0 for none
        char16_t* characters = nullptr;
        std::size_t characterRoom = 0;
        std::size_t characterChunk = kFirstCharacterChunk / 2; // the last chunk taken
        Stored* records = nullptr;
        std::size_t recordRoom = 0;
        std::size_t recordChunk = kFirstRecordChunk / 2;

        // Room the reservation has.
        char16_t* TakeCharacters(std::size_t n)
        {
            characterRoom -= n;
            return std::exchange(characters, characters + n);
        }
        Stored* TakeRecord()
        {
            --recordRoom;
            return records++;
        }
    };

    // Room for n characters and one record from the calling thread's reservation;
    // when it has too little, from new chunks taken under the lock.
    std::pair<char16_t*, Stored*> TakeRoom(std::size_t n);
    std::pair<char16_t*, Stored*> TakeRoomUnderLock(Reservation& room, std::size_t n);
    // The serial's slot, its page made when missing.
    Slot& MakeSlot(std::uint32_t serial);
    // The serial's slot; null when its page was never made.
    Slot* FindSlot(std::uint32_t serial) const;

    static thread_local Reservation reservation_;
    // Never the id of another table, so a reservation is not used after its table went.
    const std::uint64_t id_;
    base::CriticalSection lock_; // guards the pool and the record blocks
    std::array<std::atomic<PageGroup*>, kGroupCount> groups_{};
    TokenTextPool pool_;
    std::vector<std::unique_ptr<Stored[]>> records_;
};

} // namespace framework
