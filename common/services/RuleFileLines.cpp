/*
 * Reads the file in chunks, joins the bytes into UTF-16 units and hands over a line at each LF.
 * Units and lines may cross chunk borders, so a leftover byte and the unfinished line are kept
 * between reads.
 */
#include "common/services/RuleFileLines.h"

#include "common/services/FileStream.h"

#include <array>
#include <optional>
#include <string>

namespace client {

namespace {

constexpr std::size_t kChunkBytes = 1 << 16;

std::optional<FileStream> OpenForReading(const std::filesystem::path& path)
{
    try {
        return FileStream(path, "rb");
    } catch (const FileException&) {
        return std::nullopt;
    }
}

} // namespace

bool ForEachRuleFileLine(const std::filesystem::path& path, const std::function<bool(std::u16string_view)>& line)
{
    std::optional<FileStream> file = OpenForReading(path);
    if (!file)
        return false;
    // One byte more than a chunk, so that a full read still fits behind a carried byte.
    std::array<unsigned char, kChunkBytes + 1> bytes{};
    std::size_t carried = 0; // a byte of a unit split between two reads
    bool atStart = true;
    std::u16string current;
    for (;;) {
        const std::size_t read = file->Read(bytes.data() + carried, kChunkBytes);
        if (read == 0)
            break;
        std::size_t available = carried + read;
        std::size_t at = 0;
        // After a first read of a single byte the mark cannot be judged yet, so the test waits for
        // more.
        if (atStart && available >= 2) {
            if (bytes[0] == 0xFF && bytes[1] == 0xFE)
                at = 2;
            atStart = false;
        }
        for (; at + 1 < available; at += 2) {
            const auto unit = static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8));
            current.push_back(unit);
            if (unit != u'\n')
                continue;
            // Stopping early still counts as success. The view is valid only during the call, as
            // `current` is reused.
            if (!line(current))
                return true;
            current.clear();
        }
        carried = available - at;
        if (carried == 1)
            bytes[0] = bytes[at];
    }
    return true;
}

} // namespace client
