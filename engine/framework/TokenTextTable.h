// The texts of one chain's tokens, kept under each token's serial. Stored texts are copies
// in a shared character pool; a text looked up stays readable until the table is
// destroyed, even after its entry is replaced or removed. Thread-safe.
#pragma once

#include "engine/framework/TokenCode.h"
#include "engine/framework/TokenTextPool.h"
#include "platform/base/CriticalSection.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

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
    struct Stored {
        const char16_t* text;
        std::size_t length;
    };

    mutable base::CriticalSection lock_;
    std::map<std::uint32_t, Stored> texts_;
    TokenTextPool pool_;
};

} // namespace framework
