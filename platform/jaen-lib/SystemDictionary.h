// The library's system dictionary: the file compiled from EDICT at build time, mapped into
// memory and searched by headword or reading.
#pragma once

#include "platform/base/MappedFile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace jaenlib {

struct SystemSense {
    std::vector<std::string> partsOfSpeech; // EDICT codes: n, v5k, adj-i, ...
    std::vector<std::string> glosses;
};

struct SystemEntry {
    std::string other;      // the reading, or for a reading-keyed entry its headword
    bool common = false;
    bool usuallyKana = false;
    bool byReading = false;
    std::vector<SystemSense> senses;
};

class SystemDictionary {
public:
    // Throws LibraryError(kDataMissing) when the file is missing or not one.
    explicit SystemDictionary(const std::filesystem::path& file);

    // The entries of a key, common words first, headword-keyed before reading-keyed.
    std::vector<SystemEntry> Find(std::string_view key) const;

private:
    std::string_view Key(std::size_t line) const;

    base::MappedFile file_;
    std::vector<std::uint32_t> lineStarts_;
};

} // namespace jaenlib
