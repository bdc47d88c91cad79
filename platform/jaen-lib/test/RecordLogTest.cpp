#include "platform/jaen-lib/RecordLog.h"

#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace jaenlib {
namespace {

constexpr std::string_view kMagic = "TEST-LOG 1\n";

std::vector<std::string> ReadAll(RecordLog& log)
{
    std::vector<std::string> payloads;
    log.ReadNew([&](const LogRecord& r) { payloads.push_back(std::to_string(r.kind) + ":" + r.payload); });
    return payloads;
}

void Ignore(const LogRecord&) {}

std::string U32(std::uint32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A record as files written before batches hold it, alone: payload length, checksum of
// kind and payload, kind, payload.
std::string LoneRecord(std::uint8_t kind, std::string_view payload)
{
    const std::string body = static_cast<char>(kind) + std::string(payload);
    return U32(static_cast<std::uint32_t>(payload.size())) + U32(Crc32(body)) + body;
}

// Records that have sizes and nothing else: an append must refuse them on their sizes alone.
class SizeOnlyBatch : public RecordBatch {
public:
    SizeOnlyBatch(std::size_t count, std::uint64_t size) : count_(count), size_(size) {}
    std::size_t Count() const override { return count_; }
    std::uint64_t PayloadSize(std::size_t) const override { return size_; }
    std::uint8_t Kind(std::size_t) const override { return 1; }
    std::string_view Payload(std::size_t) const override
    {
        ADD_FAILURE() << "a payload was read";
        return {};
    }

private:
    std::size_t count_;
    std::uint64_t size_;
};

class RecordLogTest : public ::testing::Test {
protected:
    std::filesystem::path MakeLog(int records)
    {
        auto path = folder_ / "log";
        EXPECT_TRUE(RecordLog::Create(path, kMagic));
        RecordLog log(path, kMagic, kDictionaryDamaged);
        for (int i = 0; i < records; ++i)
            log.Append({{1, "entry " + std::to_string(i)}}, Ignore);
        return path;
    }

    TempFolder folder_;
};

TEST_F(RecordLogTest, RecordsComeBackInOrderAfterReopening)
{
    auto path = MakeLog(3);
    EXPECT_FALSE(RecordLog::Create(path, kMagic));
    RecordLog log(path, kMagic, kDictionaryDamaged);
    EXPECT_EQ(ReadAll(log), (std::vector<std::string>{"1:entry 0", "1:entry 1", "1:entry 2"}));
    EXPECT_TRUE(ReadAll(log).empty());
}

TEST_F(RecordLogTest, AnAppendFirstReadsWhatAnotherHandleAppended)
{
    auto path = MakeLog(0);
    RecordLog first(path, kMagic, kDictionaryDamaged);
    RecordLog second(path, kMagic, kDictionaryDamaged);
    first.Append({{1, "a"}}, Ignore);
    std::vector<std::string> caughtUp;
    second.Append({{2, "b"}}, [&](const LogRecord& r) { caughtUp.push_back(r.payload); });
    EXPECT_EQ(caughtUp, std::vector<std::string>{"a"});
    RecordLog reader(path, kMagic, kDictionaryDamaged);
    EXPECT_EQ(ReadAll(reader), (std::vector<std::string>{"1:a", "2:b"}));
}

// A crash can stop an append at any byte: the records committed before it stay readable,
// and the next append cuts the torn record away.
TEST_F(RecordLogTest, AWriteCutOffAtAnyByteLosesNoCommittedRecord)
{
    auto path = MakeLog(2);
    const auto committed = std::filesystem::file_size(path);
    {
        RecordLog log(path, kMagic, kDictionaryDamaged);
        log.Append({{1, "torn record"}}, Ignore);
    }
    const auto full = std::filesystem::file_size(path);
    for (auto cut = committed; cut < full; ++cut) {
        SCOPED_TRACE(cut);
        std::filesystem::resize_file(path, cut);
        RecordLog log(path, kMagic, kDictionaryDamaged);
        EXPECT_EQ(ReadAll(log), (std::vector<std::string>{"1:entry 0", "1:entry 1"}));
        log.Append({{1, "next"}}, Ignore);
        RecordLog again(path, kMagic, kDictionaryDamaged);
        EXPECT_EQ(ReadAll(again), (std::vector<std::string>{"1:entry 0", "1:entry 1", "1:next"}));
        std::filesystem::resize_file(path, committed);
        std::filesystem::resize_file(path, full); // restore the torn record's length with zeros
        std::filesystem::resize_file(path, committed);
        RecordLog restore(path, kMagic, kDictionaryDamaged);
        restore.Append({{1, "torn record"}}, Ignore);
    }
}

// A batch is the tag "BTCH" (4 bytes), its records' length (4), their checksum (4), the
// header's checksum (4), then records of 9 header bytes and the payload.
TEST_F(RecordLogTest, DamagedFilesAreRefused)
{
    struct Case {
        const char* what;
        void (*spoil)(std::string&);
    };
    constexpr std::size_t kRecord = kMagic.size() + 16;
    const Case cases[] = {
        {"empty file", [](std::string& s) { s.clear(); }},
        {"header cut short", [](std::string& s) { s.resize(4); }},
        {"other magic", [](std::string& s) { s[0] = 'X'; }},
        {"flipped payload byte", [](std::string& s) { s[kRecord + 12] ^= 0x20; }},
        {"flipped record checksum", [](std::string& s) { s[kRecord + 5] ^= 0x01; }},
        {"flipped record length", [](std::string& s) { s[kRecord] ^= 0x01; }},
        {"flipped batch length", [](std::string& s) { s[kMagic.size() + 5] ^= 0x01; }},
        {"flipped batch checksum", [](std::string& s) { s[kMagic.size() + 8] ^= 0x01; }},
        {"flipped header checksum", [](std::string& s) { s[kMagic.size() + 13] ^= 0x01; }},
        {"huge length", [](std::string& s) { s[kMagic.size() + 3] = '\x7f'; }},
        {"huge lone record length",
         [](std::string& s) {
             s.insert(kMagic.size(), LoneRecord(1, "x"));
             s[kMagic.size() + 3] = '\x7f';
         }},
    };
    auto path = MakeLog(2);
    const std::string good = ReadWholeFile(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        c.spoil(bytes);
        WriteWholeFile(path, bytes);
        try {
            RecordLog log(path, kMagic, kMemoryDamaged);
            ReadAll(log);
            FAIL() << "damage not noticed";
        } catch (const LibraryError& error) {
            EXPECT_EQ(error.Code(), kMemoryDamaged);
        }
    }
}

// A crash can stop the append of a batch at any byte: the batch then comes back whole or
// not at all, the batches committed before it stay, and the next append cuts it away.
TEST_F(RecordLogTest, ABatchCutOffAtAnyByteComesBackWholeOrNotAtAll)
{
    auto path = MakeLog(0);
    {
        RecordLog log(path, kMagic, kDictionaryDamaged);
        log.Append({{1, "kept a"}, {2, "kept b"}}, Ignore);
        log.Append({{1, "kept c"}}, Ignore);
    }
    const std::string committed = ReadWholeFile(path);
    {
        RecordLog log(path, kMagic, kDictionaryDamaged);
        log.Append({{1, "batch 1"}, {1, "batch 2"}, {2, "batch 3"}}, Ignore);
    }
    const std::string full = ReadWholeFile(path);
    const std::vector<std::string> before{"1:kept a", "2:kept b", "1:kept c"};
    for (std::size_t cut = committed.size(); cut <= full.size(); ++cut) {
        SCOPED_TRACE(cut);
        WriteWholeFile(path, full.substr(0, cut));
        std::vector<std::string> expected = before;
        if (cut == full.size())
            expected.insert(expected.end(), {"1:batch 1", "1:batch 2", "2:batch 3"});
        RecordLog log(path, kMagic, kDictionaryDamaged);
        EXPECT_EQ(ReadAll(log), expected);
        log.Append({{1, "next"}}, Ignore);
        expected.push_back("1:next");
        RecordLog again(path, kMagic, kDictionaryDamaged);
        EXPECT_EQ(ReadAll(again), expected);
    }
}

// Files written before batches hold lone records; they are read as they are, a lone record
// cut off at their end is dropped, and batches are appended after them.
TEST_F(RecordLogTest, FilesOfLoneRecordsAreReadAndGrowByBatches)
{
    const std::string older = std::string(kMagic) + LoneRecord(1, "lone a") + LoneRecord(2, "lone b");
    const std::string cutRecord = LoneRecord(1, "lone cut");
    auto path = folder_ / "older";
    for (std::size_t cut = 0; cut < cutRecord.size(); ++cut) {
        SCOPED_TRACE(cut);
        WriteWholeFile(path, older + cutRecord.substr(0, cut));
        RecordLog log(path, kMagic, kDictionaryDamaged);
        EXPECT_EQ(ReadAll(log), (std::vector<std::string>{"1:lone a", "2:lone b"}));
        log.Append({{1, "batch 1"}, {2, "batch 2"}}, Ignore);
        RecordLog again(path, kMagic, kDictionaryDamaged);
        EXPECT_EQ(ReadAll(again), (std::vector<std::string>{"1:lone a", "2:lone b", "1:batch 1", "2:batch 2"}));
    }
}

TEST_F(RecordLogTest, AWriterHoldingTheLockKeepsOthersOut)
{
    auto path = MakeLog(1);
    base::File holder(path, base::FileAccess::ReadWrite, base::FileShareReadWrite, base::FileDisposition::OpenExisting);
    ASSERT_TRUE(holder.LockRange(RecordLog::kLockOffset, 1));
    RecordLog log(path, kMagic, kDictionaryDamaged);
    try {
        log.Append({{1, "blocked"}}, Ignore);
        FAIL() << "appended past the lock";
    } catch (const LibraryError& error) {
        EXPECT_EQ(error.Code(), kDictionaryLocked);
    }
    holder.UnlockRange(RecordLog::kLockOffset, 1);
    log.Append({{1, "after"}}, Ignore);
    RecordLog reader(path, kMagic, kDictionaryDamaged);
    EXPECT_EQ(ReadAll(reader), (std::vector<std::string>{"1:entry 0", "1:after"}));
}

// A payload over 16 MiB, or a batch whose records pass the 4 GiB that its length field
// holds, is refused before anything is read or written: the file stays as it was to the
// byte, a torn batch at its end included, and the next append still works.
TEST_F(RecordLogTest, AnAppendTooLargeToStoreIsRefusedAndWritesNothing)
{
    constexpr std::uint64_t kMax = RecordLog::kMaxPayload;
    const std::vector<LogRecord> overLimit{{1, "small"}, {2, std::string(kMax + 1, 'x')}};
    const SizeOnlyBatch wrapsLength(256, kMax); // 256 * (9 + 16 MiB) is just over 4 GiB
    const SizeOnlyBatch hugeRecord(1, std::uint64_t{1} << 32);
    const struct {
        const char* what;
        std::function<void(RecordLog&, const RecordLog::Sink&)> append;
    } cases[] = {
        {"a payload one byte over 16 MiB", [&](RecordLog& log, const RecordLog::Sink& sink) { log.Append(overLimit, sink); }},
        {"a batch over 4 GiB", [&](RecordLog& log, const RecordLog::Sink& sink) { log.Append(wrapsLength, sink); }},
        {"a payload of 4 GiB", [&](RecordLog& log, const RecordLog::Sink& sink) { log.Append(hugeRecord, sink); }},
    };
    auto path = MakeLog(1);
    {
        RecordLog torn(path, kMagic, kDictionaryDamaged);
        torn.Append({{1, "torn"}}, Ignore);
    }
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 2);
    const std::string before = ReadWholeFile(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordLog log(path, kMagic, kDictionaryDamaged);
        int seen = 0;
        try {
            c.append(log, [&](const LogRecord&) { ++seen; });
            FAIL() << "appended";
        } catch (const LibraryError& error) {
            EXPECT_EQ(error.Code(), kRecordTooLarge);
        }
        EXPECT_EQ(seen, 0);
        EXPECT_TRUE(ReadWholeFile(path) == before) << "the file changed";
    }
    RecordLog log(path, kMagic, kDictionaryDamaged);
    log.Append({{1, "after"}, {2, std::string(kMax, 'y')}}, Ignore);
    RecordLog reader(path, kMagic, kDictionaryDamaged);
    std::vector<LogRecord> records;
    reader.ReadNew([&](const LogRecord& r) { records.push_back(r); });
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].payload, "after");
    EXPECT_EQ(records[2].payload.size(), kMax) << "a payload of 16 MiB exactly is stored";
}

} // namespace
} // namespace jaenlib
