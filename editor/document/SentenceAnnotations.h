// The annotation records a sentence carries, as callers get and set them: part-of-speech
// settings and undefined words of the source, with offsets counted from the sentence's start.
// Dictionary sources are the engine client's DictSourceEntry records.
#pragma once

#include "common/services/DictSourceEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace editor {

struct POSSettingInfo {
    std::uint32_t Start = 0;
    std::uint32_t Length = 0;
    std::u16string POS;

    bool operator==(const POSSettingInfo&) const = default;
};

struct UndefWordInfo {
    std::uint32_t Start = 0;
    std::uint32_t Length = 0;

    bool operator==(const UndefWordInfo&) const = default;
};

// One sentence as importers and the document reader hand it to the database.
struct SentenceRecord {
    std::u16string source;
    std::u16string translation;
    std::vector<client::DictSourceEntry> dictSources;
    std::vector<POSSettingInfo> posSettings;
};

} // namespace editor
