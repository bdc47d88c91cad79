/*
 * Checks the structure of a compound file held in memory and throws StorageError at the first
 * damage found. The header gives the sector sizes, the allocation table gives the chains, and the
 * directory is then walked entry by entry with the chain of each non-empty stream followed.
 * Sectors are marked as used when a table or chain claims them, so loops and overlaps both show up
 * as a second claim.
 */
#include "platform/storage/CompoundFileCheck.h"

#include "platform/storage/StorageError.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <string>
#include <vector>

namespace storage {

namespace {

constexpr BYTE kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kHeaderFatEntries = 109;
constexpr std::size_t kMiniSectorSize = 64;
constexpr DWORD kMiniStreamCutoff = 4096;
constexpr DWORD kLastRegularSector = 0xFFFFFFFA;
constexpr DWORD kExtensionSectorMark = 0xFFFFFFFC;
constexpr DWORD kEndOfChain = 0xFFFFFFFE;
constexpr DWORD kNoEntry = 0xFFFFFFFF;

constexpr BYTE kStorageEntry = 1;
constexpr BYTE kStreamEntry = 2;
constexpr BYTE kRootEntry = 5;

// A sector allocation table and the sectors it may name.
struct Table {
    // Indexed by sector number: the entry holds the number of the sector that follows in the
    // chain, or a special mark.
    std::vector<DWORD> next;
    std::vector<bool> used;
    DWORD sectors = 0; // sectors present in the file (or the mini stream)
    std::size_t sectorSize = 0;
};

class Checker {
public:
    explicit Checker(std::span<const BYTE> bytes) : bytes_(bytes) {}

    void Run()
    {
        // The order is fixed. The table needs the sector size, the directory needs the table to
        // follow its chain, and the tree walk needs the entry count and the mini stream size.
        ReadHeader();
        ReadFat();
        ReadDirectory();
        WalkTree();
    }

private:
    [[noreturn]] static void Corrupt(const std::string& what)
    {
        throw StorageError(STG_E_DOCFILECORRUPT, "damaged compound file: " + what);
    }

    [[noreturn]] static void BadHeader(const std::string& what)
    {
        throw StorageError(STG_E_INVALIDHEADER, "unsupported compound file: " + what);
    }

    // Numbers are stored low byte first: the bytes FE FF read as 0xFFFE. There is no bounds check
    // here, so callers make sure the offset lies inside the file.
    WORD U16(std::size_t offset) const { return static_cast<WORD>(bytes_[offset] | bytes_[offset + 1] << 8); }
    DWORD U32(std::size_t offset) const { return U16(offset) | static_cast<DWORD>(U16(offset + 2)) << 16; }

    // Sector 0 starts right after the header's space. With 512-byte sectors, sector 2 lies at 512
    // + 2 * 512 = 1536; with 4096-byte sectors, sector 0 lies at 4096.
    std::size_t SectorOffset(DWORD sector) const { return headerSectorSize_ + std::size_t{sector} * sectorSize_; }

    void ReadHeader()
    {
        // The signature comes before the size test, so a short file of another kind is reported as
        // no compound file and not as a damaged one.
        if (bytes_.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), bytes_.begin()))
            throw StorageError(STG_E_FILEALREADYEXISTS, "not a compound file");
        if (bytes_.size() < kHeaderSize)
            Corrupt("the file ends inside its header");
        if (U16(0x1C) != 0xFFFE)
            BadHeader("byte order mark " + std::to_string(U16(0x1C)));
        version_ = U16(0x1A);
        const WORD shift = U16(0x1E);
        if (!((version_ == 3 && shift == 9) || (version_ == 4 && shift == 12)))
            BadHeader("version " + std::to_string(version_) + " with sectors of 2^" + std::to_string(shift) + " bytes");
        if (U16(0x20) != 6 || U32(0x38) != kMiniStreamCutoff)
            BadHeader("mini sectors of 2^" + std::to_string(U16(0x20)) + " bytes below " + std::to_string(U32(0x38)));
        sectorSize_ = std::size_t{1} << shift;
        // The header fills a whole sector when sectors are larger than it: 512 bytes in version 3,
        // 4096 in version 4.
        headerSectorSize_ = std::max(kHeaderSize, sectorSize_);
        if (bytes_.size() < headerSectorSize_)
            Corrupt("the file ends inside its header");
        // A partial sector at the end does not count: 1300 bytes in version 3 give (1300 - 512) /
        // 512 = 1 sector.
        const std::size_t sectors = (bytes_.size() - headerSectorSize_) / sectorSize_;
        // The cap keeps the count within the numbers a regular sector can have, and within a
        // DWORD.
        fat_.sectors = static_cast<DWORD>(std::min<std::size_t>(sectors, std::size_t{kLastRegularSector} + 1));
        fat_.sectorSize = sectorSize_;
        fat_.used.assign(fat_.sectors, false);
    }

    // Marks a sector that holds part of an allocation table.
    void ClaimTableSector(DWORD sector, const char* what)
    {
        if (sector > kLastRegularSector)
            Corrupt(std::string(what) + " is missing");
        if (sector >= fat_.sectors)
            Corrupt(std::string(what) + " lies past the end of the file");
        if (fat_.used[sector])
            Corrupt(std::string(what) + " is named twice");
        fat_.used[sector] = true;
    }

    void ReadFat()
    {
        const DWORD fatSectors = U32(0x2C);
        if (fatSectors == 0)
            Corrupt("the file has no allocation table");
        const std::size_t perSector = sectorSize_ / 4;
        // A table may run a little past the sectors present, never far: readers size
        // their work by it.
        if (fatSectors > fat_.sectors / perSector + 2)
            Corrupt("the allocation table is far larger than the file");
        // The header lists the first 109 table sectors. An extension sector lists perSector - 1
        // more, its last slot being the link to the next one, and the division rounds up. With
        // 512-byte sectors, 110 to 236 table sectors need one extension and 237 need (128 + 126) /
        // 127 = 2.
        const std::size_t needed =
            fatSectors > kHeaderFatEntries ? (fatSectors - kHeaderFatEntries + perSector - 2) / (perSector - 1) : 0;
        if (U32(0x48) != needed)
            Corrupt("the header counts " + std::to_string(U32(0x48)) + " extension sectors of the allocation table where " +
                    std::to_string(needed) + " are needed");
        std::vector<DWORD> fatSectorIds;
        for (std::size_t i = 0; i < std::min<std::size_t>(fatSectors, kHeaderFatEntries); ++i)
            fatSectorIds.push_back(U32(0x4C + 4 * i));
        DWORD extension = U32(0x44);
        for (std::size_t k = 0; k < needed; ++k) {
            // Claimed before it is read, so the offset is known to lie in the file and a link back
            // to an earlier extension is caught.
            ClaimTableSector(extension, "an extension sector of the allocation table");
            const std::size_t offset = SectorOffset(extension);
            // Stops before the last slot, which is the link, and also once all table sectors are
            // listed.
            for (std::size_t i = 0; i + 1 < perSector && fatSectorIds.size() < fatSectors; ++i)
                fatSectorIds.push_back(U32(offset + 4 * i));
            extension = U32(offset + 4 * (perSector - 1));
        }
        fat_.next.reserve(std::size_t{fatSectors} * perSector);
        for (DWORD sector : fatSectorIds) {
            ClaimTableSector(sector, "a sector of the allocation table");
            const std::size_t offset = SectorOffset(sector);
            for (std::size_t i = 0; i < perSector; ++i)
                fat_.next.push_back(U32(offset + 4 * i));
        }
        CheckEntries(fat_, "an allocation table");
    }

    static void CheckEntries(const Table& table, const std::string& what)
    {
        for (DWORD next : table.next) {
            // In a table of 128 entries, 127 passes and 128 is refused, while special marks from
            // 0xFFFFFFFC up pass. An entry may still name a sector that the file lacks; Chain
            // catches that when it follows the link.
            if (next >= table.next.size() && next < kExtensionSectorMark)
                Corrupt(what + " entry names a sector past the end of the table");
        }
    }

    // The sectors of the chain that starts at `start`, each claimed for `what`.
    static std::vector<DWORD> Chain(Table& table, DWORD start, const std::string& what)
    {
        std::vector<DWORD> chain;
        for (DWORD sector = start; sector != kEndOfChain; sector = table.next[sector]) {
            if (sector > kLastRegularSector)
                Corrupt("the sector chain of " + what + " is broken");
            // Both limits are needed, as the table may be longer or shorter than the sectors
            // present. They come before the lookups in used and next, which would otherwise run
            // out of range.
            if (sector >= table.sectors)
                Corrupt("the sector chain of " + what + " runs past the end of the file");
            if (sector >= table.next.size())
                Corrupt("the sector chain of " + what + " leaves its allocation table");
            if (table.used[sector])
                Corrupt("the sector chain of " + what + " loops or runs into another chain");
            table.used[sector] = true;
            chain.push_back(sector);
        }
        return chain;
    }

    static void CheckCovers(const std::vector<DWORD>& chain, std::size_t sectorSize, ULONGLONG size, const std::string& what)
    {
        // A chain may be longer than its stream needs, but not shorter: three sectors of 512 bytes
        // hold 1536, so a size of 1537 is refused.
        if (chain.size() * ULONGLONG{sectorSize} < size)
            Corrupt(what + " is longer than its sectors");
    }

    std::size_t EntryOffset(DWORD entry) const
    {
        // With 512-byte sectors there are four entries to a sector, so entry 6 lies in the second
        // directory sector, 2 * 128 = 256 bytes in.
        const std::size_t perSector = sectorSize_ / kEntrySize;
        return SectorOffset(directory_[entry / perSector]) + (entry % perSector) * kEntrySize;
    }

    void ReadDirectory()
    {
        // An empty chain would leave directory_ empty, and EntryOffset(0) below reads its first
        // element.
        if (U32(0x30) == kEndOfChain)
            Corrupt("the file has no directory");
        directory_ = Chain(fat_, U32(0x30), "the directory");
        entries_ = directory_.size() * (sectorSize_ / kEntrySize);
        const std::size_t root = EntryOffset(0);
        if (bytes_[root + 0x42] != kRootEntry)
            Corrupt("the first directory entry is not the root");
        if (U32(root + 0x44) != kNoEntry || U32(root + 0x48) != kNoEntry)
            Corrupt("the root entry has siblings");
        // The root entry's size field gives the length of the mini stream, the store that small
        // streams are cut from.
        miniStreamSize_ = StreamSize(root);
        if (miniStreamSize_ > 0) {
            const std::vector<DWORD> chain = Chain(fat_, U32(root + 0x74), "the mini stream");
            CheckCovers(chain, sectorSize_, miniStreamSize_, "the mini stream");
        }
    }

    ULONGLONG StreamSize(std::size_t entry) const
    {
        // Version 3 files have the upper half of the size ignored, whatever it holds. In version 4
        // it must be zero.
        const ULONGLONG high = version_ == 3 ? 0 : U32(entry + 0x7C);
        if (high != 0)
            Corrupt("a stream is larger than 4 GB");
        return U32(entry + 0x78);
    }

    void ReadMiniFat()
    {
        // Must run just once, because reading the chain claims its sectors and a second pass would
        // take them for a loop. miniFatRead_ sees to that.
        const std::vector<DWORD> chain = Chain(fat_, U32(0x3C), "the mini allocation table");
        for (DWORD sector : chain) {
            const std::size_t offset = SectorOffset(sector);
            for (std::size_t i = 0; i < sectorSize_ / 4; ++i)
                miniFat_.next.push_back(U32(offset + 4 * i));
        }
        CheckEntries(miniFat_, "a mini allocation table");
        // Only whole mini sectors count: a mini stream of 200 bytes has 200 / 64 = 3.
        miniFat_.sectors = static_cast<DWORD>(miniStreamSize_ / kMiniSectorSize);
        miniFat_.sectorSize = kMiniSectorSize;
        miniFat_.used.assign(miniFat_.sectors, false);
        miniFatRead_ = true;
    }

    std::string EntryName(std::size_t entry) const
    {
        const WORD length = U16(entry + 0x40);
        // The length is in bytes and includes the closing zero, so 4 is one character and 64 is
        // 31. For a length of 6 the loop below reads at 0 and 2, and the zero stands at 4.
        if (length % 2 != 0 || length < 4 || length > 64 || U16(entry + length - 2) != 0)
            Corrupt("a directory entry has a damaged name");
        std::u16string name;
        for (std::size_t i = 0; i + 2 < length; i += 2)
            name.push_back(static_cast<char16_t>(U16(entry + i)));
        return "\"" + text::ToUtf8(name) + "\"";
    }

    void CheckStream(std::size_t entry, const std::string& name)
    {
        const ULONGLONG size = StreamSize(entry);
        if (size == 0)
            return;
        const std::string what = "the stream " + name;
        // A size of 4095 still lies in the mini stream; 4096 has sectors of its own.
        if (size < kMiniStreamCutoff) {
            if (!miniFatRead_)
                ReadMiniFat();
            CheckCovers(Chain(miniFat_, U32(entry + 0x74), what), kMiniSectorSize, size, what);
        } else {
            CheckCovers(Chain(fat_, U32(entry + 0x74), what), sectorSize_, size, what);
        }
    }

    void WalkTree()
    {
        struct Visit {
            DWORD entry;
            std::size_t depth;
        };
        std::vector<bool> seen(entries_, false);
        seen[0] = true;
        // The walk keeps its own stack, so a deeply nested file does not use up the call stack. It
        // starts at the root's child link, the root itself being marked as seen.
        std::vector<Visit> pending{{U32(EntryOffset(0) + 0x4C), 1}};
        while (!pending.empty()) {
            const Visit visit = pending.back();
            pending.pop_back();
            if (visit.entry == kNoEntry)
                continue;
            if (visit.entry >= entries_)
                Corrupt("a directory entry links past the end of the directory");
            // This also catches an entry that two others link to, not just a true loop.
            if (seen[visit.entry])
                Corrupt("the directory tree loops");
            // Depth counts sibling links as well as child links: the child of the root is at 1,
            // and both its sibling and its own child are at 2.
            if (visit.depth > kMaxDirectoryDepth)
                Corrupt("the directory tree nests too deep");
            seen[visit.entry] = true;
            const std::size_t entry = EntryOffset(visit.entry);
            const std::string name = EntryName(entry);
            const BYTE type = bytes_[entry + 0x42];
            if (type == kStreamEntry)
                CheckStream(entry, name);
            else if (type == kStorageEntry)
                pending.push_back({U32(entry + 0x4C), visit.depth + 1});
            else
                Corrupt("the directory entry " + name + " is of unknown type " + std::to_string(type));
            pending.push_back({U32(entry + 0x44), visit.depth + 1});
            pending.push_back({U32(entry + 0x48), visit.depth + 1});
        }
    }

    // A view that owns nothing, so the caller's bytes must stay in place until Run has returned.
    std::span<const BYTE> bytes_;
    WORD version_ = 0;
    std::size_t sectorSize_ = 0;
    std::size_t headerSectorSize_ = 0;
    Table fat_;
    Table miniFat_;
    bool miniFatRead_ = false;
    ULONGLONG miniStreamSize_ = 0;
    std::vector<DWORD> directory_;
    std::size_t entries_ = 0;
};

} // namespace

void CheckCompoundFile(std::span<const BYTE> bytes)
{
    Checker(bytes).Run();
}

} // namespace storage
