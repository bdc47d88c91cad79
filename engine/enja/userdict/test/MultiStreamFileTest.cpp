/*
 * Drives the block container through create, write, close, select and read cycles, then reads the
 * raw bytes to pin down the layout on disk. A block is 64 bytes: a 3-byte link word and 61 bytes
 * of payload. Block 0 belongs to the container and stream 1 is the header stream, so the first
 * stream a test adds starts at block 2. A stream's id is the number of its first block, which lets
 * the tests predict the ids they get back.
 */
#include "engine/enja/userdict/MultiStreamFile.h"

#include "engine/enja/userdict/test/UserDictFixtures.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

constexpr DWORD kSignature = 0x12345678;

// The link word taken apart: kind is 0 for the first block of a stream, 1 for a continuation and 2
// for a free block. With last set, value counts the payload bytes in use; otherwise it is the next
// block of the chain, and 0 ends the free list.
struct LinkWord {
    unsigned kind;
    bool last;
    DWORD value;
    bool operator==(const LinkWord&) const = default;
};

LinkWord LinkOf(const std::string& bytes, DWORD block)
{
    // Without the cast a byte above 0x7F would sign-extend where char is signed and spoil the OR.
    // EC 01 00 gives 0x1EC: kind 0, last set, value 61.
    auto at = [&](int i) { return static_cast<unsigned char>(bytes.at(block * 64 + i)); };
    DWORD word = at(0) | at(1) << 8 | at(2) << 16;
    return {word & 3u, (word & 4u) != 0, word >> 3};
}

DWORD WriteStream(MultiStreamFile& file, std::size_t size, char fill = 'x')
{
    DWORD stream = file.NewStream();
    std::string bytes(size, fill);
    file.Write(bytes.data(), bytes.size());
    file.CloseStream();
    return stream;
}

class MultiStreamFileTest : public ::testing::Test {
protected:
    // A container whose header stream holds "hdr".
    std::unique_ptr<MultiStreamFile> Create()
    {
        auto file = std::make_unique<MultiStreamFile>(kSignature, path_, MultiStreamFile::OpenMode::CreateNew);
        // Four bytes, so the NUL is stored too. A new container starts with stream 1 open for
        // writing, hence no NewStream here.
        file->Write("hdr", 4);
        file->CloseStream();
        return file;
    }
    std::unique_ptr<MultiStreamFile> Open()
    {
        return std::make_unique<MultiStreamFile>(kSignature, path_, MultiStreamFile::OpenMode::OpenExisting);
    }

    // Must stay declared before path_, whose initializer uses it.
    TempFolder folder_;
    std::filesystem::path path_ = folder_ / "streams.bin";
};

TEST_F(MultiStreamFileTest, StreamsFillWholeBlocksThenChainAnother)
{
    auto file = Create();
    DWORD full = WriteStream(*file, 61);
    // One byte more than a block holds: 61 go to block 3 and the last one to block 4, whose other
    // 60 bytes must be zero.
    DWORD longer = WriteStream(*file, 62);
    file.reset();
    std::string bytes = test::ReadBytes(path_);
    ASSERT_EQ(bytes.size(), 5u * 64);
    EXPECT_EQ(full, 2u);
    EXPECT_EQ(LinkOf(bytes, 2), (LinkWord{0, true, 61}));
    EXPECT_EQ(longer, 3u);
    EXPECT_EQ(LinkOf(bytes, 3), (LinkWord{0, false, 4}));
    EXPECT_EQ(LinkOf(bytes, 4), (LinkWord{1, true, 1}));
    EXPECT_EQ(bytes.substr(4 * 64 + 3 + 1), std::string(60, '\0'));
}

TEST_F(MultiStreamFileTest, ReadingPastTheEndReturnsWhatTheStreamHolds)
{
    auto file = Create();
    DWORD stream = WriteStream(*file, 70);
    // Open() runs before the assignment destroys the old object, so for a moment the same path is
    // open twice.
    file = Open();
    file->SelectStream(stream);
    char buffer[100];
    EXPECT_EQ(file->Read(buffer, sizeof buffer), 70u);
    EXPECT_EQ(file->Read(buffer, sizeof buffer), 0u);
}

TEST_F(MultiStreamFileTest, DeletingTheLastStreamShortensTheFile)
{
    auto file = Create();
    WriteStream(*file, 100);
    DWORD last = WriteStream(*file, 10);
    DWORD before = file->FileSize();
    // The 10-byte stream sits in the file's last block, so deleting it cuts off 64 bytes at once,
    // with the file still open.
    file->DeleteStream(last);
    EXPECT_EQ(file->FileSize(), before - 64);
    EXPECT_EQ(std::filesystem::file_size(path_), before - 64);
}

TEST_F(MultiStreamFileTest, DeletedBlocksAreReusedMostRecentlyFreedFirst)
{
    auto file = Create();
    DWORD middle = WriteStream(*file, 100); // blocks 2 and 3
    WriteStream(*file, 10);                 // block 4
    // Block 2 is freed first and ends the list; block 3 is freed next, links to 2 and becomes the
    // head. The next two streams therefore get 3 and 2, and the third is appended as block 5.
    file->DeleteStream(middle);
    std::string bytes = test::ReadBytes(path_);
    EXPECT_EQ(LinkOf(bytes, 2), (LinkWord{2, false, 0}));
    EXPECT_EQ(LinkOf(bytes, 3), (LinkWord{2, false, 2}));
    EXPECT_EQ(WriteStream(*file, 10), 3u);
    EXPECT_EQ(WriteStream(*file, 10), 2u);
    EXPECT_EQ(WriteStream(*file, 10), 5u);
    file.reset();
    Open()->CheckContainer();
}

TEST_F(MultiStreamFileTest, DeletingTheHeaderStreamKeepsItsFirstBlock)
{
    auto file = std::make_unique<MultiStreamFile>(kSignature, path_, MultiStreamFile::OpenMode::CreateNew);
    std::string header(100, 'h');
    file->Write(header.data(), header.size());
    file->CloseStream();
    DWORD stream = WriteStream(*file, 10);
    // Stream 1 has to go on existing, so it is emptied and left open for writing; CloseStream then
    // completes it as a stream of no bytes.
    file->DeleteStream(1);
    EXPECT_TRUE(file->IsWriting());
    file->CloseStream();
    file = Open();
    file->SelectStream(1);
    char buffer[8];
    EXPECT_EQ(file->Read(buffer, sizeof buffer), 0u);
    file->SelectStream(stream);
}

TEST_F(MultiStreamFileTest, NextStreamWalksStreamStartsAndWrapsToTheHeader)
{
    auto file = Create();
    DWORD first = WriteStream(*file, 100);
    DWORD second = WriteStream(*file, 5);
    // Streams start at blocks 1, 2 and 4; block 3 continues stream 2 and must be stepped over.
    file->SelectStream(1);
    file->NextStream();
    EXPECT_EQ(file->CurrentStream(), first);
    file->NextStream();
    EXPECT_EQ(file->CurrentStream(), second);
    file->NextStream();
    EXPECT_EQ(file->CurrentStream(), 1u);
}

TEST_F(MultiStreamFileTest, OnlyStreamStartsCanBeSelectedOrDeleted)
{
    auto file = Create();
    WriteStream(*file, 100);
    // Block 3 exists but is a continuation, while 99 lies beyond the end; both are refused alike.
    EXPECT_THROW(file->SelectStream(3), MultiStreamFile::BadStreamIDException);
    EXPECT_THROW(file->DeleteStream(3), MultiStreamFile::BadStreamIDException);
    EXPECT_THROW(file->SelectStream(99), MultiStreamFile::BadStreamIDException);
}

TEST_F(MultiStreamFileTest, OpeningAndCreatingFailures)
{
    EXPECT_THROW(Open(), MultiStreamFile::FileNotFoundException);
    EXPECT_THROW(MultiStreamFile(kSignature, folder_.Path(), MultiStreamFile::OpenMode::OpenExisting),
                 MultiStreamFile::FileNotFoundException);
    test::WriteBytes(path_, "");
    EXPECT_THROW(Open(), client::CorruptFile);
    EXPECT_THROW(Create(), MultiStreamFile::FileAlreadyExistsException);
}

TEST_F(MultiStreamFileTest, WritesToAFileOpenedForReadingAreRefused)
{
    Create();
    auto file = Open();
    ASSERT_TRUE(file->IsWritable());
    file.reset();
    test::ReadOnlyFile readOnly(path_);
    if (!readOnly.Effective())
        GTEST_SKIP() << "the file cannot be made read-only here";
    file = Open();
    EXPECT_FALSE(file->IsWritable());
    std::string before = test::ReadBytes(path_);
    file->NewStream();
    file->Write("x", 1);
    // NewStream and Write get through on a read-only file; the refusal comes when the stream is
    // closed.
    EXPECT_THROW(file->CloseStream(), MultiStreamFile::NotEnoughSpaceException);
    EXPECT_EQ(test::ReadBytes(path_), before);
}

} // namespace
} // namespace enja
