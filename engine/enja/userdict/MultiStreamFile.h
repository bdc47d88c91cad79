// A file of 64-byte blocks that holds many variable-length byte streams, each a chain of
// blocks named by its first block, with a free list of blocks for reuse. Block 0 is the
// file header (signature and free-list head); stream 1 always begins in block 1.
//
// Every change reaches the disk in an order that survives a crash at any point: a new
// stream's blocks are written and synced while its first block is not yet marked as a
// stream start, and marking it is the commit; a deleted stream's first block is freed
// first. A crash leaves at most blocks that belong to nothing. A failed write puts the
// file back as it was. Every link the container follows is checked, and a damaged file
// is refused with CorruptFile naming the damage.
#pragma once

#include "common/services/FileException.h"
#include "platform/base/File.h"
#include "platform/base/Types.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace enja {

// A container whose structure is damaged; the text names the damage.
class CorruptContainer : public client::CorruptFile {
public:
    CorruptContainer(std::filesystem::path path, std::string damage);
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Damage() const noexcept { return damage_; }

private:
    std::string damage_;
    std::string message_;
};

// A record or header text that ends before its fixed part or its NUL.
class UDEntryBadFormatException : public client::FileException {
public:
    UDEntryBadFormatException() = default;
};

// Called before every change is made to the disk (a write, a change of size or a sync);
// whatever it throws passes for a failure of that change. Tests use it to stop the file
// between two writes.
using DiskWriteHook = std::function<void()>;

class MultiStreamFile {
public:
    class FileNotFoundException : public client::FileException {
    public:
        using client::FileException::FileException;
    };
    class FileAlreadyExistsException : public client::FileException {
    public:
        using client::FileException::FileException;
    };
    class BadStreamIDException : public client::FileException {
    public:
        BadStreamIDException() = default;
    };
    class NotEnoughSpaceException : public client::FileException {
    public:
        NotEnoughSpaceException() = default;
    };
    class FileLimitExceededException : public client::FileException {
    public:
        using client::FileException::FileException;
    };

    enum class OpenMode { OpenExisting, CreateNew };

    static constexpr DWORD kBlockSize = 64;
    static constexpr DWORD kPayloadSize = 61;
    static constexpr DWORD kMaxBlock = 0x1FFFFF;

    // Opens an existing file (for reading and writing, else for reading only) or creates a
    // new one whose header stream is left open for writing.
    MultiStreamFile(DWORD signature, std::filesystem::path path, OpenMode mode, DiskWriteHook hook = {});
    virtual ~MultiStreamFile();
    MultiStreamFile(const MultiStreamFile&) = delete;
    MultiStreamFile& operator=(const MultiStreamFile&) = delete;

    // Makes the stream current for reading, at its first byte; BadStreamIDException when
    // the block is no stream start.
    void SelectStream(DWORD stream);
    DWORD CurrentStream() const { return current_; }
    // Selects the first stream that starts after the current one, or stream 1 after the last.
    void NextStream();
    // Begins an empty stream, current and being written; it exists once it is closed.
    DWORD NewStream();
    // Reads from the current stream; fewer bytes than asked means that the stream ended.
    std::size_t Read(void* buffer, std::size_t size);
    // Appends to the stream being written.
    std::size_t Write(const void* bytes, std::size_t size);
    // Commits the stream being written to the disk; afterwards no stream is current. When
    // that fails, the stream is gone and the file is as it was before it was begun.
    void CloseStream();
    // Frees the stream's blocks (of stream 1, only those after its first block).
    void DeleteStream(DWORD stream);

    bool IsWriting() const { return writing_; }
    bool IsWritable() const { return !readOnly_; }
    DWORD FileSize() const { return static_cast<DWORD>(length_); }
    const std::filesystem::path& Path() const { return path_; }

    // Follows the free list and every stream's chain; CorruptContainer for a link that
    // leaves the file, a block of the wrong kind, a loop, a block claimed twice or a used
    // count above 61.
    void CheckContainer();

    // While it lives, blocks are read from a copy of the whole file in memory.
    class WholeFileCache {
    public:
        explicit WholeFileCache(MultiStreamFile& file);
        ~WholeFileCache();
        WholeFileCache(const WholeFileCache&) = delete;
        WholeFileCache& operator=(const WholeFileCache&) = delete;

    private:
        MultiStreamFile& file_;
    };

    // NUL-terminated texts of the current stream.
    std::u16string ReadUtf8Text();
    void WriteUtf8Text(std::u16string_view text);
    std::string ReadNarrowString();

private:
    struct Link {
        unsigned kind = 0;
        bool last = false;
        DWORD value = 0;
    };
    // A stream being written: its bytes wait in memory until it is closed.
    struct PendingStream {
        DWORD first = 0;
        bool isHeader = false;
        DWORD appendNext = 0;       // the lowest block past the end that may be taken next
        DWORD freeHeadBefore = 0;   // the free-list head before the first block was taken
        std::uint64_t lengthBefore = 0;
        std::vector<DWORD> takenFree; // blocks taken from the free list, in order
        std::vector<unsigned char> bytes;
    };

    void OpenContainer(DWORD signature);
    void CreateContainer(DWORD signature);
    // Opens the header stream, which always starts at block 1, for writing from its start.
    void RewriteHeaderStream();
    DWORD BlockCount() const { return static_cast<DWORD>(length_ / kBlockSize); }
    static Link DecodeLink(const unsigned char* bytes);
    Link ReadLink(DWORD block) const;
    void ReadBlock(DWORD block, unsigned char* bytes) const;
    bool IsStreamStart(DWORD block) const;
    // The blocks of a stream in chain order, checked.
    std::vector<DWORD> ChainOf(DWORD stream) const;
    [[noreturn]] void Damaged(const std::string& damage) const;

    DWORD TakeBlock(PendingStream& pending);
    void CommitPending();
    void WriteBlocks(const PendingStream& pending, const std::vector<DWORD>& blocks);
    void RestoreAfterFailedCommit(const PendingStream& pending) noexcept;
    void ClearCurrent();

    void WriteRaw(std::uint64_t offset, const void* bytes, std::size_t size);
    void WriteLinkAt(DWORD block, Link link);
    void WriteFreeListHead(DWORD head);
    void TruncateTo(std::uint64_t length);
    void Sync();

    std::filesystem::path path_;
    std::unique_ptr<base::File> file_;
    DiskWriteHook hook_;
    bool readOnly_ = false;
    std::uint64_t length_ = 0;
    DWORD freeHead_ = 0;
    DWORD current_ = 0;
    bool writing_ = false;
    std::vector<unsigned char> readBytes_;
    std::size_t readPosition_ = 0;
    std::unique_ptr<PendingStream> pending_;
    std::vector<unsigned char> wholeFile_;
    bool cacheActive_ = false;
};

} // namespace enja
