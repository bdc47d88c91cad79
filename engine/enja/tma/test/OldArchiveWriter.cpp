/*
 * Lays out an archive image in memory: a zeroed header, one record per entry in the given order,
 * then a free block, with the deleted records linked into a list that starts in the header.
 */
#include "engine/enja/tma/test/OldArchiveWriter.h"

#include "engine/enja/tma/test/ArchiveTestSupport.h"

namespace enja::test {

std::string OldArchiveBytes(const std::vector<OldEntry>& entries)
{
    std::string bytes(48, '\0');
    PutU16(bytes, 4, 3);
    PutU16(bytes, 6, 2);
    PutU32(bytes, 16, 48);
    std::uint32_t deletedTail = 32;
    for (const OldEntry& entry : entries) {
        std::string record(20, '\0');
        // The offsets count from an arbitrary origin; only their differences matter.
        std::uint16_t offset = 100;
        for (int i = 0; i < 4; ++i) {
            const std::string& text = i == 0 ? entry.source : entry.targets[i - 1];
            // A source of "ab" gives the offsets 100 and 103, since the closing zero byte counts
            // too.
            PutU16(record, 12 + 2 * i, offset);
            record += text + '\0';
            offset = static_cast<std::uint16_t>(offset + text.size() + 1);
        }
        record += '\0';
        PutU16(record, 0, static_cast<std::uint16_t>(record.size()));
        PutU16(record, 2, 1);
        const auto at = static_cast<std::uint32_t>(bytes.size());
        if (entry.deleted) {
            // The link goes to byte 32 of the header for the first deleted record and to byte 4 of
            // the previous deleted record after that; the last one keeps its zero.
            PutU32(bytes, deletedTail, at);
            deletedTail = at + 4;
        }
        bytes += record;
    }
    // A free block between the records is passed over.
    std::string free(12, '\0');
    PutU16(free, 0, 12);
    bytes += free;
    return bytes;
}

} // namespace enja::test
