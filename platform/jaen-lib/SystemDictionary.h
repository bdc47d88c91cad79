// The library's system dictionary: the file compiled from EDICT at build time, mapped into
// memory and searched by headword or reading.
#pragma once

#include "platform/base/MappedFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace jaenlib {

// The texts of an entry are views into the mapped file: they stay valid while the
// dictionary lives, and a look-up copies no text. An entry keeps its senses and a sense
// its lists as the file writes them; AnySense and AnyPart read them one at a time.
struct SystemSense {
    std::string_view partsOfSpeech; // EDICT codes between commas: n, v5k, adj-i, ...
    std::string_view glosses;       // between semicolons
};

// Whether `test` holds for a part of `list` (the texts between `separator`s), reading the
// parts in order and stopping at the first for which it holds.
template <class Test>
bool AnyPart(std::string_view list, char separator, Test test)
{
    for (std::size_t start = 0;;) {
        std::size_t end = list.find(separator, start);
        if (test(list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)))
            return true;
        if (end == std::string_view::npos)
            return false;
        start = end + 1;
    }
}

struct SystemEntry {
    std::string_view other; // the reading, or for a reading-keyed entry its headword
    bool common = false;
    bool usuallyKana = false;
    bool byReading = false;
    std::string_view senses; // between "|", each "parts of speech=glosses"
};

// Whether `test` holds for a sense of the entry, reading the senses in order and stopping
// at the first for which it holds.
template <class Test>
bool AnySense(const SystemEntry& entry, Test test)
{
    return AnyPart(entry.senses, '|', [&](std::string_view sense) {
        std::size_t equals = sense.find('=');
        return equals != std::string_view::npos && test(SystemSense{sense.substr(0, equals), sense.substr(equals + 1)});
    });
}

class SystemDictionary {
public:
    // Throws LibraryError(kDataMissing) when the file is missing or not one.
    explicit SystemDictionary(const std::filesystem::path& file);

    // The entries of a key, common words first, headword-keyed before reading-keyed.
    std::vector<SystemEntry> Find(std::string_view key) const;
    // Whether any entry has the key; reads no entry.
    bool Contains(std::string_view key) const;

private:
    std::string_view Key(std::size_t line) const;
    // Whether a line's key sorts below `key`, read no further than they differ.
    bool KeyBelow(std::size_t line, std::string_view key) const;
    // The first line whose key is not below `key`.
    std::size_t FirstLineFrom(std::string_view key) const;

    base::MappedFile file_;
    std::vector<std::uint32_t> lineStarts_;
    // The first bytes of each line's key (KeyPrefix), searched before the file itself, so
    // that a look-up reads few lines of it; and every 32nd of them, searched first, few
    // enough to stay in the processor's cache from one look-up to the next.
    std::vector<std::uint64_t> keyPrefixes_;
    std::vector<std::uint64_t> sampledPrefixes_;
};

} // namespace jaenlib
