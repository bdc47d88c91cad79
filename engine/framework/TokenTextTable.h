// The texts of one chain's tokens, kept under each token's serial. Stored texts are copies
// in a shared character pool; a text looked up stays readable until the table is
// destroyed, even after its entry is replaced or removed. Thread-safe: writers take the
// table's lock, readers take none.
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
#include <vector>

namespace framework {

class TokenTextTable {
public:
    TokenTextTable() = default;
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
    // consecutive serials, a page made when a serial of it is first stored. The page
    // directory has room for every serial a code can hold and never moves, so a reader
    // finds a page without the lock.
    static constexpr std::uint32_t kSerialBits = 24;
    static constexpr std::uint32_t kPageBits = 10;
    static constexpr std::uint32_t kPageSize = 1u << kPageBits;
    static constexpr std::uint32_t kPageCount = 1u << (kSerialBits - kPageBits);
    // A stored text's record is written once and then published by its slot; a slot
    // holds null when nothing is stored. Records are taken from blocks and kept, like
    // the characters, until the table goes.
    struct Stored {
        const char16_t* text;
        std::size_t length;
    };
    static constexpr std::size_t kRecordBlock = 1024;
    using Slot = std::atomic<const Stored*>;
    using Page = std::array<Slot, kPageSize>;

    // A new record; the lock must be held.
    Stored& NewRecord();
    // The serial's slot, its page made when missing; the lock must be held.
    Slot& MakeSlot(std::uint32_t serial);
    // The serial's slot; null when its page was never made.
    Slot* FindSlot(std::uint32_t serial) const;

    base::CriticalSection lock_;
    std::unique_ptr<std::atomic<Page*>[]> pages_ = std::make_unique<std::atomic<Page*>[]>(kPageCount);
    TokenTextPool pool_;
    std::vector<std::unique_ptr<Stored[]>> records_;
    Stored* nextRecord_ = nullptr; // in the last block, up to recordsEnd_
    Stored* recordsEnd_ = nullptr;
};

} // namespace framework
