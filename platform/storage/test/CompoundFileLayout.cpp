/*
 * Reads and patches little-endian numbers in a fixture held as a string, and follows its sector
 * chains to directory and table entries. The offsets are worked out anew from the current bytes at
 * each call, so a test that damages a chain should look up what it needs beforehand.
 */
#include "platform/storage/test/CompoundFileLayout.h"

#include <stdexcept>

DWORD CompoundFileLayout::U32(std::size_t offset) const
{
    // Starts at the highest byte: 01 02 03 04 gives 0x04030201. The cast to BYTE keeps a negative
    // char from spreading its sign bits.
    DWORD value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<BYTE>(bytes_.at(offset + static_cast<std::size_t>(i)));
    return value;
}

void CompoundFileLayout::SetU32(std::size_t offset, DWORD value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes_.at(offset + i) = static_cast<char>(value >> (8 * i));
}

void CompoundFileLayout::SetU16(std::size_t offset, WORD value)
{
    bytes_.at(offset) = static_cast<char>(value);
    bytes_.at(offset + 1) = static_cast<char>(value >> 8);
}

std::vector<DWORD> CompoundFileLayout::Chain(DWORD start) const
{
    std::vector<DWORD> chain;
    // Numbers from 0xFFFFFFFA up, the end-of-chain mark among them, end the walk.
    for (DWORD sector = start; sector < 0xFFFFFFFA; sector = U32(FatEntryOffset(sector))) {
        chain.push_back(sector);
        // A chain longer than the file's count of 512-byte blocks must repeat a sector.
        if (chain.size() > bytes_.size() / 512)
            throw std::runtime_error("the fixture's chain loops");
    }
    return chain;
}

std::size_t CompoundFileLayout::FatEntryOffset(DWORD sector) const
{
    // The header lists the table's sectors from 0x4C on, each with 128 entries. Sector 300 is
    // entry 44 of the third one, listed at 0x54.
    const DWORD fatSector = U32(0x4C + 4 * (sector / 128));
    return SectorOffset(fatSector) + 4 * (sector % 128);
}

std::size_t CompoundFileLayout::MiniFatEntryOffset(DWORD miniSector) const
{
    const std::vector<DWORD> chain = Chain(U32(0x3C));
    return SectorOffset(chain.at(miniSector / 128)) + 4 * (miniSector % 128);
}

std::size_t CompoundFileLayout::EntryOffset(DWORD entry) const
{
    // A directory sector holds four entries of 128 bytes, so entry 6 lies 256 bytes into the
    // chain's second sector.
    const std::vector<DWORD> directory = Chain(U32(0x30));
    return SectorOffset(directory.at(entry / 4)) + 128 * (entry % 4);
}

DWORD CompoundFileLayout::Entry(std::u16string_view name) const
{
    const std::size_t entries = Chain(U32(0x30)).size() * 4;
    for (DWORD entry = 0; entry < entries; ++entry) {
        const std::size_t offset = EntryOffset(entry);
        // The stored length counts bytes with the terminator: "Leaf" has 10, so 5 units, of which
        // the loop takes 4.
        const std::size_t length = static_cast<BYTE>(bytes_[offset + kNameLength]) / 2u;
        std::u16string entryName;
        for (std::size_t i = 0; i + 1 < length; ++i)
            entryName.push_back(static_cast<char16_t>(static_cast<BYTE>(bytes_[offset + 2 * i]) |
                                                      static_cast<BYTE>(bytes_[offset + 2 * i + 1]) << 8));
        if (entryName == name)
            return entry;
    }
    throw std::runtime_error("no such entry in the fixture");
}
