/*
 * Encodes, appends and reads back the checksummed frames of a log file. Reading moves readEnd_
 * forward one whole frame at a time and stops without an error at a frame the file ends inside. An
 * append checks sizes, takes the lock, catches up with other writers through ReadNew, cuts off any
 * unfinished tail, then writes and commits. That order matters, because only under the lock and
 * after catching up is readEnd_ the place where the next batch belongs.
 */
#include "platform/jaen-lib/RecordLog.h"

#include <array>
#include <chrono>
#include <cstring>
#include <limits>
#include <thread>

namespace jaenlib {
namespace {

constexpr std::size_t kRecordHeader = 9; // length (4), checksum (4), kind (1)
constexpr std::size_t kBatchHeader = 16; // tag (4), length (4), checksum of the records (4), of these 12 bytes (4)
constexpr std::size_t kTagSize = 4;
constexpr std::string_view kBatchTag = "BTCH";
constexpr std::uint32_t kMaxPayload = RecordLog::kMaxPayload;
constexpr int kLockAttempts = 40;
constexpr auto kLockPause = std::chrono::milliseconds(5);

void PutU32(std::string& out, std::uint32_t value)
{
    // Shifting gives little-endian bytes whatever the host's byte order: 0x12345678 is stored as
    // 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

constexpr std::uint32_t GetU32(const char* p)
{
    // The cast through unsigned char stops a byte such as 0x80 from being sign-extended into the
    // higher bytes of the result.
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return value;
}

// Read as a lone record's length, the tag is more than any record may have, so no lone
// record begins like a batch.
static_assert(GetU32(kBatchTag.data()) > kMaxPayload);

// The records of a vector, as an append takes them.
class VectorBatch : public RecordBatch {
public:
    // Keeps a reference only, so the vector must outlive the batch; Append uses it within a single
    // call.
    explicit VectorBatch(const std::vector<LogRecord>& records) : records_(records) {}
    std::size_t Count() const override { return records_.size(); }
    std::uint64_t PayloadSize(std::size_t index) const override { return records_[index].payload.size(); }
    std::uint8_t Kind(std::size_t index) const override { return records_[index].kind; }
    std::string_view Payload(std::size_t index) const override { return records_[index].payload; }

private:
    const std::vector<LogRecord>& records_;
};

// The length of the batch's records in the file, from their sizes alone; throws
// LibraryError(kRecordTooLarge) when a payload is over the limit or the length does not
// fit the batch's 4 bytes.
std::uint32_t BatchLength(const RecordBatch& records)
{
    std::uint64_t length = 0;
    for (std::size_t i = 0; i < records.Count(); ++i) {
        const std::uint64_t size = records.PayloadSize(i);
        if (size > kMaxPayload)
            throw LibraryError(kRecordTooLarge);
        // Checked after each addition, so the 64-bit sum cannot run away. 255 records with full
        // payloads take 255 * 16777225 = 4278192375 bytes and fit; a 256th makes 4294969600, over
        // the 4294967295 limit.
        length += kRecordHeader + size;
        if (length > std::numeric_limits<std::uint32_t>::max())
            throw LibraryError(kRecordTooLarge);
    }
    return static_cast<std::uint32_t>(length);
}

void AppendRecord(std::string& out, std::uint8_t kind, std::string_view payload)
{
    // The checksum covers kind and payload but not the length; in a batch, the checksum over all
    // its records covers that too.
    std::string body(1, static_cast<char>(kind));
    body += payload;
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    PutU32(out, Crc32(body));
    out += body;
}

// Throws LibraryError(kInternalError) when a payload is not as long as its size said.
std::string EncodeBatch(const RecordBatch& records, std::uint32_t length)
{
    std::string body;
    body.reserve(length);
    for (std::size_t i = 0; i < records.Count(); ++i) {
        const std::string_view payload = records.Payload(i);
        // The batch length was worked out from PayloadSize, so a payload of another size would
        // make the header disagree with the bytes after it.
        if (payload.size() != records.PayloadSize(i))
            throw LibraryError(kInternalError);
        AppendRecord(body, records.Kind(i), payload);
    }
    std::string header(kBatchTag);
    PutU32(header, length);
    PutU32(header, Crc32(body));
    // The header holds exactly its first 12 bytes when this checksum is taken; the four bytes are
    // appended afterwards.
    PutU32(header, Crc32(header));
    return header + body;
}

// One whole record, header included; throws LibraryError(damage) when its checksum fails.
LogRecord DecodeRecord(std::string_view bytes, ErrorCode damage)
{
    // Callers pass at least kRecordHeader bytes, so the kind byte is present even when the payload
    // is empty.
    const std::string_view body = bytes.substr(8); // kind and payload
    if (Crc32(body) != GetU32(bytes.data() + 4))
        throw LibraryError(damage);
    return LogRecord{static_cast<std::uint8_t>(body[0]), std::string(body.substr(1))};
}

// The records of a batch whose checksum held; throws LibraryError(damage) when they do not
// fill it exactly.
std::vector<LogRecord> DecodeRecords(std::string_view bytes, ErrorCode damage)
{
    std::vector<LogRecord> records;
    while (!bytes.empty()) {
        // The size test comes first so that the subtraction cannot wrap, and comparing with the
        // remainder avoids adding to an unchecked length.
        if (bytes.size() < kRecordHeader || GetU32(bytes.data()) > bytes.size() - kRecordHeader)
            throw LibraryError(damage);
        const std::size_t size = kRecordHeader + GetU32(bytes.data());
        records.push_back(DecodeRecord(bytes.substr(0, size), damage));
        bytes.remove_prefix(size);
    }
    return records;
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
    // Starts from all ones and inverts at the end, so empty input gives 0 and "123456789" gives
    // 0xCBF43926.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The function-level try also covers the opening of file_ in the initialiser list. No records are
// read here; readEnd_ starts just past the magic, ready for the first ReadNew.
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
        // CreateNew makes the existence test and the creation one step, so two processes cannot
        // both create the log.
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

std::optional<RecordLog::Frame> RecordLog::ReadFrame(std::uint64_t fileSize)
{
    if (readEnd_ + kTagSize > fileSize)
        return std::nullopt;
    char tag[kTagSize];
    file_.ReadAt(readEnd_, tag, kTagSize);
    return std::string_view(tag, kTagSize) == kBatchTag ? ReadBatch(fileSize) : ReadLoneRecord(fileSize);
}

std::optional<RecordLog::Frame> RecordLog::ReadBatch(std::uint64_t fileSize)
{
    if (readEnd_ + kBatchHeader > fileSize)
        return std::nullopt;
    char head[kBatchHeader];
    file_.ReadAt(readEnd_, head, kBatchHeader);
    // The header is verified before its length is used. Otherwise a damaged, too large length
    // would pass for an unfinished batch, and the next append would cut it away instead of
    // reporting damage.
    if (Crc32(std::string_view(head, kBatchHeader - 4)) != GetU32(head + kBatchHeader - 4))
        throw LibraryError(damageCode_);
    const std::uint64_t size = kBatchHeader + GetU32(head + 4);
    if (readEnd_ + size > fileSize)
        return std::nullopt; // a batch still being written, or one a crash cut off
    std::string records(size - kBatchHeader, '\0');
    file_.ReadAt(readEnd_ + kBatchHeader, records.data(), records.size());
    if (Crc32(records) != GetU32(head + 8))
        throw LibraryError(damageCode_);
    return Frame{DecodeRecords(records, damageCode_), size};
}

std::optional<RecordLog::Frame> RecordLog::ReadLoneRecord(std::uint64_t fileSize)
{
    if (readEnd_ + kRecordHeader > fileSize)
        return std::nullopt;
    char head[kRecordHeader];
    file_.ReadAt(readEnd_, head, kRecordHeader);
    // A lone record has no checksum over its header, so the payload limit is the only test of the
    // length before it is used.
    const std::uint32_t length = GetU32(head);
    if (length > kMaxPayload)
        throw LibraryError(damageCode_);
    const std::uint64_t size = kRecordHeader + length;
    if (readEnd_ + size > fileSize)
        return std::nullopt; // a record a crash cut off
    std::string bytes(size, '\0');
    file_.ReadAt(readEnd_, bytes.data(), bytes.size());
    return Frame{{DecodeRecord(bytes, damageCode_)}, size};
}

void RecordLog::ReadNew(const Sink& sink)
{
    try {
        const std::uint64_t size = file_.Size();
        while (const std::optional<Frame> frame = ReadFrame(size)) {
            // The position moves before the records are handed out, so a sink that throws is not
            // given this frame again.
            readEnd_ += frame->size;
            for (const LogRecord& record : frame->records)
                sink(record);
        }
    } catch (const base::FileError&) {
        throw LibraryError(kFileError);
    }
}

void RecordLog::LockForWriting()
{
    // Waits about 200 ms in all (40 tries, 5 ms apart) before giving up.
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        if (file_.LockRange(kLockOffset, 1))
            return;
        std::this_thread::sleep_for(kLockPause);
    }
    throw LibraryError(kDictionaryLocked);
}

void RecordLog::Append(const std::vector<LogRecord>& records, const Sink& sink)
{
    Append(VectorBatch(records), sink);
}

void RecordLog::Append(const RecordBatch& records, const Sink& sink)
{
    // Done before locking and reading, so a batch that is too large is refused with no effect on
    // the file or the sink.
    const std::uint32_t length = BatchLength(records);
    LockForWriting();
    try {
        ReadNew(sink);
        const std::string bytes = EncodeBatch(records, length);
        // Bytes past readEnd_ are an unfinished frame, since ReadNew took every whole one and the
        // lock keeps other appenders out.
        if (file_.Size() != readEnd_)
            file_.Truncate(readEnd_);
        file_.WriteAt(readEnd_, bytes.data(), bytes.size());
        file_.Commit();
        // Moves only after the commit, so a failed write leaves the old position. It also means a
        // later ReadNew skips this batch: the sink never receives the caller's own records.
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
