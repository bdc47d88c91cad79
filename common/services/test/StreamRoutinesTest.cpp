/*
 * Checks the stream helpers against an in-memory stream: wide strings and span lists must come
 * back as they were written, in a fixed byte layout. Damaged bytes must raise one particular error
 * code, and a failure of the stream itself must reach the caller with its own code. Thrown turns
 * the exception of a call into its HRESULT, or S_OK if nothing was thrown. Writing and reading
 * share one position, so each test seeks back before it reads what it wrote.
 */
#include "common/services/StreamExact.h"

#include "TestStreams.h"

#include <gtest/gtest.h>

namespace client {
namespace {

using testing::LimitedStream;
using testing::NewMemoryStream;
using testing::Thrown;

// Rewinds after writing, since the write leaves the position at the end and a reader would find
// nothing there.
com::ComPtr<IStream> StreamOf(const std::string& bytes)
{
    com::ComPtr<IStream> stream = NewMemoryStream();
    StreamWriteExact(stream.Get(), bytes.data(), static_cast<ULONG>(bytes.size()));
    StreamSeek(stream.Get(), 0, STREAM_SEEK_SET);
    return stream;
}

TEST(StreamRoutinesTest, WideStringsAndListsRoundTrip)
{
    com::ComPtr<IStream> stream = NewMemoryStream();
    const std::uint32_t count = 3;
    StreamWriteExact(stream.Get(), &count, sizeof count);
    for (const std::u16string text : {u"English to Japanese", u"", u"日本語"})
        StreamWriteWideString(stream.Get(), text);
    // A string takes two bytes a unit plus a two-byte terminator, so the sum is 4 + 40 + 2 + 8 =
    // 54; the empty string is its terminator alone.
    EXPECT_EQ(StreamTell(stream.Get()), 4u + 2 * (19 + 1) + 2 + 2 * (3 + 1));
    StreamSeek(stream.Get(), 0, STREAM_SEEK_SET);
    EXPECT_EQ(StreamReadWideStringList(stream.Get()), (std::vector<std::u16string>{u"English to Japanese", u"", u"日本語"}));
    // The last string is three units and a terminator, hence 8 bytes back from the end.
    StreamSeek(stream.Get(), -8, STREAM_SEEK_END);
    EXPECT_EQ(StreamReadWideString(stream.Get()), u"日本語");
}

TEST(StreamRoutinesTest, DamagedStreamsTable)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool list;
    };
    // Explicit lengths keep the embedded zeros, which a plain literal would end at.
    const Case cases[] = {
        {"no terminator", std::string("a\0b\0", 4), false},
        {"ends inside a unit", std::string("a\0b", 3), false},
        {"empty", std::string(), false},
        {"fewer strings than counted", std::string("\2\0\0\0a\0\0\0", 8), true},
        {"a huge count", std::string("\xFF\xFF\xFF\xFF", 4), true},
        {"a count cut short", std::string("\1\0", 2), true},
    };
    for (const Case& c : cases) {
        const com::ComPtr<IStream> stream = StreamOf(c.bytes);
        const HRESULT thrown = Thrown([&] {
            if (c.list)
                StreamReadWideStringList(stream.Get());
            else
                StreamReadWideString(stream.Get());
        });
        EXPECT_EQ(thrown, CONVERT10_E_STG_FMT) << c.what;
    }
}

TEST(StreamRoutinesTest, SpanListsRoundTripInTheirByteLayout)
{
    com::ComPtr<IStream> stream = NewMemoryStream();
    // Two spans take 4 + 2 * 8 = 20 bytes and the empty list only its 4-byte count, 24 in all.
    StreamWriteSpanList(stream.Get(), {{3, 4}, {0xFFFFFFFF, 0}});
    StreamWriteSpanList(stream.Get(), {});
    StreamSeek(stream.Get(), 0, STREAM_SEEK_SET);
    std::string bytes(24, '?');
    StreamReadExact(stream.Get(), bytes.data(), 24);
    EXPECT_EQ(bytes, std::string("\2\0\0\0\3\0\0\0\4\0\0\0\xFF\xFF\xFF\xFF\0\0\0\0\0\0\0\0", 24));
    EXPECT_EQ(StreamBytesLeft(stream.Get()), 0u);
    StreamSeek(stream.Get(), 0, STREAM_SEEK_SET);
    EXPECT_EQ(StreamReadSpanList(stream.Get()), (std::vector<TextRange>{{3, 4}, {0xFFFFFFFF, 0}}));
    EXPECT_EQ(StreamBytesLeft(stream.Get()), 4u);
    EXPECT_TRUE(StreamReadSpanList(stream.Get()).empty());
}

TEST(StreamRoutinesTest, ASpanListCountTheStreamCannotHoldIsRefused)
{
    // The second case counts two spans, which need 16 bytes, but only 12 follow the count; the
    // third ends inside the count.
    const std::string cases[] = {
        std::string("\xFF\xFF\xFF\xFF", 4),
        std::string("\2\0\0\0\1\0\0\0\2\0\0\0\3\0\0\0", 16),
        std::string("\1\0\0", 3),
    };
    for (const std::string& bytes : cases) {
        const com::ComPtr<IStream> stream = StreamOf(bytes);
        EXPECT_EQ(Thrown([&] { StreamReadSpanList(stream.Get()); }), CONVERT10_E_STG_FMT) << bytes.size();
    }
    const com::ComPtr<IStream> stream = StreamOf(std::string(12, '\0'));
    EXPECT_NO_THROW(RequireStreamRoom(stream.Get(), 3, 4));
    EXPECT_EQ(Thrown([&] { RequireStreamRoom(stream.Get(), 4, 3); }), S_OK) << "12 bytes hold four of three";
    // Two items of seven need 14 bytes, more than the 12 left; the checks leave the position at 0.
    EXPECT_EQ(Thrown([&] { RequireStreamRoom(stream.Get(), 2, 7); }), CONVERT10_E_STG_FMT);
    EXPECT_EQ(StreamTell(stream.Get()), 0u);
}

TEST(StreamRoutinesTest, FailuresOfTheStreamAreThrown)
{
    // "abc" with its terminator needs 8 bytes, so the stream fails after taking 3.
    const auto failing = LimitedStream::Create(3, STG_E_MEDIUMFULL);
    EXPECT_EQ(Thrown([&] { StreamWriteWideString(failing.Get(), u"abc"); }), STG_E_MEDIUMFULL);
    EXPECT_EQ(failing->data.size(), 3u) << "one write of the whole string";
    EXPECT_EQ(Thrown([&] { StreamTell(failing.Get()); }), E_NOTIMPL);
    EXPECT_EQ(Thrown([&] { StreamSeek(failing.Get(), 0, STREAM_SEEK_SET); }), E_NOTIMPL);
}

} // namespace
} // namespace client
