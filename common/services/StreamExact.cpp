/*
 * Wraps stream calls so that a caller gets either the whole transfer or an exception. The list and
 * string functions build on the two exact transfers, which share one check of the result. Values
 * are written as they lie in memory, and readers must ask for them in the order they were written.
 */
#include "common/services/StreamExact.h"

#include <cstdint>

namespace client {

namespace {

void CheckTransfer(HRESULT hr, ULONG transferred, ULONG count)
{
    if (FAILED(hr))
        throw hr;
    // A stream may report success, such as S_FALSE, for a short transfer, so the count is compared
    // as well.
    if (transferred != count)
        throw CONVERT10_E_STG_FMT;
}

} // namespace

void StreamReadExact(IStream* stream, void* buffer, ULONG count)
{
    if (count == 0)
        return;
    ULONG read = 0;
    const HRESULT hr = stream->Read(buffer, count, &read);
    CheckTransfer(hr, read, count);
}

void StreamWriteExact(IStream* stream, const void* buffer, ULONG count)
{
    // Lets callers pass an empty buffer, whose pointer may be null, without reaching the stream.
    if (count == 0)
        return;
    ULONG written = 0;
    const HRESULT hr = stream->Write(buffer, count, &written);
    CheckTransfer(hr, written, count);
}

std::u16string StreamReadWideString(IStream* stream)
{
    std::u16string text;
    for (;;) {
        char16_t unit = 0;
        // Reading one unit at a time leaves the position just behind the zero unit, where the next
        // value starts. A missing zero unit ends in the exception for a short read.
        StreamReadExact(stream, &unit, sizeof unit);
        if (unit == 0)
            return text;
        text += unit;
    }
}

void StreamWriteWideString(IStream* stream, std::u16string_view text)
{
    const std::u16string terminated = std::u16string(text) + u'\0';
    StreamWriteExact(stream, terminated.data(), static_cast<ULONG>(terminated.size() * sizeof(char16_t)));
}

std::vector<std::u16string> StreamReadWideStringList(IStream* stream)
{
    std::uint32_t count = 0;
    StreamReadExact(stream, &count, sizeof count);
    // No room is reserved from the count: a damaged count ends with the stream's end.
    std::vector<std::u16string> strings;
    for (std::uint32_t i = 0; i < count; ++i)
        strings.push_back(StreamReadWideString(stream));
    return strings;
}

std::vector<TextRange> StreamReadSpanList(IStream* stream)
{
    std::uint32_t count = 0;
    StreamReadExact(stream, &count, sizeof count);
    RequireStreamRoom(stream, count, 2 * sizeof(std::uint32_t));
    std::vector<std::uint32_t> values(2 * std::size_t{count});
    StreamReadExact(stream, values.data(), static_cast<ULONG>(values.size() * sizeof(std::uint32_t)));
    std::vector<TextRange> ranges(count);
    for (std::uint32_t i = 0; i < count; ++i)
        ranges[i] = {values[2 * i], values[2 * i + 1]};
    return ranges;
}

void StreamWriteSpanList(IStream* stream, const std::vector<TextRange>& ranges)
{
    std::vector<std::uint32_t> values;
    values.reserve(1 + 2 * ranges.size());
    // The count leads the same block as the pairs: the single range with start 5 and length 3 is
    // written as 1, 5, 3, which is 12 bytes.
    values.push_back(static_cast<std::uint32_t>(ranges.size()));
    for (const TextRange& range : ranges) {
        values.push_back(range.start);
        values.push_back(range.length);
    }
    StreamWriteExact(stream, values.data(), static_cast<ULONG>(values.size() * sizeof(std::uint32_t)));
}

ULONGLONG StreamBytesLeft(IStream* stream)
{
    ULARGE_INTEGER position{};
    ULARGE_INTEGER end{};
    HRESULT hr = stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_CUR, &position);
    if (SUCCEEDED(hr))
        hr = stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_END, &end);
    // The size is found by seeking to the end, so the old position must be restored before
    // returning. If a seek fails, the position may have moved.
    if (SUCCEEDED(hr))
        hr = stream->Seek(LARGE_INTEGER{static_cast<LONGLONG>(position.QuadPart)}, STREAM_SEEK_SET, nullptr);
    if (FAILED(hr))
        throw hr;
    // A position may lie beyond the end of a stream; that counts as nothing left instead of
    // wrapping to a huge number.
    return end.QuadPart > position.QuadPart ? end.QuadPart - position.QuadPart : 0;
}

void RequireStreamRoom(IStream* stream, ULONGLONG count, ULONGLONG recordSize)
{
    // Dividing avoids the overflow that count times size could have. With 20 bytes left and
    // records of 8, two fit and a count of 3 throws. The record size must not be zero.
    if (count > StreamBytesLeft(stream) / recordSize)
        throw CONVERT10_E_STG_FMT;
}

DWORD StreamTell(IStream* stream)
{
    ULARGE_INTEGER position{};
    const HRESULT hr = stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_CUR, &position);
    if (FAILED(hr))
        throw hr;
    return static_cast<DWORD>(position.QuadPart);
}

void StreamSeek(IStream* stream, LONG offset, DWORD origin)
{
    // The offset is signed, so a negative one moves back from the current position or the end.
    const HRESULT hr = stream->Seek(LARGE_INTEGER{offset}, origin, nullptr);
    if (FAILED(hr))
        throw hr;
}

} // namespace client
