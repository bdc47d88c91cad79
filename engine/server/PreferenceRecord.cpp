#include "engine/server/PreferenceRecord.h"

#include <array>
#include <new>
#include <optional>
#include <string_view>

namespace server {

namespace {

// The outcome of one write: S_OK, the stream's failure or STG_E_WRITEFAULT.
HRESULT WriteBytes(IStream* stream, const void* bytes, ULONG count)
{
    if (count == 0)
        return S_OK;
    ULONG written = 0;
    const HRESULT hr = stream->Write(bytes, count, &written);
    if (FAILED(hr))
        return hr;
    return written == count ? S_OK : STG_E_WRITEFAULT;
}

HRESULT WriteNumber(IStream* stream, DWORD number)
{
    const std::array<BYTE, 4> bytes{static_cast<BYTE>(number), static_cast<BYTE>(number >> 8),
                                    static_cast<BYTE>(number >> 16), static_cast<BYTE>(number >> 24)};
    return WriteBytes(stream, bytes.data(), 4);
}

HRESULT WriteString(IStream* stream, std::u16string_view text)
{
    HRESULT hr = WriteNumber(stream, static_cast<DWORD>(text.size()));
    for (std::size_t i = 0; SUCCEEDED(hr) && i < text.size(); ++i) {
        const std::array<BYTE, 2> unit{static_cast<BYTE>(text[i]), static_cast<BYTE>(text[i] >> 8)};
        hr = WriteBytes(stream, unit.data(), 2);
    }
    return hr;
}

bool ReadBytes(IStream* stream, void* bytes, ULONG count)
{
    if (count == 0)
        return true;
    ULONG read = 0;
    return SUCCEEDED(stream->Read(bytes, count, &read)) && read == count;
}

std::optional<DWORD> ReadNumber(IStream* stream)
{
    std::array<BYTE, 4> bytes{};
    if (!ReadBytes(stream, bytes.data(), 4))
        return std::nullopt;
    return DWORD{bytes[0]} | DWORD{bytes[1]} << 8 | DWORD{bytes[2]} << 16 | DWORD{bytes[3]} << 24;
}

std::optional<std::u16string> ReadString(IStream* stream)
{
    const std::optional<DWORD> length = ReadNumber(stream);
    if (!length || *length > kMaxPreferenceLength)
        return std::nullopt;
    std::string bytes(std::size_t{*length} * 2, '\0');
    if (!ReadBytes(stream, bytes.data(), static_cast<ULONG>(bytes.size())))
        return std::nullopt;
    std::u16string text(*length, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<BYTE>(bytes[2 * i]) | static_cast<BYTE>(bytes[2 * i + 1]) << 8);
    return text;
}

bool ReadPairs(IStream* stream, DWORD count, PreferenceMap& values)
{
    for (DWORD i = 0; i < count; ++i) {
        std::optional<std::u16string> name = ReadString(stream);
        if (!name)
            return false;
        std::optional<std::u16string> value = ReadString(stream);
        if (!value)
            return false;
        values.emplace(std::move(*name), std::move(*value));
    }
    return true;
}

} // namespace

HRESULT SavePreferenceRecord(IStream* stream, const PreferenceMap& values)
{
    if (stream == nullptr)
        return STG_E_INVALIDPOINTER;
    HRESULT hr = WriteNumber(stream, kPreferenceRecordVersion);
    if (SUCCEEDED(hr))
        hr = WriteNumber(stream, static_cast<DWORD>(values.size()));
    for (auto pair = values.begin(); SUCCEEDED(hr) && pair != values.end(); ++pair) {
        hr = WriteString(stream, pair->first);
        if (SUCCEEDED(hr))
            hr = WriteString(stream, pair->second);
    }
    return hr;
}

HRESULT LoadPreferenceRecord(IStream* stream, PreferenceMap& loaded)
{
    if (stream == nullptr)
        return STG_E_INVALIDPOINTER;
    try {
        const std::optional<DWORD> version = ReadNumber(stream);
        if (!version || *version != kPreferenceRecordVersion)
            return STG_E_READFAULT;
        const std::optional<DWORD> count = ReadNumber(stream);
        PreferenceMap values;
        if (!count || !ReadPairs(stream, *count, values))
            return STG_E_READFAULT;
        loaded = std::move(values);
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

} // namespace server
