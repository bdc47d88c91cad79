// The semantic feature set of a translation: three flag bits, up to ten signed semantic
// category codes and two short names, in one 46-byte record that is the same in memory
// and in compiled dictionary files. A negative code excludes its category.
#pragma once

#include "platform/base/Types.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace enja {

inline constexpr int kFeatureSetCodes = 10;
inline constexpr std::size_t kFeatureSetNameBytes = 12;

struct FeatureSet {
    BYTE flags = 0;  // bits 0-2: the slot flags; bits 3-7 are no part of the value
    BYTE unused = 0;
    std::array<SHORT, kFeatureSetCodes> codes{}; // ascending; a 0 ends a shorter list
    std::array<char, kFeatureSetNameBytes> firstName{};  // NUL-terminated when shorter than 12
    std::array<char, kFeatureSetNameBytes> secondName{};

    static constexpr BYTE kSlotFlags = 0x07;

    BYTE SlotFlags() const { return flags & kSlotFlags; }
    void SetSlotFlags(BYTE value) { flags = static_cast<BYTE>((flags & ~kSlotFlags) | (value & kSlotFlags)); }

    // The two emptiness tests of a slot: no slot flag is set; and, for a slot that holds
    // nothing at all (as Clear leaves it), no first code and no first name either.
    bool HasNoSlotFlags() const { return SlotFlags() == 0; }
    bool IsEmpty() const;

    // The codes up to the first 0.
    int CodeCount() const;
    // A name as stored: up to its NUL, or all 12 bytes when it has none.
    static std::string_view NameText(const std::array<char, kFeatureSetNameBytes>& name);
    static void SetName(std::array<char, kFeatureSetNameBytes>& name, std::string_view text);

    // Copies the slot flags, the codes up to and including the first 0 (at most ten), and
    // the names as bounded copies of 12 bytes, the second only when the first is not empty.
    void CopyFrom(const FeatureSet& other);
    // Clears the slot flags, the first code and the first name.
    void Clear();
};

static_assert(sizeof(FeatureSet) == 46, "a feature set is a 46-byte record");
static_assert(offsetof(FeatureSet, codes) == 2 && offsetof(FeatureSet, firstName) == 22 &&
                  offsetof(FeatureSet, secondName) == 34,
              "feature set fields sit at their file offsets");

// The three semantic slots "1", "2" and "3" of a translation.
using SemanticSlots = std::array<FeatureSet, 3>;

} // namespace enja
