// Globally unique identifiers as interfaces, classes and libraries are named: the
// 128-bit value, its registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", comparison
// and hashing, and the Windows-shaped conversions between the two.
#pragma once

#include "platform/base/HResult.h"
#include "platform/base/Types.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr IID IID_NULL = GUID_NULL;
inline constexpr CLSID CLSID_NULL = GUID_NULL;

constexpr bool operator==(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i])
            return false;
    }
    return true;
}

constexpr bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
constexpr bool IsEqualIID(REFIID a, REFIID b) { return a == b; }
constexpr bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

template <>
struct std::hash<GUID> {
    std::size_t operator()(const GUID& guid) const noexcept;
};

namespace com {

// The registry form, upper-case hexadecimal with braces.
std::u16string FormatGuid(const GUID& guid);

// Reads the registry form; braces are required, letter case is free.
std::optional<GUID> ParseGuid(std::u16string_view text);

} // namespace com

// Writes the registry form with its NUL into `text`; returns the characters written
// (39) or 0 when `capacity` is too small.
int StringFromGUID2(REFGUID guid, LPOLESTR text, int capacity);

// The registry form in memory from CoTaskMemAlloc, which the caller frees.
HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text);
HRESULT StringFromIID(REFIID iid, LPOLESTR* text);

// Reads the registry form: CO_E_CLASSSTRING (CO_E_IIDSTRING) for text that is not one.
HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);
HRESULT IIDFromString(LPCOLESTR text, IID* iid);
