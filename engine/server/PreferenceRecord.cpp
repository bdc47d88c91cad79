#include "engine/server/PreferenceRecord.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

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

// Reads the record through a buffer that a stream able to tell its position fills in blocks,
// so that a record of many short strings costs few calls of the stream: a stream of another
// process answers each call over the object layer. Finish seeks such a stream back over
// what was read ahead and not taken, so that it stands right after the record, as it would
// after reading the fields one by one. Any other stream is read field by field.
class RecordReader {
public:
    explicit RecordReader(IStream* stream) : stream_(stream)
    {
        ULARGE_INTEGER position{};
        readsAhead_ = SUCCEEDED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &position));
    }

    bool Read(void* bytes, ULONG count)
    {
        auto* out = static_cast<BYTE*>(bytes);
        while (count > 0) {
            if (next_ == buffer_.size() && !Fill(count))
                return false;
            const ULONG taken = std::min(count, static_cast<ULONG>(buffer_.size() - next_));
            std::memcpy(out, buffer_.data() + next_, taken);
            next_ += taken;
            out += taken;
            count -= taken;
        }
        return true;
    }

    void Finish()
    {
        const std::size_t unused = buffer_.size() - next_;
        if (unused > 0) {
            LARGE_INTEGER back{};
            back.QuadPart = -static_cast<LONGLONG>(unused);
            stream_->Seek(back, STREAM_SEEK_CUR, nullptr);
        }
        buffer_.clear();
        next_ = 0;
    }

private:
    static constexpr ULONG kBlock = 64 * 1024;

    // At least one more byte, at most `wanted` or a block; false at the stream's end or when
    // the read fails.
    bool Fill(ULONG wanted)
    {
        buffer_.resize(readsAhead_ ? std::max(wanted, kBlock) : wanted);
        ULONG read = 0;
        if (FAILED(stream_->Read(buffer_.data(), static_cast<ULONG>(buffer_.size()), &read)) || read == 0 ||
            read > buffer_.size()) {
            buffer_.clear();
            next_ = 0;
            return false;
        }
        buffer_.resize(read);
        next_ = 0;
        return true;
    }

    IStream* stream_;
    bool readsAhead_ = false;
    std::vector<BYTE> buffer_;
    std::size_t next_ = 0;
};

std::optional<DWORD> ReadNumber(RecordReader& reader)
{
    std::array<BYTE, 4> bytes{};
    if (!reader.Read(bytes.data(), 4))
        return std::nullopt;
    return DWORD{bytes[0]} | DWORD{bytes[1]} << 8 | DWORD{bytes[2]} << 16 | DWORD{bytes[3]} << 24;
}

std::optional<std::u16string> ReadString(RecordReader& reader)
{
    const std::optional<DWORD> length = ReadNumber(reader);
    if (!length || *length > kMaxPreferenceLength)
        return std::nullopt;
    std::string bytes(std::size_t{*length} * 2, '\0');
    if (!reader.Read(bytes.data(), static_cast<ULONG>(bytes.size())))
        return std::nullopt;
    std::u16string text(*length, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<BYTE>(bytes[2 * i]) | static_cast<BYTE>(bytes[2 * i + 1]) << 8);
    return text;
}

bool ReadPairs(RecordReader& reader, DWORD count, PreferenceMap& values)
{
    for (DWORD i = 0; i < count; ++i) {
        std::optional<std::u16string> name = ReadString(reader);
        if (!name)
            return false;
        std::optional<std::u16string> value = ReadString(reader);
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
        RecordReader reader(stream);
        const std::optional<DWORD> version = ReadNumber(reader);
        if (!version || *version != kPreferenceRecordVersion)
            return STG_E_READFAULT;
        const std::optional<DWORD> count = ReadNumber(reader);
        PreferenceMap values;
        if (!count || !ReadPairs(reader, *count, values))
            return STG_E_READFAULT;
        reader.Finish();
        loaded = std::move(values);
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

} // namespace server
