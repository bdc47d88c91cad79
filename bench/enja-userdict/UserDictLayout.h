// Lays out an English-to-Japanese user dictionary of nouns block by block, as the file
// holds it, so that a benchmark can set up a large dictionary without a commit per entry.
#pragma once

#include "engine/enja/userdict/MultiStreamFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

inline void AppendStream(std::string& file, const std::string& bytes)
{
    const std::size_t payload = enja::MultiStreamFile::kPayloadSize;
    std::size_t blocks = std::max<std::size_t>(1, (bytes.size() + payload - 1) / payload);
    for (std::size_t i = 0; i < blocks; ++i) {
        bool last = i + 1 == blocks;
        std::uint32_t first = static_cast<std::uint32_t>(file.size() / 64);
        std::uint32_t value = last ? static_cast<std::uint32_t>(bytes.size() - i * payload) : first + 1;
        std::uint32_t word = value << 3 | (last ? 4u : 0u) | (i == 0 ? 0u : 1u);
        std::string block{static_cast<char>(word), static_cast<char>(word >> 8), static_cast<char>(word >> 16)};
        block += bytes.substr(i * payload, payload);
        block.resize(64, '\0');
        file += block;
    }
}

// The record of a noun translated as 本.
inline std::string NounRecord(const std::string& word)
{
    std::string record(46, '\0');
    record[44] = 3;
    record += word + std::string(8, '\0') + "\xE6\x9C\xAC" + std::string(4, '\0');
    return record;
}

// Writes a dictionary of one noun translated as 本 per word.
template <class Words>
void WriteNounDictionary(const std::filesystem::path& path, const Words& words)
{
    std::string file("\x07\x08\xAD\x2F", 4);
    file.resize(64, '\0');
    AppendStream(file, std::string("FileType=Quillmark User Dictionary\nFileVersion=5.2\n"
                                   "LanguagePair=English to Japanese") +
                           '\0');
    for (const std::string& word : words)
        AppendStream(file, NounRecord(word));
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(file.data(), static_cast<std::streamsize>(file.size()));
}

} // namespace bench
