// A file of checksummed records that only grows: the store under user dictionaries and
// translation memories. Each append is on disk (fsync) before it returns; appends hold an
// advisory lock on the file, so that writers in other processes take turns, and first read
// what others appended. A record cut off at the end of the file (a write that never
// finished) is ignored and cut away by the next append; anything else that does not read
// as records is damage, and the file is refused.
#pragma once

#include "platform/base/File.h"
#include "platform/jaen-lib/ErrorCode.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jaenlib {

struct LogRecord {
    std::uint8_t kind = 0;
    std::string payload;
};

class RecordLog {
public:
    using Sink = std::function<void(const LogRecord&)>;

    // Opens an existing log whose header is `magic`; throws LibraryError(damageCode) when
    // it is damaged, kFileError when it cannot be opened.
    RecordLog(const std::filesystem::path& path, std::string_view magic, ErrorCode damageCode);

    // Creates a new, empty log; false when the file exists already.
    static bool Create(const std::filesystem::path& path, std::string_view magic);

    // Hands every record not yet read to `sink`, in file order.
    void ReadNew(const Sink& sink);

    // Reads what others appended (into `sink`), then appends `records` and commits them.
    // Throws LibraryError(kDictionaryLocked) when another writer keeps the lock.
    void Append(const std::vector<LogRecord>& records, const Sink& sink);

    const std::filesystem::path& Path() const { return file_.Path(); }

    // The byte that writers lock while they append.
    static constexpr std::uint64_t kLockOffset = 0;

private:
    void LockForWriting();

    base::File file_;
    std::size_t headerSize_;
    ErrorCode damageCode_;
    std::uint64_t readEnd_; // end of the last whole record read
};

std::uint32_t Crc32(std::string_view bytes);

} // namespace jaenlib
