// A file of checksummed records that only grows: the store under user dictionaries and
// translation memories. Each append is one batch of records, on disk (fsync) before it
// returns; appends hold an advisory lock on the file, so that writers in other processes
// take turns, and first read what others appended. A batch cut off at the end of the file
// (a write that never finished) is ignored whole, never in part, and cut away by the next
// append; anything else that does not read as batches is damage, and the file is refused.
//
// The file is the caller's magic, then batches. A batch is the bytes "BTCH", the length of
// its records (4 bytes), their checksum (4) and the checksum of these 12 bytes (4), then
// the records, each its payload's length (4), the checksum of kind and payload (4), the
// kind (1) and the payload. Numbers are little-endian, checksums CRC-32. Files written
// before batches hold lone records instead, which are still read; new batches follow them.
// A payload holds at most 16 MiB and a batch's records at most 4 GiB less one byte (its
// length field); an append that would pass either is refused before it writes anything.
#pragma once

#include "platform/base/File.h"
#include "platform/jaen-lib/ErrorCode.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jaenlib {

struct LogRecord {
    std::uint8_t kind = 0;
    std::string payload;
};

// The records of one append, asked for their sizes before any payload is read, so that an
// append too large to store is refused without encoding it.
class RecordBatch {
public:
    virtual ~RecordBatch() = default;
    virtual std::size_t Count() const = 0;
    virtual std::uint64_t PayloadSize(std::size_t index) const = 0;
    virtual std::uint8_t Kind(std::size_t index) const = 0;
    // PayloadSize(index) bytes.
    virtual std::string_view Payload(std::size_t index) const = 0;
};

class RecordLog {
public:
    // The most a payload may hold.
    static constexpr std::uint32_t kMaxPayload = 16u << 20;

    using Sink = std::function<void(const LogRecord&)>;

    // Opens an existing log whose header is `magic`; throws LibraryError(damageCode) when
    // it is damaged, kFileError when it cannot be opened.
    RecordLog(const std::filesystem::path& path, std::string_view magic, ErrorCode damageCode);

    // Creates a new, empty log; false when the file exists already.
    static bool Create(const std::filesystem::path& path, std::string_view magic);

    // Hands every record not yet read to `sink`, in file order.
    void ReadNew(const Sink& sink);

    // Reads what others appended (into `sink`), then appends `records` and commits them.
    // Throws LibraryError(kDictionaryLocked) when another writer keeps the lock, and
    // LibraryError(kRecordTooLarge), having read and written nothing, when a payload holds
    // more than kMaxPayload or the batch's length does not fit its 4 bytes.
    void Append(const std::vector<LogRecord>& records, const Sink& sink);
    void Append(const RecordBatch& records, const Sink& sink);

    const std::filesystem::path& Path() const { return file_.Path(); }

    // The byte that writers lock while they append.
    static constexpr std::uint64_t kLockOffset = 0;

private:
    // The records of one batch or lone record and its length in the file.
    struct Frame {
        std::vector<LogRecord> records;
        std::uint64_t size = 0;
    };

    // The frame at readEnd_; nothing when the file, `fileSize` long, ends inside it.
    std::optional<Frame> ReadFrame(std::uint64_t fileSize);
    std::optional<Frame> ReadBatch(std::uint64_t fileSize);
    std::optional<Frame> ReadLoneRecord(std::uint64_t fileSize);
    void LockForWriting();

    base::File file_;
    std::size_t headerSize_;
    ErrorCode damageCode_;
    std::uint64_t readEnd_; // end of the last whole batch or lone record read
};

std::uint32_t Crc32(std::string_view bytes);

} // namespace jaenlib
