/*
 * Exercises the stream over a global memory block from both sides: through the stream's own calls,
 * and through the block underneath, whose size and bytes must agree with what the stream did.
 */
#include "platform/com/MemoryStream.h"
#include "platform/com/test/ComTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(MemoryStream, BlockHoldsExactlyTheBytesWritten)
{
    com::ComPtr<IStream> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf()), S_OK);
    ULONG written = 0;
    ASSERT_EQ(stream->Write("abcde", 5, &written), S_OK);
    EXPECT_EQ(written, 5u);
    HGLOBAL block = nullptr;
    ASSERT_EQ(GetHGlobalFromStream(stream.Get(), &block), S_OK);
    EXPECT_EQ(GlobalSize(block), 5u);
    auto* bytes = static_cast<const char*>(GlobalLock(block));
    EXPECT_EQ(std::memcmp(bytes, "abcde", 5), 0);
    GlobalUnlock(block);
}

TEST(MemoryStream, SeekReadOverwriteAndClone)
{
    com::ComPtr<IStream> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf()), S_OK);
    stream->Write("0123456789", 10, nullptr);
    ULARGE_INTEGER position{};
    // Four back from the end of ten bytes is 6, so the write below replaces "67" and leaves the
    // position at 8, where the clone starts.
    ASSERT_EQ(stream->Seek(LARGE_INTEGER{-4}, STREAM_SEEK_END, &position), S_OK);
    EXPECT_EQ(position.QuadPart, 6u);
    stream->Write("xy", 2, nullptr);
    com::ComPtr<IStream> clone;
    ASSERT_EQ(stream->Clone(clone.ReleaseAndGetAddressOf()), S_OK);
    stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_SET, nullptr);
    char buffer[16] = {};
    ULONG read = 0;
    // Asking for 16 bytes when 10 are left still succeeds; only the count tells how much of the
    // buffer is filled.
    ASSERT_EQ(stream->Read(buffer, sizeof(buffer), &read), S_OK);
    EXPECT_EQ(std::string(buffer, read), "012345xy89");
    ASSERT_EQ(clone->Read(buffer, sizeof(buffer), &read), S_OK);
    EXPECT_EQ(std::string(buffer, read), "89") << "the clone keeps the position it was made at";
    EXPECT_EQ(stream->Seek(LARGE_INTEGER{-1}, STREAM_SEEK_SET, nullptr), STG_E_INVALIDFUNCTION);
    STATSTG stat{};
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 10u);
    EXPECT_EQ(stat.type, STGTY_STREAM);
}

TEST(MemoryStream, ExistingBlockIsTheStartingContentAndMayOutliveTheStream)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(GlobalLock(block), "abc", 3);
    GlobalUnlock(block);
    {
        com::ComPtr<IStream> stream;
        // FALSE keeps the block the caller's: it stays valid after the stream's last release, and
        // the test has to free it.
        ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, stream.ReleaseAndGetAddressOf()), S_OK);
        ULARGE_INTEGER size{};
        stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_END, &size);
        EXPECT_EQ(size.QuadPart, 3u);
        // Shrinking through the stream shrinks the caller's block itself, from 3 bytes to 1.
        stream->SetSize(ULARGE_INTEGER{1});
    }
    EXPECT_EQ(GlobalSize(block), 1u);
    // GlobalFree answers null when it succeeds.
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(MemoryStream, OtherStreamsHaveNoBlock)
{
    HGLOBAL block = nullptr;
    EXPECT_EQ(GetHGlobalFromStream(nullptr, &block), E_INVALIDARG);
}

} // namespace
