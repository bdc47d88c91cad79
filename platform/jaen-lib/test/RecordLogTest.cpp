#include "platform/jaen-lib/RecordLog.h"

#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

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

TEST_F(RecordLogTest, DamagedFilesAreRefused)
{
    struct Case {
        const char* what;
        void (*spoil)(std::string&);
    };
    const Case cases[] = {
        {"empty file", [](std::string& s) { s.clear(); }},
        {"header cut short", [](std::string& s) { s.resize(4); }},
        {"other magic", [](std::string& s) { s[0] = 'X'; }},
        {"flipped payload byte", [](std::string& s) { s[kMagic.size() + 12] ^= 0x20; }},
        {"flipped checksum", [](std::string& s) { s[kMagic.size() + 5] ^= 0x01; }},
        {"huge length", [](std::string& s) { s[kMagic.size() + 3] = '\x7f'; }},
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

} // namespace
} // namespace jaenlib
