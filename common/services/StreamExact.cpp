#include "common/services/StreamExact.h"

#include <cstdint>

namespace client {

namespace {

void CheckTransfer(HRESULT hr, ULONG transferred, ULONG count)
{
    if (FAILED(hr))
        throw hr;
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
    const HRESULT hr = stream->Seek(LARGE_INTEGER{offset}, origin, nullptr);
    if (FAILED(hr))
        throw hr;
}

} // namespace client
