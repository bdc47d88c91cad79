#include "platform/jaen-lib/RecordLog.h"

#include <array>
#include <chrono>
#include <cstring>
#include <thread>

namespace jaenlib {
namespace {

constexpr std::size_t kRecordHeader = 9; // length (4), checksum (4), kind (1)
constexpr std::uint32_t kMaxPayload = 16u << 20;
constexpr int kLockAttempts = 40;
constexpr auto kLockPause = std::chrono::milliseconds(5);

void PutU32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t GetU32(const char* p)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return value;
}

std::string Encode(const LogRecord& record)
{
    std::string body(1, static_cast<char>(record.kind));
    body += record.payload;
    std::string out;
    PutU32(out, static_cast<std::uint32_t>(record.payload.size()));
    PutU32(out, Crc32(body));
    return out + body;
}

} // namespace

std::uint32_t Crc32(std::string_view bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

RecordLog::RecordLog(const std::filesystem::path& path, std::string_view magic, ErrorCode damageCode)
try : file_(path, base::FileAccess::ReadWrite, base::FileShareReadWrite, base::FileDisposition::OpenExisting),
      headerSize_(magic.size()), damageCode_(damageCode), readEnd_(magic.size())
{
    std::string header(magic.size(), '\0');
    if (file_.ReadAt(0, header.data(), header.size()) != header.size() || header != magic)
        throw LibraryError(damageCode);
} catch (const base::FileError&) {
    throw LibraryError(kFileError);
}

bool RecordLog::Create(const std::filesystem::path& path, std::string_view magic)
{
    try {
        base::File file(path, base::FileAccess::ReadWrite, base::FileShareReadWrite, base::FileDisposition::CreateNew);
        file.Write(magic.data(), magic.size());
        file.Commit();
        return true;
    } catch (const base::FileError& error) {
        if (error.Win32Code() == ERROR_FILE_EXISTS)
            return false;
        throw LibraryError(kFileError);
    }
}

void RecordLog::ReadNew(const Sink& sink)
{
    try {
        std::uint64_t size = file_.Size();
        while (readEnd_ + kRecordHeader <= size) {
            char head[kRecordHeader];
            file_.ReadAt(readEnd_, head, kRecordHeader);
            std::uint32_t length = GetU32(head);
            if (length > kMaxPayload)
                throw LibraryError(damageCode_);
            if (readEnd_ + kRecordHeader + length > size)
                return; // a record still being written, or one a crash cut off
            std::string body(1 + length, '\0');
            body[0] = head[8];
            file_.ReadAt(readEnd_ + kRecordHeader, body.data() + 1, length);
            if (Crc32(body) != GetU32(head + 4))
                throw LibraryError(damageCode_);
            readEnd_ += kRecordHeader + length;
            sink(LogRecord{static_cast<std::uint8_t>(body[0]), body.substr(1)});
        }
    } catch (const base::FileError&) {
        throw LibraryError(kFileError);
    }
}

void RecordLog::LockForWriting()
{
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        if (file_.LockRange(kLockOffset, 1))
            return;
        std::this_thread::sleep_for(kLockPause);
    }
    throw LibraryError(kDictionaryLocked);
}

void RecordLog::Append(const std::vector<LogRecord>& records, const Sink& sink)
{
    LockForWriting();
    try {
        ReadNew(sink);
        std::string bytes;
        for (const LogRecord& record : records)
            bytes += Encode(record);
        if (file_.Size() != readEnd_)
            file_.Truncate(readEnd_);
        file_.WriteAt(readEnd_, bytes.data(), bytes.size());
        file_.Commit();
        readEnd_ += bytes.size();
    } catch (const base::FileError&) {
        file_.UnlockRange(kLockOffset, 1);
        throw LibraryError(kFileError);
    } catch (...) {
        file_.UnlockRange(kLockOffset, 1);
        throw;
    }
    file_.UnlockRange(kLockOffset, 1);
}

} // namespace jaenlib
