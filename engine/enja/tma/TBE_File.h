// An open translation-memory archive: owns the file, checks it when it opens it, brackets
// every change with the file's change-in-progress flag and commits each change before it
// returns, holds the inter-process locks, keeps the two bit-trie indexes, the node table
// and the data blocks, and repairs damaged archives or converts archives of the older
// layout. Every node and block offset read from the file is checked before it is followed
// and every walk is bounded by what the file can hold, so a damaged file raises
// TBEBadFileErrorException instead of leading a reader astray.
#pragma once

#include "common/services/FileStream.h"
#include "engine/enja/tma/ArchiveFormat.h"
#include "engine/enja/tma/SimpleFileLock_.h"
#include "engine/enja/tma/TBEEntry.h"
#include "engine/enja/tma/TBE_BusyIndicator.h"
#include "engine/framework/TranslationMemoryArchive.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace enja {

class TBE_File : public framework::TBE_File, public virtual SimpleFileLock_ {
public:
    struct TBEFileNotOpenErrorException : std::runtime_error {
        TBEFileNotOpenErrorException() : std::runtime_error("the archive is not open") {}
    };
    struct TBEFileAlreadyExistErrorException : std::runtime_error {
        TBEFileAlreadyExistErrorException() : std::runtime_error("the archive's file already exists") {}
    };
    struct TBEWrongCharacterSetErrorException : std::runtime_error {
        TBEWrongCharacterSetErrorException() : std::runtime_error("the archive's character set is not Shift-JIS") {}
    };
    struct TBEBadFileErrorException : std::runtime_error {
        TBEBadFileErrorException() : std::runtime_error("the archive's file is damaged") {}
    };
    struct TBEOldArchiveFormatErrorException : std::runtime_error {
        TBEOldArchiveFormatErrorException() : std::runtime_error("the archive has the older layout") {}
    };

    // Absent ones are the process-wide defaults.
    explicit TBE_File(TBE_BusyIndicator* busy = nullptr, framework::TBEFile_Helper* helper = nullptr);
    ~TBE_File() override;
    TBE_File(const TBE_File&) = delete;
    TBE_File& operator=(const TBE_File&) = delete;

    // Opens an archive, laying out an empty file as a new archive (and, for writing, a file
    // whose laying out was stopped before it finished). A file that needs repair
    // or conversion, or was left in the middle of a change, stays open after the helper's
    // repair notice. Throws FileException, TBEBadFileErrorException or
    // TBEWrongCharacterSetErrorException, with the file closed.
    void Open(const std::filesystem::path& path, bool writable, int option);
    void Close();
    // Commits everything written to the disk.
    void Flush();
    std::uint64_t FileLength();
    bool IsOpen() const { return stream_ != nullptr; }
    bool Writable() const { return writable_; }
    // The path as opened; empty when closed.
    const std::filesystem::path& Name() const { return name_; }

    void Seek(std::uint64_t offset);
    void Read(void* buffer, std::size_t size);
    void Write(const void* data, std::size_t size);

    void BeginChange();
    void EndChange();
    void MarkChangeFailed();

    // The header as it is on disk, and the judgement of the file.
    ArchiveHeader ReadHeader();
    ArchiveVerdict CheckSoundness();

    // Repairs a current archive (any mode) or converts an older one: mode 1 refuses to
    // convert, mode 2 converts, any other mode keeps a copy under the "35" name first.
    bool Rebuild(int mode) override;
    bool RepairIndexes();
    bool ConvertOldArchive();
    bool BackupAndConvert();
    bool InstallConverted();
    bool RemoveConversionFile();

    // Exact search of an index; the sentence is normalised in place and entry receives the
    // nearest stored entry even when the keys differ.
    bool FindEntry(std::string& sentence, TBEEntry& entry, bool forward);
    // The nearest stored entry without comparing keys; false when the index is empty.
    bool FindCandidate(std::string& sentence, TBEEntry& entry, bool forward);
    // The neighbour in forward-index order; false, with entry unchanged, at the end.
    bool NextEntry(TBEEntry& entry);
    bool PreviousEntry(TBEEntry& entry);
    std::uint32_t LeafParent(const TBEEntry& entry, bool forward);

    // Refuse (false, nothing written) an entry with a blank source, without a target text
    // or whose record would exceed a block's 65,535 bytes.
    bool AddEntry(std::string sentence, TBEEntry& entry);
    bool UpdateEntry(TBEEntry& entry);
    void DeleteEntry(TBEEntry& entry);

protected:
    // Another process may have changed the file while this one held no lock, so the
    // header kept in memory is read again whenever the first shared lock is taken; while a
    // lock is held every change of it is written through.
    void AfterSharedAcquired() override;

private:
    class Operation;
    struct IndexSearch {
        std::uint32_t candidate = 0;
        std::uint32_t leafParent = 0;
    };

    void RequireOpen() const;
    void CloseQuietly() noexcept;
    void ReadAt(std::uint64_t offset, void* buffer, std::size_t size);
    void WriteAt(std::uint64_t offset, const void* data, std::size_t size);
    template <class Step>
    auto InChange(Step step);

    void LoadHeader();
    void SetField(HeaderField field, std::uint32_t value);
    void WriteHeader();
    std::optional<std::uint32_t> CountForwardNodes();

    ArchiveNode ReadNode(std::uint32_t offset);
    void WriteNode(std::uint32_t offset, const ArchiveNode& node);
    std::uint32_t ReadLink(std::uint32_t offset, std::uint32_t at);
    void WriteLink(std::uint32_t offset, std::uint32_t at, std::uint32_t value);
    std::uint16_t BlockSizeAt(std::uint32_t block);
    std::uint32_t BlockBound() const;
    std::uint32_t NodeBound() const;

    void CreateArchiveStructure();
    bool CreationUnfinished();
    void WriteSpareNodes(std::uint32_t first, std::uint32_t count);
    std::uint32_t AllocateNode();
    std::uint32_t NewNode(std::uint32_t& entryOffset);
    void FreeNode(std::uint32_t node);
    void GrowNodeTable(std::uint32_t nodes);
    void MoveFirstBlock(std::uint32_t block, std::uint16_t size);
    std::pair<std::uint32_t, std::uint16_t> AllocateBlock(std::size_t size);
    void UnlinkFreeBlock(std::uint32_t block);
    void FreeBlock(std::uint32_t block);
    std::uint32_t StoreEntry(const TBEEntry& entry);
    void WriteEntry(const TBEEntry& entry, std::uint32_t block, std::uint16_t blockSize);
    TBEEntry ReadEntry(std::uint32_t block);
    TBEEntry ReadNodeEntry(std::uint32_t node);

    IndexSearch Search(std::string_view key, bool forward);
    bool IsDownward(std::uint32_t from, const ArchiveNode& fromNode, std::uint32_t to);
    std::uint32_t ExtremeUnder(std::uint32_t node, bool leftmost);
    bool Neighbour(TBEEntry& entry, bool next);
    void LinkNode(std::uint32_t x, const ArchiveNode& node, std::uint32_t parent, bool right, bool forward);
    void SetRoot(bool forward, std::uint32_t node);
    void InsertNode(std::uint32_t x, std::string_view key, const TBEEntry& candidate, bool forward);
    void PlantRoot(std::uint32_t x, std::string_view key, bool forward);
    void StoreFirstEntry(TBEEntry& entry, std::string_view key);
    void ExchangeEntries(std::uint32_t a, std::uint32_t p, bool forward);
    void ReplaceNode(std::uint32_t n, const ArchiveNode& node, std::uint32_t r, bool forward);
    void RemoveNode(std::uint32_t n, bool forward);
    bool AddPrepared(const std::string& sentence, TBEEntry& entry);

    std::vector<std::uint32_t> CollectRepairableBlocks(std::uint32_t start, std::uint32_t length,
                                                       std::uint32_t& damageAt, bool& damaged);
    void IndexRepairedBlock(std::uint32_t block, std::uint32_t& counted);
    void FreeDamagedTail(std::uint32_t from, std::uint32_t length);
    bool ConvertInto(TBE_File& converted, std::uint64_t oldLength);
    // A copy of the whole file, committed under a free name beside it.
    std::filesystem::path CommitCopy(const std::string& base, const std::string& ext);
    void ReplaceWithConversion(const std::filesystem::path& conversion);

    std::unique_ptr<client::FileStream> stream_;
    std::filesystem::path name_;
    bool writable_ = false;
    int changeDepth_ = 0;
    bool repairing_ = false;
    int addDepth_ = 0;
    TBE_BusyIndicator* busy_;
    framework::TBEFile_Helper* fileHelper_;
    ArchiveHeader header_;
    // Blocks moved while the node table grew, so that a caller's block offset follows.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> moved_;
    // A copy of the older archive kept before it was converted, when one was made.
    std::filesystem::path conversionBackup_;
    std::filesystem::path conversionFile_;
};

// The entry an archive would store for the given texts, prepared as storing prepares it:
// the source normalised without upper-casing and the targets trimmed; nothing when it is
// refused.
std::optional<TBEEntry> PreparedEntry(const TBEEntry& entry);

} // namespace enja
