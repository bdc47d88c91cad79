/*
 * Turns the header, index nodes and entry records of an archive into bytes and back, and reads
 * single bits out of keys for the two tries built on those nodes. The functions keep no state:
 * they work on the buffer or view they are handed, and callers do the file access. DecodeEntry
 * accepts the layout that EncodeEntry writes, so the two must change together. JudgeHeader
 * compares a decoded header with the real file length and sorts the file into refused,
 * convertible, damaged or usable, relying on IsNode for offsets that must name nodes.
 */
#include "engine/enja/tma/ArchiveFormat.h"

#include "common/services/BigEndian.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace enja {

using client::ReadUInt16BE;
using client::ReadUInt32BE;
using client::WriteUInt16BE;
using client::WriteUInt32BE;

// The caller must supply kHeaderSize readable bytes. Values are taken as they stand, so offsets
// may point anywhere until JudgeHeader has looked at them.
ArchiveHeader ArchiveHeader::Decode(const std::uint8_t* bytes)
{
    ArchiveHeader header;
    std::memcpy(header.signature, bytes, sizeof header.signature);
    header.version = ReadUInt16BE(bytes + 4);
    header.characterSet = ReadUInt16BE(bytes + 6);
    header.changing = ReadUInt16BE(bytes + 8);
    header.reserved10 = ReadUInt16BE(bytes + 10);
    header.nodeTableStart = ReadUInt32BE(bytes + 12);
    header.nodeTableEnd = ReadUInt32BE(bytes + 16);
    header.forwardRoot = ReadUInt32BE(bytes + 20);
    header.reverseRoot = ReadUInt32BE(bytes + 24);
    header.reserved28 = ReadUInt32BE(bytes + 28);
    header.freeNodes = ReadUInt32BE(bytes + 32);
    header.freeBlocks = ReadUInt32BE(bytes + 36);
    header.fileEnd = ReadUInt32BE(bytes + 40);
    header.entryCount = ReadUInt32BE(bytes + 44);
    return header;
}

// The positions must agree with Decode and with the HeaderField values, because single fields are
// also written in place.
void ArchiveHeader::Encode(std::uint8_t* bytes) const
{
    std::memcpy(bytes, signature, sizeof signature);
    WriteUInt16BE(bytes + 4, version);
    WriteUInt16BE(bytes + 6, characterSet);
    WriteUInt16BE(bytes + 8, changing);
    WriteUInt16BE(bytes + 10, reserved10);
    WriteUInt32BE(bytes + 12, nodeTableStart);
    WriteUInt32BE(bytes + 16, nodeTableEnd);
    WriteUInt32BE(bytes + 20, forwardRoot);
    WriteUInt32BE(bytes + 24, reverseRoot);
    WriteUInt32BE(bytes + 28, reserved28);
    WriteUInt32BE(bytes + 32, freeNodes);
    WriteUInt32BE(bytes + 36, freeBlocks);
    WriteUInt32BE(bytes + 40, fileEnd);
    WriteUInt32BE(bytes + 44, entryCount);
}

std::uint32_t ArchiveHeader::NodeCapacity() const
{
    // A new header starts its table at 48 and ends it at 0; the comparison keeps that from
    // wrapping to a huge count. A table from 48 to 40048 holds 40000 / 20 = 2000 nodes.
    return nodeTableEnd > nodeTableStart ? (nodeTableEnd - nodeTableStart) / kNodeSize : 0;
}

bool ArchiveHeader::IsNode(std::uint32_t offset) const
{
    // The sum is made in 64 bits because an offset close to 2^32 would wrap and look small. The
    // test against kHeaderSize matters when nodeTableStart is 0, which JudgeHeader lets through.
    // With a table from 48 to 40048, 68 is a node, 70 is not, and 40028 is the last one.
    return offset >= nodeTableStart && offset >= kHeaderSize &&
           std::uint64_t{offset} + kNodeSize <= nodeTableEnd && (offset - nodeTableStart) % kNodeSize == 0;
}

ArchiveNode ArchiveNode::Decode(const std::uint8_t* bytes)
{
    return {ReadUInt32BE(bytes), ReadUInt32BE(bytes + 4), ReadUInt32BE(bytes + 8), ReadUInt32BE(bytes + 12),
            ReadUInt32BE(bytes + 16)};
}

void ArchiveNode::Encode(std::uint8_t* bytes) const
{
    WriteUInt32BE(bytes, entry);
    WriteUInt32BE(bytes + 4, parent);
    WriteUInt32BE(bytes + 8, left);
    WriteUInt32BE(bytes + 12, right);
    WriteUInt32BE(bytes + 16, bit);
}

std::uint32_t ArchiveNode::SingleLink(bool leftFirst) const
{
    // leftFirst only settles which link is tried first; the result is 0 when both are 0.
    const std::uint32_t first = leftFirst ? left : right;
    return first != 0 ? first : (leftFirst ? right : left);
}

std::size_t EntrySize(const TBEEntry& entry)
{
    // kSmallestBlock already counts the four NULs. A 5-byte source with one 7-byte target needs 28
    // + 5 + 7 = 40 bytes.
    std::size_t size = kSmallestBlock + entry.source.size();
    for (const std::string& target : entry.targets)
        size += target.size();
    return size;
}

std::string EncodeEntry(const TBEEntry& entry, std::uint16_t blockSize)
{
    // The zero fill supplies each text's NUL, the reserved word at 12 and the unused tail of a
    // block larger than the entry.
    std::string record(blockSize, '\0');
    auto* bytes = reinterpret_cast<std::uint8_t*>(record.data());
    WriteUInt16BE(bytes, blockSize);
    WriteUInt16BE(bytes + 2, kBlockInUse);
    WriteUInt32BE(bytes + 4, entry.forwardNode);
    WriteUInt32BE(bytes + 8, entry.reverseNode);
    std::size_t offset = kRecordTextStart;
    const std::string* texts[] = {&entry.source, &entry.targets[0], &entry.targets[1], &entry.targets[2]};
    for (int i = 0; i < 4; ++i) {
        // Offsets count from the start of the block. Texts of 5, 7, 0 and 0 bytes get 24, 30, 38
        // and 39, and the record ends at 40.
        WriteUInt16BE(bytes + 16 + 2 * i, static_cast<std::uint16_t>(offset));
        std::memcpy(bytes + offset, texts[i]->data(), texts[i]->size());
        offset += texts[i]->size() + 1;
    }
    return record;
}

namespace {

// The NUL-terminated text at an offset of the block; nothing when it does not end inside.
std::optional<std::string> TextAt(std::string_view block, std::size_t offset)
{
    if (offset >= block.size())
        return std::nullopt;
    const std::size_t end = block.find('\0', offset);
    if (end == std::string_view::npos)
        return std::nullopt;
    return std::string(block.substr(offset, end - offset));
}

bool HasSourceAndTarget(const TBEEntry& entry)
{
    return !entry.source.empty() &&
           std::any_of(entry.targets.begin(), entry.targets.end(), [](const std::string& t) { return !t.empty(); });
}

} // namespace

std::optional<TBEEntry> DecodeEntry(std::string_view block)
{
    if (block.size() < kRecordTextStart)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(block.data());
    TBEEntry entry;
    entry.forwardNode = ReadUInt32BE(bytes + 4);
    entry.reverseNode = ReadUInt32BE(bytes + 8);
    std::string* texts[] = {&entry.source, &entry.targets[0], &entry.targets[1], &entry.targets[2]};
    std::size_t offset = kRecordTextStart;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            // Each offset must lie one text and its NUL past the previous one: after a 5-byte
            // source the step has to be 6. Signed arithmetic makes offsets that run backwards fail
            // as a negative step. Only the differences are checked; the texts are read from
            // kRecordTextStart on.
            const int step = ReadUInt16BE(bytes + 16 + 2 * i) - ReadUInt16BE(bytes + 14 + 2 * i);
            if (step != static_cast<int>(texts[i - 1]->size()) + 1)
                return std::nullopt;
        }
        std::optional<std::string> text = TextAt(block, offset);
        if (!text)
            return std::nullopt;
        *texts[i] = std::move(*text);
        offset += texts[i]->size() + 1;
    }
    if (!HasSourceAndTarget(entry))
        return std::nullopt;
    return entry;
}

// Only the distance of each offset from the first one counts: stored offsets 100 and 106 mean
// texts at 20 and 26. Unlike DecodeEntry, this accepts gaps between texts. The node links keep
// their defaults.
std::optional<TBEEntry> DecodeOldEntry(std::string_view block)
{
    if (block.size() < kOldRecordTextStart)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(block.data());
    const int first = ReadUInt16BE(bytes + 12);
    TBEEntry entry;
    std::string* texts[] = {&entry.source, &entry.targets[0], &entry.targets[1], &entry.targets[2]};
    for (int i = 0; i < 4; ++i) {
        const int relative = ReadUInt16BE(bytes + 12 + 2 * i) - first;
        // Cast to size_t, a small negative distance would wrap round to a place inside the fixed
        // part of the record.
        if (relative < 0)
            return std::nullopt;
        std::optional<std::string> text = TextAt(block, kOldRecordTextStart + static_cast<std::size_t>(relative));
        if (!text)
            return std::nullopt;
        *texts[i] = std::move(*text);
    }
    if (!HasSourceAndTarget(entry))
        return std::nullopt;
    return entry;
}

namespace {

std::uint8_t KeyByte(std::string_view key, std::size_t j, bool forward)
{
    // Reading zeros past the end lets keys of different lengths be compared and walked without a
    // length check.
    if (j >= key.size())
        return 0;
    return static_cast<std::uint8_t>(forward ? key[j] : key[key.size() - 1 - j]);
}

} // namespace

int KeyBit(std::string_view key, std::uint32_t i, bool forward)
{
    // Bit 9 lies in the second byte from the chosen end: forward it is that byte's second-highest
    // bit, in reverse its second-lowest.
    const std::uint8_t byte = KeyByte(key, i / 8, forward);
    return forward ? (byte >> (7 - i % 8)) & 1 : (byte >> (i % 8)) & 1;
}

long FirstDifferingBit(std::string_view a, std::string_view b, bool forward)
{
    const std::size_t length = std::max(a.size(), b.size());
    for (std::size_t j = 0; j < length; ++j) {
        const auto differing = static_cast<std::uint8_t>(KeyByte(a, j, forward) ^ KeyByte(b, j, forward));
        // Zeros are counted from the end at which KeyBit starts numbering, so the result can serve
        // as a node's bit. For "A" and "AB" forward, byte 1 differs by 0x42 with one leading zero,
        // giving 9; in reverse 'A' and 'B' differ by 0x03, giving 0.
        if (differing != 0)
            return static_cast<long>(j * 8) + (forward ? std::countl_zero(differing) : std::countr_zero(differing));
    }
    return -1;
}

ArchiveVerdict JudgeHeader(const ArchiveHeader& header, std::uint64_t fileLength)
{
    ArchiveVerdict verdict;
    if (header.version > kCurrentVersion)
        return verdict;
    // An older file gets no structural checks here; ConvertInto tests its blocks as it walks them.
    if (header.version < kCurrentVersion) {
        verdict.acceptable = true;
        verdict.needsConversion = true;
    } else {
        const bool startSound =
            header.nodeTableStart == 0 || (header.nodeTableStart >= kHeaderSize && header.nodeTableStart <= fileLength);
        const bool endSound = header.nodeTableEnd == 0 ||
                              (header.nodeTableEnd > header.nodeTableStart && header.nodeTableEnd <= fileLength);
        // A file left in the middle of a change may have been stopped between appending a
        // block and recording the new end: it is opened for repair rather than refused.
        const bool endRecorded = header.fileEnd == fileLength || header.changing != 0;
        if (fileLength <= kHeaderSize || !endRecorded || !startSound || !endSound)
            return verdict;
        verdict.acceptable = true;
        verdict.needsRepair = header.fileEnd != fileLength;
        const auto outsideNodes = [&](std::uint32_t offset) { return offset != 0 && !header.IsNode(offset); };
        // These faults lie in what a repair makes anew, so they ask for one instead of refusing
        // the file. A free-block head must lie between the end of the node table and the end of
        // the file.
        verdict.needsRepair =
            verdict.needsRepair || header.reserved28 != 0 || outsideNodes(header.forwardRoot) || outsideNodes(header.freeNodes) ||
            (header.freeBlocks != 0 && (header.freeBlocks < header.nodeTableEnd || header.freeBlocks > fileLength)) ||
            (header.forwardRoot != 0 && !header.IsNode(header.reverseRoot));
    }
    verdict.wrongCharacterSet = header.characterSet != kShiftJISCharacterSet;
    return verdict;
}

} // namespace enja
