// Rebuilding an archive's indexes from its data blocks, and converting an archive of the
// older layout. Neither loses what the file held: a repair first commits a copy of the
// file beside it, and a conversion builds the new archive in a file of its own, commits it
// and renames it into place while the old content stays beside it as the backup.
#include "common/services/BigEndian.h"
#include "engine/enja/tma/ArchiveText.h"
#include "engine/enja/tma/TBE_File.h"
#include "engine/enja/tma/TBE_FileOperation.h"
#include "engine/framework/ArchiveFiles.h"

#include <algorithm>
#include <set>
#include <string>

namespace enja {

namespace {

using BadFile = TBE_File::TBEBadFileErrorException;

constexpr int kRepairQuestion = 5;
// Copies go through one buffer of this size, so memory use does not grow with the archive.
constexpr std::size_t kCopyPiece = 32768;

// A name beside the file that nothing holds yet: base + ext, else base-2 + ext, ...
std::filesystem::path FreeSibling(const std::filesystem::path& folder, const std::string& base, const std::string& ext)
{
    // For x-backup and .tma the names are x-backup.tma, x-backup-2.tma and so on. symlink_status
    // looks at the link itself, so a dangling link also counts as taken.
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = folder / (n == 1 ? base + ext : base + "-" + std::to_string(n) + ext);
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error)))
            return candidate;
    }
}

// Creates a file that must not exist yet, readable and writable by its owner only. When
// another process takes the name first, the next free name is tried.
std::pair<std::filesystem::path, client::FileStream> CreateSibling(const std::filesystem::path& folder,
                                                                   const std::string& base, const std::string& ext)
{
    for (int attempt = 0;; ++attempt) {
        const std::filesystem::path path = FreeSibling(folder, base, ext);
        try {
            // Mode x makes creation fail if the name has appeared since FreeSibling looked, so
            // another file's content is not truncated.
            client::FileStream stream(path, "w+bx");
            std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
            return {path, std::move(stream)};
        } catch (const client::FileException&) {
            // If nothing exists under the name, a lost race was not the cause and the error goes
            // to the caller.
            if (attempt > 100 || !std::filesystem::exists(path))
                throw;
        }
    }
}

std::u16string Decimal(std::uint32_t value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// A bare file name has an empty parent path, which stands for the current directory.
std::filesystem::path FolderOf(const std::filesystem::path& path)
{
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// The archive's name without its last four characters (its suffix, usually).
std::string NameBase(const std::filesystem::path& path)
{
    // memory.tma gives memory; a name of four characters or fewer is kept whole, so the base does
    // not become empty.
    const std::string name = path.filename().string();
    return name.size() > 4 ? name.substr(0, name.size() - 4) : name;
}

} // namespace

// mode matters only for an older layout: 1 refuses with an exception, 2 converts and leaves the
// backup to the final swap, and other values copy the file first.
bool TBE_File::Rebuild(int mode)
{
    RequireOpen();
    if (ReadHeader().version >= kCurrentVersion)
        return RepairIndexes();
    if (mode == 1)
        throw TBEOldArchiveFormatErrorException();
    return mode == 2 ? ConvertOldArchive() : BackupAndConvert();
}

// Walks the blocks by their stored sizes and returns those with a readable entry, in file order.
// The others go to the free list, which the caller has emptied beforehand, so blocks already
// marked free are freed again. damageAt is written only when the walk has to stop early.
std::vector<std::uint32_t> TBE_File::CollectRepairableBlocks(std::uint32_t start, std::uint32_t length,
                                                             std::uint32_t& damageAt, bool& damaged)
{
    std::vector<std::uint32_t> blocks;
    std::uint32_t block = start;
    while (block < length) {
        busy_->Tick();
        std::uint8_t head[4];
        std::uint16_t size = 0;
        if (std::uint64_t{block} + sizeof head <= length) {
            ReadAt(block, head, sizeof head);
            size = client::ReadUInt16BE(head);
        }
        // Without a usable size the next block cannot be found, so everything from here to length
        // counts as one damaged stretch. Fewer than four remaining bytes leave size at 0 and end
        // here too.
        if (size < kSmallestBlock || std::uint64_t{block} + size > length) {
            damageAt = block;
            return blocks;
        }
        const std::uint16_t state = client::ReadUInt16BE(head + 2);
        std::optional<TBEEntry> entry;
        if (state == kBlockInUse) {
            std::string bytes(size, '\0');
            ReadAt(block, bytes.data(), bytes.size());
            entry = DecodeEntry(bytes);
        }
        if (entry) {
            // The nodes these links named belong to the discarded indexes.
            WriteLink(block, 4, 0);
            WriteLink(block, 8, 0);
            blocks.push_back(block);
        } else {
            damaged = damaged || state != kBlockFree;
            FreeBlock(block);
        }
        block += size;
    }
    return blocks;
}

// The first block with a given key wins: a later one with the same key is freed and not counted.
void TBE_File::IndexRepairedBlock(std::uint32_t block, std::uint32_t& counted)
{
    TBEEntry entry = ReadEntry(block);
    const std::string key = NormalisedText(entry.source, true);
    std::uint32_t at = block;
    // An empty index offers no candidate to insert against, so the first block plants both roots.
    if (header_.forwardRoot == 0) {
        for (bool forward : {true, false}) {
            const std::uint32_t node = NewNode(at);
            WriteLink(at, forward ? 4 : 8, node);
            PlantRoot(node, key, forward);
        }
        ++counted;
        return;
    }
    for (bool forward : {true, false}) {
        std::string sentence = key;
        TBEEntry found;
        if (FindEntry(sentence, found, forward)) {
            if (forward && ReadNode(found.forwardNode).entry != at) {
                FreeBlock(at);
                return;
            }
            continue;
        }
        const std::uint32_t node = NewNode(at);
        WriteLink(at, forward ? 4 : 8, node);
        InsertNode(node, key, found, forward);
    }
    ++counted;
}

// Covers the damaged stretch with block heads that carry proper sizes and frees them, so a walk by
// sizes can cross it again.
void TBE_File::FreeDamagedTail(std::uint32_t from, std::uint32_t length)
{
    // A stretch shorter than the smallest block is widened to 28 bytes: with damage 10 bytes
    // before the end, the recorded end moves 18 bytes past length.
    std::uint32_t remaining = std::max(length - from, kSmallestBlock);
    if (from + remaining > header_.fileEnd)
        SetField(HeaderField::fileEnd, from + remaining);
    for (std::uint32_t at = from; remaining > 0;) {
        // Sizes are 16-bit, and no remainder may be smaller than a block. For 65540 bytes, a piece
        // of 65535 would leave 5, so the pieces become 65512 and 28.
        std::uint32_t piece = std::min(remaining, kLargestBlock);
        if (remaining - piece != 0 && remaining - piece < kSmallestBlock)
            piece = remaining - kSmallestBlock;
        std::uint8_t record[kSmallestBlock] = {};
        client::WriteUInt16BE(record, static_cast<std::uint16_t>(piece));
        client::WriteUInt16BE(record + 2, kBlockInUse);
        WriteAt(at, record, sizeof record);
        FreeBlock(at);
        at += piece;
        remaining -= piece;
    }
}

std::filesystem::path TBE_File::CommitCopy(const std::string& base, const std::string& ext)
{
    auto [path, copy] = CreateSibling(FolderOf(name_), base, ext);
    const std::uint64_t length = FileLength();
    std::string piece(kCopyPiece, '\0');
    for (std::uint64_t at = 0; at < length; at += kCopyPiece) {
        // The last piece is cut to fit: 70000 bytes go as 32768, 32768 and 4464.
        const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyPiece, length - at));
        ReadAt(at, piece.data(), size);
        copy.Write(piece.data(), size);
    }
    // Committed before the path is returned, so callers can rely on the copy when they start to
    // change the archive.
    copy.Commit();
    return path;
}

// Keeps only the data blocks: the header, the node table and both indexes are made anew, and the
// entries are inserted one by one. An exception after the try begins becomes a false result with
// the archive closed.
bool TBE_File::RepairIndexes()
{
    RequireOpen();
    ArchiveLockScope lock(*this, true);
    repairing_ = true;
    const int cookie = busy_->Begin();
    bool success = false;
    try {
        LoadHeader();
        const std::uint32_t remembered = header_.entryCount;
        // Offsets in the format have 32 bits, so a longer file is treated as ending just below 4
        // GiB.
        const auto length = static_cast<std::uint32_t>(std::min<std::uint64_t>(FileLength(), 0xFFFFFFF0u));
        // The copy must come before WriteHeader below, which wipes the old roots and free lists.
        const std::filesystem::path backup = CommitCopy(name_.stem().string() + "-backup", name_.extension().string());
        std::uint32_t start = std::clamp(header_.nodeTableEnd, kHeaderSize, length);
        // Free blocks directly behind the node table are absorbed into it. With the table ending
        // at 40048 and a free block of 1000 bytes there, start becomes 41048, which gives 2050
        // nodes.
        for (std::uint32_t steps = length; start + 4 <= length && steps > 0; --steps) {
            std::uint8_t head[4];
            ReadAt(start, head, sizeof head);
            const std::uint16_t size = client::ReadUInt16BE(head);
            if (size == 0 || client::ReadUInt16BE(head + 2) != kBlockFree || std::uint64_t{start} + size > length)
                break;
            start += size;
        }
        // The fresh header has no roots and empty free lists, which the calls to FreeBlock and
        // PlantRoot further on count on.
        header_ = ArchiveHeader{};
        header_.nodeTableEnd = start;
        header_.fileEnd = length;
        header_.entryCount = remembered;
        WriteHeader();
        BeginChange();
        const std::uint32_t nodes = (start - kHeaderSize) / kNodeSize;
        if (nodes > 0) {
            WriteSpareNodes(kHeaderSize, nodes);
            SetField(HeaderField::freeNodes, kHeaderSize);
        }
        std::uint32_t damageAt = 0;
        bool damaged = false;
        std::vector<std::uint32_t> blocks = CollectRepairableBlocks(start, length, damageAt, damaged);
        // Each entry takes one node per index. 1500 blocks need 3000 nodes; with 2000 present,
        // (1000 + 1999) / 2000 gives one growth step of 2000.
        const std::uint64_t needed = 2 * std::uint64_t{blocks.size()};
        if (needed > nodes) {
            moved_.clear();
            const auto growth = static_cast<std::uint32_t>((needed - nodes + kNodesPerGrowth - 1) / kNodesPerGrowth);
            GrowNodeTable(growth * kNodesPerGrowth);
            // Growing the table can move blocks, and the collected offsets have to follow them
            // before indexing.
            for (const auto& [from, to] : moved_)
                std::replace(blocks.begin(), blocks.end(), from, to);
            moved_.clear();
        }
        std::uint32_t counted = 0;
        for (std::uint32_t block : blocks) {
            busy_->Tick();
            IndexRepairedBlock(block, counted);
        }
        damaged = damaged || damageAt != 0;
        // The question is asked only for a damaged file and shows the recovered and the recorded
        // count. An answer other than 1 abandons the repair and leaves the copy in place.
        if (!damaged || fileHelper_->Ask(kRepairQuestion, Decimal(counted), Decimal(remembered)) == 1) {
            if (damageAt != 0)
                FreeDamagedTail(damageAt, length);
            SetField(HeaderField::entryCount, counted);
            EndChange();
            success = true;
            // After damage the copy stays, because it still holds the bytes that could not be read
            // as entries.
            if (!damaged)
                std::filesystem::remove(backup);
        }
    } catch (...) {
        success = false;
    }
    if (!success)
        CloseQuietly();
    busy_->End(cookie);
    repairing_ = false;
    return success;
}

// Returns false when the chain of blocks breaks off, with the entries before the break already
// added; an entry that cannot be decoded throws instead. ConvertOldArchive still installs the
// result in the first case and drops it in the second.
bool TBE_File::ConvertInto(TBE_File& converted, std::uint64_t oldLength)
{
    const ArchiveHeader old = ReadHeader();
    std::set<std::uint32_t> deleted;
    // Blocks whose offsets are on this list are skipped below even if their state says in use. An
    // offset that repeats fails to insert, so a circular list ends the loop.
    for (std::uint32_t at = old.freeNodes; at != 0 && at + 8 <= oldLength && deleted.insert(at).second;)
        at = ReadLink(at, 4);
    std::uint64_t block = std::max<std::uint32_t>(old.nodeTableEnd, 8);
    while (block < oldLength) {
        busy_->Tick();
        if (block + 4 > oldLength)
            return false;
        std::uint8_t head[4];
        ReadAt(block, head, sizeof head);
        const std::uint16_t size = client::ReadUInt16BE(head);
        if (size == 0 || block + size > oldLength)
            return false;
        if (client::ReadUInt16BE(head + 2) != kBlockFree && deleted.count(static_cast<std::uint32_t>(block)) == 0) {
            std::string bytes(size, '\0');
            ReadAt(block, bytes.data(), bytes.size());
            std::optional<TBEEntry> entry = DecodeOldEntry(bytes);
            if (!entry)
                throw BadFile();
            const std::string source = entry->source;
            converted.AddEntry(source, *entry);
        }
        block += size;
    }
    return true;
}

void TBE_File::ReplaceWithConversion(const std::filesystem::path& conversion)
{
    if (conversionBackup_.empty()) {
        const std::filesystem::path backup = FreeSibling(FolderOf(name_), NameBase(name_) + "35", ".tma");
        std::error_code error;
        // The hard link gives the old content a second name without copying it, and the rename
        // below then takes away only the first. If no link can be made, a full copy serves. Either
        // way the backup exists before the rename.
        std::filesystem::create_hard_link(name_, backup, error);
        conversionBackup_ = error ? CommitCopy(NameBase(name_) + "35", ".tma") : backup;
    }
    std::filesystem::rename(conversion, name_);
    // Cleared at once, because that file now is the archive and RemoveConversionFile has nothing
    // left to delete.
    conversionFile_.clear();
    const std::filesystem::path path = name_;
    // The old stream still refers to the replaced file, so the stream, the lock handle and the
    // header in memory are all renewed.
    stream_ = std::make_unique<client::FileStream>(writable_ ? framework::OpenFileForUpdate(path)
                                                             : framework::OpenFileForReading(path));
    SetLockHandle(stream_.get());
    LoadHeader();
}

bool TBE_File::ConvertOldArchive()
{
    RequireOpen();
    const std::uint64_t oldLength = FileLength();
    auto [conversion, created] = CreateSibling(FolderOf(name_), "." + name_.filename().string() + "-converting", "");
    // Remembered so that RemoveConversionFile can delete the unfinished file if a later step
    // throws.
    conversionFile_ = conversion;
    const int cookie = busy_->Begin();
    bool clean = false;
    try {
        TBE_File converted(busy_, fileHelper_);
        converted.Open(conversion, true, 0);
        // One change over the whole conversion: the file becomes the archive only once it
        // is complete, so it is committed once, before it is renamed into place.
        converted.BeginChange();
        clean = ConvertInto(converted, oldLength);
        converted.EndChange();
        converted.Close();
        ReplaceWithConversion(conversion);
    } catch (...) {
        busy_->End(cookie);
        RemoveConversionFile();
        return false;
    }
    busy_->End(cookie);
    return clean;
}

bool TBE_File::BackupAndConvert()
{
    RequireOpen();
    const std::filesystem::path backup = CommitCopy(NameBase(name_) + "35", ".tma");
    // Setting this keeps ReplaceWithConversion from making a second backup.
    conversionBackup_ = backup;
    return ConvertOldArchive();
}

bool TBE_File::InstallConverted()
{
    // A conversion renames its result into the archive's place as soon as it is complete,
    // so what is left to install is the archive itself in the current layout.
    return IsOpen() && ReadHeader().version == kCurrentVersion;
}

// A failed deletion is ignored: the name is forgotten either way and the result is always true.
bool TBE_File::RemoveConversionFile()
{
    if (!conversionFile_.empty()) {
        std::error_code error;
        std::filesystem::remove(conversionFile_, error);
        conversionFile_.clear();
    }
    return true;
}

} // namespace enja
