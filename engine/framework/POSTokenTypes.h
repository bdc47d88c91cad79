// The parts of speech a client may force on a stretch of its text: their names, the token
// types that open and close such a stretch in the token stream, and the 16-bit codes under
// which the engine's part-of-speech adjustment handles them.
#pragma once

#include "common/services/TextOffsetAdjuster.h"
#include "engine/framework/TokenCode.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace framework {

struct POSTokenTypes {
    std::u16string_view name;
    std::uint32_t openingType;
    std::uint32_t closingType;
    std::uint16_t code;
};

// The code of "Untranslated", a flag that other codes may carry too.
inline constexpr std::uint16_t kUntranslatedPOSCode = 0x8000;

// The row of a name (compared exactly); a name not in the table gives the row of "Group".
const POSTokenTypes& POSTokenTypesOfName(std::u16string_view name);

// The row whose opening or closing token type this is; null for any other type.
const POSTokenTypes* POSTokenTypesOfType(std::uint32_t type);

// The marker types: odd ones open a stretch, even ones close it.
constexpr bool IsPOSOpeningType(std::uint32_t type) { return IsPOSTokenType(type) && type % 2 == 1; }
constexpr bool IsPOSClosingType(std::uint32_t type) { return IsPOSTokenType(type) && type % 2 == 0; }

// One setting as the part-of-speech adjustment handles it.
struct POSSettingCode {
    std::uint16_t code;
    std::uint16_t start;
    std::uint16_t end;
    friend bool operator==(const POSSettingCode&, const POSSettingCode&) = default;
};

// One record per setting whose name is in the table; a setting whose start or end does
// not fit 16 bits is left out rather than cut.
std::vector<POSSettingCode> POSSettingsToCodes(const std::vector<client::POSSettingEntry>& settings);
// The reverse: "Untranslated" first for a code with the 0x8000 bit, then the setting of
// the code's low byte when the table has it. A record ending before it starts gives none.
std::vector<client::POSSettingEntry> POSSettingsFromCodes(const std::vector<POSSettingCode>& codes);

} // namespace framework
