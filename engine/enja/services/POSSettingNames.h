// The parts of speech a user may set on ranges of a sentence: their thirteen names in the
// order the engine offers them, and the conversion between a client's settings (start,
// length and name, in UTF-16 positions) and the setting records of the sentence's range
// list (a code whose low byte is the part of speech and whose bit 15 marks an untranslated
// range, and 16-bit start and end positions).
#pragma once

#include "engine/enja/core/sentence/RangeSettings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

struct ClientPOSSetting {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    std::u16string name;
    friend bool operator==(const ClientPOSSetting&, const ClientPOSSetting&) = default;
};

std::span<const std::u16string_view> SettablePOSNames();

// The record of a client's setting; none for a name that is not one of the thirteen (in
// exactly their letters), or a range that reaches beyond the sentence or past the records'
// 16-bit positions, which would otherwise be cut onto other words.
std::optional<RangeSetting> SettingRecordOf(const ClientPOSSetting& setting, std::size_t sentenceLength);

// The client's settings of a record: "Untranslated" when bit 15 is set, then the part of
// speech of its low byte when it is one of the table's.
std::vector<ClientPOSSetting> ClientSettingsOf(const RangeSetting& record);

} // namespace enja
