/*
 * Stores the archive on disk: it opens and judges the file, brackets changes, and hands out index
 * nodes and data blocks. header_ mirrors the header in the file and SetField updates both, so the
 * allocators can work from memory. Changes run inside InChange, whose outermost level sets the
 * change flag before the first write and clears it after the data is committed; a failure leaves
 * the flag for a later open. Nodes come from a spare list in the table, blocks from a size-ordered
 * free list or the end of the file. When nodes run out, the table grows over the blocks behind it.
 */
#include "engine/enja/tma/TBE_File.h"

#include "common/services/BigEndian.h"
#include "engine/enja/tma/ArchiveText.h"
#include "engine/enja/tma/TBE_FileOperation.h"
#include "engine/framework/ArchiveFiles.h"

#include <algorithm>
#include <cstring>

namespace enja {

namespace {

// Within a block the 16-bit size is at byte 0, the 16-bit state at 2 and, when the block is free,
// the 32-bit link at 4.
constexpr std::uint32_t kLinkAt = 4;
constexpr std::uint32_t kStateAt = 2;
// A free block holds its size, its state and the link to the next free block.
constexpr std::uint32_t kSmallestFreeBlock = 8;

using BadFile = TBE_File::TBEBadFileErrorException;

} // namespace

// Both helpers are kept as plain pointers and not owned, so they must outlive the archive.
TBE_File::TBE_File(TBE_BusyIndicator* busy, framework::TBEFile_Helper* helper)
    : busy_(busy != nullptr ? busy : &TheMortarTBE_BusyIndicator()),
      fileHelper_(helper != nullptr ? helper : &framework::TheMortarTBEFile_Helper())
{
}

// An unfinished change is not ended here, so its flag stays set in the file.
TBE_File::~TBE_File() { CloseQuietly(); }

void TBE_File::Open(const std::filesystem::path& path, bool writable, int option)
{
    CloseQuietly();
    writable_ = writable;
    stream_ = std::make_unique<client::FileStream>(writable ? framework::OpenFileForUpdate(path)
                                                            : framework::OpenFileForReading(path));
    name_ = path;
    SetLockHandle(stream_.get());
    // Close leaves the depth as it was, and after a failed change it is 1. Without this reset the
    // first BeginChange would take itself for a nested one and leave the flag unset.
    changeDepth_ = 0;
    try {
        // This has to come before the soundness check, since an empty file has no header to judge.
        if (stream_->Size() == 0 || (writable && CreationUnfinished()))
            CreateArchiveStructure();
        const ArchiveVerdict verdict = CheckSoundness();
        if (!verdict.acceptable)
            throw TBEBadFileErrorException();
        if (verdict.wrongCharacterSet)
            throw TBEWrongCharacterSetErrorException();
        // A change flag still set means an earlier change began but did not get through EndChange,
        // so the indexes and blocks may disagree even when the verdict asks for nothing.
        if (verdict.needsRepair || verdict.needsConversion || header_.changing != 0)
            fileHelper_->NoteRepair(*this, path, option);
    } catch (const TBEFileAlreadyExistErrorException&) {
        // Unlike the other exceptions, this one leaves the archive open.
        throw;
    } catch (...) {
        CloseQuietly();
        throw;
    }
}

void TBE_File::Close()
{
    if (stream_ != nullptr) {
        // The lock code was given a plain pointer to the stream, so it must let go before the
        // stream is destroyed.
        SetLockHandle(nullptr);
        stream_.reset();
    }
    name_.clear();
}

void TBE_File::CloseQuietly() noexcept
{
    try {
        Close();
    } catch (...) {
        // Closing gives back the file's locks and descriptor whatever the stream reports.
    }
}

void TBE_File::Flush()
{
    RequireOpen();
    stream_->Commit();
}

std::uint64_t TBE_File::FileLength()
{
    RequireOpen();
    return stream_->Size();
}

void TBE_File::RequireOpen() const
{
    if (stream_ == nullptr)
        throw TBEFileNotOpenErrorException();
}

void TBE_File::Seek(std::uint64_t offset)
{
    RequireOpen();
    stream_->Seek(static_cast<std::int64_t>(offset));
}

void TBE_File::Read(void* buffer, std::size_t size)
{
    RequireOpen();
    // A short read counts as a file error, so callers get all the bytes they asked for or an
    // exception.
    if (stream_->Read(buffer, size) != size)
        client::RaiseFileError(name_, 0);
}

void TBE_File::Write(const void* data, std::size_t size)
{
    RequireOpen();
    stream_->Write(data, size);
}

void TBE_File::ReadAt(std::uint64_t offset, void* buffer, std::size_t size)
{
    Seek(offset);
    Read(buffer, size);
}

void TBE_File::WriteAt(std::uint64_t offset, const void* data, std::size_t size)
{
    Seek(offset);
    Write(data, size);
}

void TBE_File::BeginChange()
{
    RequireOpen();
    // Changes nest, and only the outermost call goes on to write the flag. The flag is committed
    // before any data is written, so a stop halfway through leaves a visible mark.
    if (changeDepth_++ != 0)
        return;
    std::uint8_t one[2];
    client::WriteUInt16BE(one, 1);
    WriteAt(static_cast<std::uint32_t>(HeaderField::changing), one, sizeof one);
    header_.changing = 1;
    stream_->Commit();
}

void TBE_File::EndChange()
{
    // With depth 2 this drops to 1 and returns; with depth 1 it drops to 0 and finishes the
    // change. A call without an open change does nothing.
    if (changeDepth_ == 0 || --changeDepth_ != 0)
        return;
    try {
        // The data is committed while the flag is still set. If both went out in one commit, the
        // cleared flag could reach the disk before the data it vouches for.
        stream_->Commit();
        std::uint8_t zero[2] = {0, 0};
        WriteAt(static_cast<std::uint32_t>(HeaderField::changing), zero, sizeof zero);
        header_.changing = 0;
        stream_->Commit();
    } catch (...) {
        MarkChangeFailed();
        throw;
    }
}

void TBE_File::MarkChangeFailed()
{
    // The depth stays at 1 so that, during a repair, later changes nest inside the failed one: a
    // matched begin and end go from 1 to 2 and back, and the flag is not cleared. A second call,
    // as when nested brackets unwind, finds the stream closed and returns.
    changeDepth_ = 1;
    if (stream_ == nullptr)
        return;
    try {
        std::uint8_t one[2];
        client::WriteUInt16BE(one, 1);
        WriteAt(static_cast<std::uint32_t>(HeaderField::changing), one, sizeof one);
    } catch (...) {
        // The flag is what a later open finds; when even it cannot be written, the file
        // keeps whatever state the failed write left, and the next open judges that.
    }
    // Outside a repair the file is closed, so further use raises the not-open exception instead of
    // building on a half-made change.
    if (!repairing_)
        CloseQuietly();
}

ArchiveHeader TBE_File::ReadHeader()
{
    RequireOpen();
    std::uint8_t bytes[kHeaderSize] = {};
    const std::uint64_t length = FileLength();
    // A file shorter than the header is read as far as it goes and the remaining bytes decode as
    // zero; asking for the full size would raise a file error.
    ReadAt(0, bytes, static_cast<std::size_t>(std::min<std::uint64_t>(length, kHeaderSize)));
    return ArchiveHeader::Decode(bytes);
}

void TBE_File::LoadHeader() { header_ = ReadHeader(); }

void TBE_File::AfterSharedAcquired()
{
    if (stream_ != nullptr)
        LoadHeader();
}

void TBE_File::WriteHeader()
{
    std::uint8_t bytes[kHeaderSize];
    header_.Encode(bytes);
    WriteAt(0, bytes, sizeof bytes);
}

// The enumerator's value is the field's byte offset in the header, so it serves directly as the
// write position.
void TBE_File::SetField(HeaderField field, std::uint32_t value)
{
    switch (field) {
    case HeaderField::changing: header_.changing = static_cast<std::uint16_t>(value); break;
    case HeaderField::nodeTableEnd: header_.nodeTableEnd = value; break;
    case HeaderField::forwardRoot: header_.forwardRoot = value; break;
    case HeaderField::reverseRoot: header_.reverseRoot = value; break;
    case HeaderField::freeNodes: header_.freeNodes = value; break;
    case HeaderField::freeBlocks: header_.freeBlocks = value; break;
    case HeaderField::fileEnd: header_.fileEnd = value; break;
    case HeaderField::entryCount: header_.entryCount = value; break;
    }
    std::uint8_t bytes[4];
    client::WriteUInt32BE(bytes, value);
    WriteAt(static_cast<std::uint32_t>(field), bytes, sizeof bytes);
}

bool TBE_File::CreationUnfinished()
{
    // Laying out a new archive writes the header with the change flag set and no node
    // table, then the spare nodes, and records the node table last; a file stopped on the
    // way holds nothing yet and is laid out again.
    const std::uint64_t length = FileLength();
    if (length < kHeaderSize || length > kHeaderSize + kNodesPerGrowth * kNodeSize)
        return false;
    // freeNodes is left out of the test because the layout sets it before the table end, so a
    // half-made file may already have it.
    const ArchiveHeader header = ReadHeader();
    return header.version == kCurrentVersion && header.changing != 0 && header.nodeTableEnd == 0 &&
           header.forwardRoot == 0 && header.reverseRoot == 0 && header.entryCount == 0 && header.freeBlocks == 0;
}

ArchiveVerdict TBE_File::CheckSoundness()
{
    RequireOpen();
    const std::uint64_t length = FileLength();
    if (length < 8)
        return {};
    LoadHeader();
    // The count is passed as a function, so the walk over the nodes runs only if the judgement
    // calls for it. It relies on the header loaded just above.
    return JudgeArchive(header_, length, [this] { return CountForwardNodes(); });
}

// Walks the forward index from its root and returns the number of nodes reached, or nothing when
// the root is not a node or a node is reached twice. The second case covers loops and shared
// branches.
std::optional<std::uint32_t> TBE_File::CountForwardNodes()
{
    if (header_.forwardRoot == 0)
        return 0;
    // The whole node table is read at once: the count visits every node.
    const std::uint32_t capacity = header_.NodeCapacity();
    std::vector<std::uint8_t> table(std::size_t{capacity} * kNodeSize);
    ReadAt(header_.nodeTableStart, table.data(), table.size());
    const auto nodeAt = [&](std::uint32_t offset) {
        return ArchiveNode::Decode(table.data() + (offset - header_.nodeTableStart));
    };
    std::vector<bool> seen(capacity, false);
    std::vector<std::uint32_t> pending{header_.forwardRoot};
    std::uint32_t count = 0;
    while (!pending.empty()) {
        const std::uint32_t offset = pending.back();
        pending.pop_back();
        if (!header_.IsNode(offset))
            return std::nullopt;
        const std::size_t index = (offset - header_.nodeTableStart) / kNodeSize;
        if (seen[index])
            return std::nullopt;
        seen[index] = true;
        ++count;
        const ArchiveNode node = nodeAt(offset);
        // A link leads down only when its node tests a later bit; other links point back up and
        // end the branch. From a node with bit 5, a link to bit 9 is followed and one to bit 2 is
        // not. IsNode comes before the decoding, which would otherwise read outside the table.
        for (std::uint32_t link : {node.left, node.right})
            if (link != 0 && link != offset && header_.IsNode(link) && nodeAt(link).bit > node.bit)
                pending.push_back(link);
    }
    return count;
}

ArchiveNode TBE_File::ReadNode(std::uint32_t offset)
{
    if (!header_.IsNode(offset))
        throw BadFile();
    std::uint8_t bytes[kNodeSize];
    ReadAt(offset, bytes, sizeof bytes);
    return ArchiveNode::Decode(bytes);
}

void TBE_File::WriteNode(std::uint32_t offset, const ArchiveNode& node)
{
    if (!header_.IsNode(offset))
        throw BadFile();
    std::uint8_t bytes[kNodeSize];
    node.Encode(bytes);
    WriteAt(offset, bytes, sizeof bytes);
}

// Does not check the offset itself; the free-list walks pass it through BlockSizeAt first. The sum
// is made in 64 bits so that a large offset cannot wrap round to the start of the file.
std::uint32_t TBE_File::ReadLink(std::uint32_t offset, std::uint32_t at)
{
    std::uint8_t bytes[4];
    ReadAt(std::uint64_t{offset} + at, bytes, sizeof bytes);
    return client::ReadUInt32BE(bytes);
}

void TBE_File::WriteLink(std::uint32_t offset, std::uint32_t at, std::uint32_t value)
{
    std::uint8_t bytes[4];
    client::WriteUInt32BE(bytes, value);
    WriteAt(std::uint64_t{offset} + at, bytes, sizeof bytes);
}

std::uint16_t TBE_File::BlockSizeAt(std::uint32_t block)
{
    // The block must lie behind the header and the node table, with its size and state before the
    // recorded file end. The size that is returned is not judged, so callers test it for zero, too
    // small or running past the end.
    if (block < header_.nodeTableEnd || block < kHeaderSize || std::uint64_t{block} + 4 > header_.fileEnd)
        throw BadFile();
    std::uint8_t bytes[2];
    ReadAt(block, bytes, sizeof bytes);
    return client::ReadUInt16BE(bytes);
}

// The most blocks the data area can hold, plus one. With 80 bytes between table end and file end
// it gives 80 / 8 + 1 = 11, so a free list that takes more steps must contain a loop.
std::uint32_t TBE_File::BlockBound() const
{
    return header_.fileEnd > header_.nodeTableEnd ? (header_.fileEnd - header_.nodeTableEnd) / kSmallestFreeBlock + 1
                                                  : 1;
}

std::uint32_t TBE_File::NodeBound() const { return header_.NodeCapacity() + 1; }

void TBE_File::WriteSpareNodes(std::uint32_t first, std::uint32_t count)
{
    std::vector<std::uint8_t> bytes(std::size_t{count} * kNodeSize, 0);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Spare nodes are chained through the field that holds the parent in a used node, and 0
        // ends the chain. Three nodes from offset F link to F + size, F + 2 * size and 0.
        const std::uint32_t next = i + 1 < count ? first + (i + 1) * kNodeSize : 0;
        client::WriteUInt32BE(bytes.data() + std::size_t{i} * kNodeSize + 4, next);
    }
    WriteAt(first, bytes.data(), bytes.size());
}

void TBE_File::CreateArchiveStructure()
{
    header_ = ArchiveHeader{};
    header_.changing = 1;
    header_.fileEnd = kHeaderSize;
    WriteHeader();
    SetField(HeaderField::fileEnd, 0);
    InChange([&] {
        WriteSpareNodes(header_.nodeTableStart, kNodesPerGrowth);
        SetField(HeaderField::freeNodes, header_.nodeTableStart);
        const std::uint32_t end = header_.nodeTableStart + kNodesPerGrowth * kNodeSize;
        SetField(HeaderField::nodeTableEnd, end);
        SetField(HeaderField::fileEnd, end);
    });
    Flush();
}

// Takes the first spare node, growing the table when there is none. It opens no change of its own,
// so the caller's bracket has to cover it.
std::uint32_t TBE_File::AllocateNode()
{
    if (header_.freeNodes == 0)
        GrowNodeTable(kNodesPerGrowth);
    const std::uint32_t node = header_.freeNodes;
    if (node == 0)
        throw BadFile();
    const ArchiveNode spare = ReadNode(node);
    SetField(HeaderField::freeNodes, spare.parent);
    return node;
}

std::uint32_t TBE_File::NewNode(std::uint32_t& entryOffset)
{
    moved_.clear();
    const std::uint32_t node = AllocateNode();
    // Growing the table may move the very block the new node is to point to. Moves are recorded in
    // order, so a block that went from 2000 to 2100 and then to 9000 is followed through both
    // steps. Other block offsets the caller kept are not corrected.
    for (const auto& [from, to] : moved_)
        if (entryOffset == from)
            entryOffset = to;
    moved_.clear();
    WriteNode(node, ArchiveNode{entryOffset, 0, 0, 0, 0});
    return node;
}

// Puts the node at the head of the spare list. Links to it from an index are not touched, so it
// must already be out of the index.
void TBE_File::FreeNode(std::uint32_t node)
{
    InChange([&] {
        WriteNode(node, ArchiveNode{0, header_.freeNodes, 0, 0, 0});
        SetField(HeaderField::freeNodes, node);
    });
}

void TBE_File::GrowNodeTable(std::uint32_t nodes)
{
    InChange([&] {
        const std::uint32_t count = header_.NodeCapacity();
        const std::uint32_t oldEnd = header_.nodeTableEnd;
        const std::uint32_t wanted = nodes * kNodeSize;
        // Whole blocks are cleared away until enough bytes are gained, so the table may gain more
        // than was asked. If nodes took 20 bytes and 200 were wanted, blocks of 150 and 95 would
        // give 245 bytes, that is 12 nodes and 5 bytes over.
        for (std::uint32_t steps = BlockBound(); header_.nodeTableEnd - oldEnd < wanted; --steps) {
            if (steps == 0)
                throw BadFile();
            const std::uint32_t block = header_.nodeTableEnd;
            if (block >= header_.fileEnd) {
                // Nothing is stored after the node table: it grows over the end of the file.
                const std::uint32_t end = oldEnd + wanted;
                SetField(HeaderField::nodeTableEnd, end);
                SetField(HeaderField::fileEnd, end);
                break;
            }
            const std::uint16_t size = BlockSizeAt(block);
            // A zero size gives no way to find the next block, so growth stops with what it has
            // and fails below if that is less than one node.
            if (size == 0)
                break;
            MoveFirstBlock(block, size);
        }
        const std::uint32_t added = (header_.nodeTableEnd - oldEnd) / kNodeSize;
        if (added == 0)
            throw BadFile();
        // The start is counted in whole nodes and not taken from the old table end, which may
        // include leftover bytes. The spares are written after the blocks have been moved, because
        // they overwrite the old contents.
        const std::uint32_t first = header_.nodeTableStart + count * kNodeSize;
        WriteSpareNodes(first, added);
        std::uint32_t last = 0;
        for (std::uint32_t at = header_.freeNodes, steps = NodeBound(); at != 0; at = ReadNode(at).parent) {
            if (steps-- == 0)
                throw BadFile();
            last = at;
        }
        if (last == 0) {
            SetField(HeaderField::freeNodes, first);
        } else {
            ArchiveNode tail = ReadNode(last);
            tail.parent = first;
            WriteNode(last, tail);
        }
    });
}

// Clears the block directly behind the node table and moves the table end past it. A free block
// just leaves the free list; a used one is stored again elsewhere and the nodes that name it are
// pointed to the copy. The old bytes do not go on the free list, as they now belong to the table.
void TBE_File::MoveFirstBlock(std::uint32_t block, std::uint16_t size)
{
    if (std::uint64_t{block} + size > header_.fileEnd || size < kSmallestFreeBlock)
        throw BadFile();
    std::uint8_t state[2];
    ReadAt(std::uint64_t{block} + kStateAt, state, sizeof state);
    if (client::ReadUInt16BE(state) == kBlockFree) {
        UnlinkFreeBlock(block);
    } else {
        const TBEEntry entry = ReadEntry(block);
        const std::uint32_t moved = StoreEntry(entry);
        // StoreEntry counted the copy as a new entry, so the count is put back.
        SetField(HeaderField::entryCount, header_.entryCount - 1);
        for (std::uint32_t node : {entry.forwardNode, entry.reverseNode}) {
            if (node == 0)
                continue;
            ArchiveNode indexed = ReadNode(node);
            indexed.entry = moved;
            WriteNode(node, indexed);
        }
        moved_.emplace_back(block, moved);
    }
    SetField(HeaderField::nodeTableEnd, block + size);
}

// Takes the first free block that is large enough, which is the smallest fit because FreeBlock
// keeps the list in ascending size. The block is not split: a request for 100 bytes may return one
// of 120, and the returned size says so. The requested size must fit in 16 bits.
std::pair<std::uint32_t, std::uint16_t> TBE_File::AllocateBlock(std::size_t size)
{
    std::uint32_t previous = 0;
    std::uint32_t steps = BlockBound();
    for (std::uint32_t block = header_.freeBlocks; block != 0;) {
        if (steps-- == 0)
            throw BadFile();
        const std::uint16_t blockSize = BlockSizeAt(block);
        if (blockSize < kSmallestFreeBlock || std::uint64_t{block} + blockSize > header_.fileEnd)
            throw BadFile();
        const std::uint32_t next = ReadLink(block, kLinkAt);
        if (blockSize >= size) {
            InChange([&] {
                if (previous == 0)
                    SetField(HeaderField::freeBlocks, next);
                else
                    WriteLink(previous, kLinkAt, next);
            });
            return {block, blockSize};
        }
        previous = block;
        block = next;
    }
    const std::uint32_t block = header_.fileEnd;
    // Checked in 64 bits so that the new file end still fits the header's 32-bit field.
    if (std::uint64_t{block} + size > 0xFFFFFFF0u)
        throw BadFile();
    std::string bytes(size, '\0');
    client::WriteUInt16BE(bytes.data(), static_cast<std::uint16_t>(size));
    client::WriteUInt16BE(bytes.data() + kStateAt, kBlockInUse);
    InChange([&] {
        WriteAt(block, bytes.data(), bytes.size());
        SetField(HeaderField::fileEnd, block + static_cast<std::uint32_t>(size));
    });
    return {block, static_cast<std::uint16_t>(size)};
}

void TBE_File::UnlinkFreeBlock(std::uint32_t block)
{
    std::uint32_t previous = 0;
    std::uint32_t steps = BlockBound();
    for (std::uint32_t at = header_.freeBlocks; at != 0; at = ReadLink(at, kLinkAt)) {
        if (steps-- == 0)
            throw BadFile();
        BlockSizeAt(at);
        if (at == block) {
            const std::uint32_t next = ReadLink(at, kLinkAt);
            InChange([&] {
                if (previous == 0)
                    SetField(HeaderField::freeBlocks, next);
                else
                    WriteLink(previous, kLinkAt, next);
            });
            return;
        }
        previous = at;
    }
    throw BadFile();
}

void TBE_File::FreeBlock(std::uint32_t block)
{
    // Adjacent free blocks are not merged, and the entry count is left to the caller.
    const std::uint16_t size = BlockSizeAt(block);
    if (size < kSmallestFreeBlock || std::uint64_t{block} + size > header_.fileEnd)
        throw BadFile();
    InChange([&] {
        std::uint8_t state[2] = {0, 0};
        WriteAt(std::uint64_t{block} + kStateAt, state, sizeof state);
        std::uint32_t previous = 0;
        std::uint32_t next = header_.freeBlocks;
        // Finds the place that keeps the list in ascending size. Freeing 80 bytes into a list of
        // 40, 80 and 200 stops at the old 80, so the block goes between 40 and it.
        for (std::uint32_t steps = BlockBound(); next != 0 && BlockSizeAt(next) < size;) {
            if (steps-- == 0)
                throw BadFile();
            previous = next;
            next = ReadLink(next, kLinkAt);
        }
        WriteLink(block, kLinkAt, next);
        if (previous == 0)
            SetField(HeaderField::freeBlocks, block);
        else
            WriteLink(previous, kLinkAt, block);
    });
}

// Stores and counts the record but adds it to no index; linking nodes to the returned block is the
// caller's part.
std::uint32_t TBE_File::StoreEntry(const TBEEntry& entry)
{
    return InChange([&] {
        const auto [block, size] = AllocateBlock(EntrySize(entry));
        WriteEntry(entry, block, size);
        SetField(HeaderField::entryCount, header_.entryCount + 1);
        return block;
    });
}

void TBE_File::WriteEntry(const TBEEntry& entry, std::uint32_t block, std::uint16_t blockSize)
{
    const std::string record = EncodeEntry(entry, blockSize);
    InChange([&] { WriteAt(block, record.data(), record.size()); });
}

TBEEntry TBE_File::ReadEntry(std::uint32_t block)
{
    const std::uint16_t size = BlockSizeAt(block);
    if (std::uint64_t{block} + size > header_.fileEnd) {
        // A block running past the file end also marks the file as damaged and, outside a repair,
        // closes it. The other refusals here throw and leave it open.
        MarkChangeFailed();
        throw BadFile();
    }
    std::string bytes(size, '\0');
    ReadAt(block, bytes.data(), bytes.size());
    const auto* raw = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::optional<TBEEntry> entry;
    // The size is tested first, so the state is not read from a record too short to hold it.
    if (size >= kRecordTextStart && client::ReadUInt16BE(raw + kStateAt) == kBlockInUse)
        entry = DecodeEntry(bytes);
    if (!entry)
        throw BadFile();
    return std::move(*entry);
}

TBEEntry TBE_File::ReadNodeEntry(std::uint32_t node) { return ReadEntry(ReadNode(node).entry); }

std::optional<TBEEntry> PreparedEntry(const TBEEntry& entry)
{
    TBEEntry prepared = entry;
    prepared.source = NormalisedText(entry.source, false);
    if (prepared.source.empty())
        return std::nullopt;
    for (std::string& target : prepared.targets)
        target = TrimmedText(target);
    // One target with text is enough, and the others may be empty. The size is measured on the
    // prepared texts, since those are what would be stored.
    const bool hasTarget = std::any_of(prepared.targets.begin(), prepared.targets.end(),
                                       [](const std::string& target) { return !target.empty(); });
    if (!hasTarget || EntrySize(prepared) > kLargestBlock)
        return std::nullopt;
    return prepared;
}

} // namespace enja
