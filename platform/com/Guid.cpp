/*
 * Converts GUIDs to and from their 38-character braced text and hashes them for unordered
 * containers. FormatGuid and ParseGuid do the conversion, and the global functions at the end wrap
 * them, adding null checks, a failure code and a copy into allocated or caller-supplied memory. No
 * call leaves state behind for the next.
 */
#include "platform/com/Guid.h"

#include "platform/com/TaskMemory.h"

#include <cstring>

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// Appends the low `digits` hexadecimal digits of `value`, most significant first.
void AppendHex(std::u16string& text, std::uint64_t value, int digits)
{
    // With 4 digits the shifts are 12, 8, 4 and 0, so 0x1F becomes "001F"; the leading zeros give
    // each field the fixed width that ParseGuid expects.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        text.push_back(kHexDigits[(value >> shift) & 0xF]);
}

int HexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Reads `digits` hexadecimal digits at `text[pos]`.
bool ReadHex(std::u16string_view text, std::size_t pos, int digits, std::uint64_t& value)
{
    // The caller must have checked that the text reaches pos + digits, because nothing here does.
    // When a bad character stops the loop, `value` holds only the digits before it.
    value = 0;
    for (int i = 0; i < digits; ++i) {
        const int digit = HexValue(text[pos + i]);
        if (digit < 0)
            return false;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return true;
}

HRESULT StringFromGuid(REFGUID guid, LPOLESTR* text)
{
    if (text == nullptr)
        return E_INVALIDARG;
    const std::u16string formatted = com::FormatGuid(guid);
    // The extra character is for the terminating NUL, which c_str() supplies to the copy below.
    auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((formatted.size() + 1) * sizeof(OLECHAR)));
    if (copy == nullptr)
        return E_OUTOFMEMORY;
    std::memcpy(copy, formatted.c_str(), (formatted.size() + 1) * sizeof(OLECHAR));
    *text = copy;
    return S_OK;
}

// Null text and malformed text both give the caller's `failure` code, and `guid` is written only
// after a complete parse.
HRESULT GuidFromString(LPCOLESTR text, GUID* guid, HRESULT failure)
{
    if (guid == nullptr)
        return E_INVALIDARG;
    if (text == nullptr)
        return failure;
    const std::optional<GUID> parsed = com::ParseGuid(text);
    if (!parsed)
        return failure;
    *guid = *parsed;
    return S_OK;
}

} // namespace

std::size_t std::hash<GUID>::operator()(const GUID& guid) const noexcept
{
    std::uint64_t low = 0;
    std::memcpy(&low, guid.Data4, sizeof(low));
    // Data1 fills bits 32 to 63, Data2 bits 16 to 31 and Data3 bits 0 to 15, so the three never
    // overlap. The multiplication keeps equal halves from simply cancelling in the xor.
    const std::uint64_t high = (std::uint64_t{guid.Data1} << 32) | (std::uint64_t{guid.Data2} << 16) | guid.Data3;
    return std::hash<std::uint64_t>{}(high * 0x9E3779B97F4A7C15ull ^ low);
}

namespace com {

std::u16string FormatGuid(const GUID& guid)
{
    std::u16string text;
    text.reserve(38);
    text.push_back(u'{');
    AppendHex(text, guid.Data1, 8);
    text.push_back(u'-');
    AppendHex(text, guid.Data2, 4);
    text.push_back(u'-');
    AppendHex(text, guid.Data3, 4);
    text.push_back(u'-');
    // Data4 is written byte by byte in array order, with the last dash after its second byte,
    // which makes groups of 4 and 12 digits.
    for (int i = 0; i < 8; ++i) {
        if (i == 2)
            text.push_back(u'-');
        AppendHex(text, guid.Data4[i], 2);
    }
    text.push_back(u'}');
    return text;
}

std::optional<GUID> ParseGuid(std::u16string_view text)
{
    // The length is tested first because front(), back() and the indexing are valid only on text
    // that long: 32 digits, 4 dashes and 2 braces.
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}' || text[9] != u'-' || text[14] != u'-' ||
        text[19] != u'-' || text[24] != u'-')
        return std::nullopt;
    GUID guid{};
    std::uint64_t value = 0;
    if (!ReadHex(text, 1, 8, value))
        return std::nullopt;
    guid.Data1 = static_cast<DWORD>(value);
    if (!ReadHex(text, 10, 4, value))
        return std::nullopt;
    guid.Data2 = static_cast<WORD>(value);
    if (!ReadHex(text, 15, 4, value))
        return std::nullopt;
    guid.Data3 = static_cast<WORD>(value);
    // The step from 22 to 25 jumps the dash at 24; the last byte takes characters 35 and 36, just
    // before the closing brace.
    static constexpr std::size_t kBytePositions[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!ReadHex(text, kBytePositions[i], 2, value))
            return std::nullopt;
        guid.Data4[i] = static_cast<BYTE>(value);
    }
    return guid;
}

} // namespace com

int StringFromGUID2(REFGUID guid, LPOLESTR text, int capacity)
{
    const std::u16string formatted = com::FormatGuid(guid);
    const int needed = static_cast<int>(formatted.size()) + 1;
    // A capacity of 38 is already too small, since the NUL makes 39; the buffer is then left
    // untouched.
    if (text == nullptr || capacity < needed)
        return 0;
    std::memcpy(text, formatted.c_str(), static_cast<std::size_t>(needed) * sizeof(OLECHAR));
    return needed;
}

HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text) { return StringFromGuid(clsid, text); }

HRESULT StringFromIID(REFIID iid, LPOLESTR* text) { return StringFromGuid(iid, text); }

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid) { return GuidFromString(text, clsid, CO_E_CLASSSTRING); }

HRESULT IIDFromString(LPCOLESTR text, IID* iid) { return GuidFromString(text, iid, CO_E_IIDSTRING); }
