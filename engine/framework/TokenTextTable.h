// The texts of one chain's tokens, kept under each token's serial. Stored texts are copies
// in a shared character pool; a text looked up stays readable until the table is
// destroyed, even after its entry is replaced or removed. Thread-safe.
#pragma once

#include "engine/framework/TokenCode.h"
#include "engine/framework/TokenTextPool.h"
#include "platform/base/CriticalSection.h"

#include <array>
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
    // consecutive serials, a page made when a serial of it is first stored.
    static constexpr std::uint32_t kPageBits = 10;
    static constexpr std::uint32_t kPageSize = 1u << kPageBits;

    struct Stored {
        const char16_t* text = nullptr; // null when nothing is stored
        std::size_t length = 0;
    };
    using Page = std::array<Stored, kPageSize>;

    // The serial's slot, its page made when missing.
    Stored& MakeSlot(std::uint32_t serial);
    // The serial's slot; null when its page was never made.
    Stored* FindSlot(std::uint32_t serial) const;

    mutable base::CriticalSection lock_;
    std::vector<std::unique_ptr<Page>> pages_;
    TokenTextPool pool_;
};

} // namespace framework
