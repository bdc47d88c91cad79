// Finds the parts of a compound file in its bytes, so tests can damage one part on
// purpose: directory entries by name, sector chains, and allocation table entries. Reads
// only the first 109 sectors of the allocation table, as small fixtures need.
#pragma once

#include "platform/base/Types.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CompoundFileLayout {
public:
    // Field offsets within a directory entry.
    static constexpr std::size_t kNameLength = 0x40;
    static constexpr std::size_t kType = 0x42;
    static constexpr std::size_t kLeft = 0x44;
    static constexpr std::size_t kRight = 0x48;
    static constexpr std::size_t kChild = 0x4C;
    static constexpr std::size_t kStart = 0x74;
    static constexpr std::size_t kSize = 0x78;

    explicit CompoundFileLayout(std::string bytes) : bytes_(std::move(bytes)) {}

    const std::string& Bytes() const { return bytes_; }
    DWORD U32(std::size_t offset) const;
    void SetU32(std::size_t offset, DWORD value);
    void SetU16(std::size_t offset, WORD value);

    // The index and the offset of the directory entry named `name`.
    DWORD Entry(std::u16string_view name) const;
    std::size_t EntryOffset(DWORD entry) const;
    std::size_t EntryOffset(std::u16string_view name) const { return EntryOffset(Entry(name)); }

    std::vector<DWORD> Chain(DWORD start) const;
    std::size_t FatEntryOffset(DWORD sector) const;
    std::size_t MiniFatEntryOffset(DWORD miniSector) const;

private:
    std::size_t SectorOffset(DWORD sector) const { return 512 + std::size_t{sector} * 512; }

    std::string bytes_;
};
