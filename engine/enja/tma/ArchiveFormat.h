// The bytes of a translation-memory archive: the 48-byte header, the 20-byte nodes of the
// node table, the entry records of the data blocks (current layout and the older one read
// only for conversion), the key bits of the forward and reverse indexes, and the judgement
// of a header as sound, damaged, old or unreadable. Every integer is big-endian.
#pragma once

#include "engine/enja/tma/TBEEntry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace enja {

inline constexpr std::uint32_t kHeaderSize = 48;
inline constexpr std::uint32_t kNodeSize = 20;
inline constexpr std::uint32_t kNodesPerGrowth = 2000;
// A node whose bit index is this has one usable link.
inline constexpr std::uint32_t kSingleLinkBit = 0xFFFF;
inline constexpr std::uint16_t kCurrentVersion = 4;
inline constexpr std::uint16_t kShiftJISCharacterSet = 2;
inline constexpr std::uint16_t kBlockFree = 0;
inline constexpr std::uint16_t kBlockInUse = 1;
// The fixed part of a record: size, state, two node links, a reserved word and four text
// offsets; the texts follow.
inline constexpr std::uint32_t kRecordTextStart = 24;
// A record with four empty texts, the smallest block that holds a record.
inline constexpr std::uint32_t kSmallestBlock = kRecordTextStart + 4;
inline constexpr std::uint32_t kLargestBlock = 0xFFFF;
inline constexpr std::uint32_t kOldRecordTextStart = 20;

// Ten one-byte regions far past any content, locked and never read or written.
inline constexpr std::uint64_t kLockRegionBase = 0xFFFFFFF6u;
inline constexpr int kLockRegionCount = 10;

struct ArchiveHeader {
    std::uint8_t signature[4] = {0x30, 0x2E, 0x34, 0x20};
    std::uint16_t version = kCurrentVersion;
    std::uint16_t characterSet = kShiftJISCharacterSet;
    std::uint16_t changing = 0;
    std::uint16_t reserved10 = 0;
    std::uint32_t nodeTableStart = kHeaderSize;
    std::uint32_t nodeTableEnd = 0;
    std::uint32_t forwardRoot = 0;
    std::uint32_t reverseRoot = 0;
    std::uint32_t reserved28 = 0;
    std::uint32_t freeNodes = 0;
    std::uint32_t freeBlocks = 0;
    std::uint32_t fileEnd = 0;
    std::uint32_t entryCount = 0;

    static ArchiveHeader Decode(const std::uint8_t* bytes);
    void Encode(std::uint8_t* bytes) const;
    // The number of whole nodes the node table holds.
    std::uint32_t NodeCapacity() const;
    bool IsNode(std::uint32_t offset) const;
    std::uint32_t Root(bool forward) const { return forward ? forwardRoot : reverseRoot; }
};

// Byte offsets of the header fields that are written one at a time.
enum class HeaderField : std::uint32_t {
    changing = 8,
    nodeTableEnd = 16,
    forwardRoot = 20,
    reverseRoot = 24,
    freeNodes = 32,
    freeBlocks = 36,
    fileEnd = 40,
    entryCount = 44,
};

struct ArchiveNode {
    std::uint32_t entry = 0;
    std::uint32_t parent = 0;
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    std::uint32_t bit = 0;

    static ArchiveNode Decode(const std::uint8_t* bytes);
    void Encode(std::uint8_t* bytes) const;
    std::uint32_t Link(bool right) const { return right ? this->right : left; }
    std::uint32_t& Link(bool right) { return right ? this->right : left; }
    // The one usable link of a single-link node: the left one unless it is 0.
    std::uint32_t SingleLink(bool leftFirst = true) const;
};

// The space a record of the entry needs: the fixed part and the four texts with their NULs.
std::size_t EntrySize(const TBEEntry& entry);
// The record of the entry in a block of the given size (at least EntrySize).
std::string EncodeEntry(const TBEEntry& entry, std::uint16_t blockSize);
// The entry of a block's bytes; nothing when the texts or their offsets break the rules.
std::optional<TBEEntry> DecodeEntry(std::string_view block);
// The entry of a block written in the older layout; nothing when its texts do not fit.
std::optional<TBEEntry> DecodeOldEntry(std::string_view block);

// Bit i of a key in the forward (first byte's top bit is 0) or the reverse (last byte's
// low bit is 0) order; bits past the key are 0.
int KeyBit(std::string_view key, std::uint32_t i, bool forward);
// The first bit in which two keys differ in that order; -1 when they are equal.
long FirstDifferingBit(std::string_view a, std::string_view b, bool forward);

struct ArchiveVerdict {
    bool acceptable = false;
    bool needsRepair = false;
    bool needsConversion = false;
    bool wrongCharacterSet = false;
};

// Judges a header against the file's length. The entry count is compared with what
// countForwardNodes gives (nothing for a forward index too damaged to count), which is
// asked only for a current-layout header found sound so far.
template <class CountForwardNodes>
ArchiveVerdict JudgeArchive(const ArchiveHeader& header, std::uint64_t fileLength, CountForwardNodes countForwardNodes);
ArchiveVerdict JudgeHeader(const ArchiveHeader& header, std::uint64_t fileLength);

template <class CountForwardNodes>
ArchiveVerdict JudgeArchive(const ArchiveHeader& header, std::uint64_t fileLength, CountForwardNodes countForwardNodes)
{
    ArchiveVerdict verdict = JudgeHeader(header, fileLength);
    if (verdict.acceptable && !verdict.needsConversion && !verdict.needsRepair &&
        countForwardNodes() != std::optional<std::uint32_t>(header.entryCount))
        verdict.needsRepair = true;
    return verdict;
}

} // namespace enja
