// The W and A calls. Each call is made once, over the caller's character type: char16_t for
// the W calls, whose names and string data are the UTF-16 that the hives keep, and char for
// the A calls, whose text is code page 932 and converted on the way in and out. The W and A
// entry points of a call stand side by side at the end, each a thin adapter over it.
#include "platform/registry/Registry.h"

#include "platform/registry/Keys.h"
#include "platform/registry/Names.h"
#include "platform/registry/RegistryBuffers.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

static_assert(std::endian::native == std::endian::little, "UTF-16 data is kept as the host's UTF-16LE bytes");

namespace registry {

LONG HandOutData(std::string_view bytes, DWORD type, DWORD* typeOut, BYTE* data, DWORD* dataSize)
{
    if (typeOut != nullptr)
        *typeOut = type;
    const auto size = static_cast<DWORD>(bytes.size());
    if (data == nullptr) {
        if (dataSize != nullptr)
            *dataSize = size;
        return ERROR_SUCCESS;
    }
    if (*dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    if (!bytes.empty())
        std::memcpy(data, bytes.data(), bytes.size());
    *dataSize = size;
    return ERROR_SUCCESS;
}

FILETIME ToFileTime(std::int64_t count)
{
    const auto bits = static_cast<std::uint64_t>(count);
    return FILETIME{static_cast<DWORD>(bits & 0xFFFFFFFFu), static_cast<DWORD>(bits >> 32)};
}

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

std::u16string WideOf(std::string_view bytes)
{
    std::u16string text(bytes.size() / 2, u'\0');
    if (!text.empty())
        std::memcpy(text.data(), bytes.data(), text.size() * 2);
    return text;
}

std::string BytesOf(std::u16string_view text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

namespace {

DWORD TypeFlag(DWORD type)
{
    switch (type) {
    case REG_NONE: return RRF_RT_REG_NONE;
    case REG_SZ: return RRF_RT_REG_SZ;
    case REG_EXPAND_SZ: return RRF_RT_REG_EXPAND_SZ;
    case REG_BINARY: return RRF_RT_REG_BINARY;
    case REG_DWORD: return RRF_RT_REG_DWORD;
    case REG_MULTI_SZ: return RRF_RT_REG_MULTI_SZ;
    case REG_QWORD: return RRF_RT_REG_QWORD;
    default: return 0;
    }
}

// Ends the text (in units of `unit` bytes) with a zero unit when it does not end with one.
void Terminate(std::string& bytes, std::size_t unit)
{
    bytes.resize(bytes.size() / unit * unit);
    const bool terminated = bytes.size() >= unit && bytes.find_first_not_of('\0', bytes.size() - unit) == std::string::npos;
    if (!terminated)
        bytes.append(unit, '\0');
}

// RegGetValue's reading: the value of `name` in `subKey` (none or "": in `key`), checked
// against `flags`; string data zero-terminated, in code page 932 when `narrow`, expanded
// when REG_EXPAND_SZ and RRF_NOEXPAND is not given.
LONG GetValueForCaller(HKEY key, const std::optional<std::u16string>& subKey, std::u16string_view name, DWORD flags,
                       bool narrow, DWORD& type, std::string& bytes)
{
    if ((flags & RRF_RT_ANY) == 0 || ((flags & RRF_RT_REG_EXPAND_SZ) != 0 && (flags & RRF_NOEXPAND) == 0))
        return ERROR_INVALID_PARAMETER;
    ValueData value;
    LONG rc = ERROR_SUCCESS;
    if (subKey && !subKey->empty()) {
        HKEY opened = nullptr;
        rc = OpenKey(key, *subKey, KEY_QUERY_VALUE, &opened);
        if (rc != ERROR_SUCCESS)
            return rc;
        rc = QueryValue(opened, name, value);
        CloseKey(opened);
    } else {
        rc = QueryValue(key, name, value);
    }
    if (rc != ERROR_SUCCESS)
        return rc;

    const bool expand = value.type == REG_EXPAND_SZ && (flags & RRF_NOEXPAND) == 0;
    const DWORD checkedType = expand ? REG_SZ : value.type;
    if ((flags & RRF_RT_ANY) != RRF_RT_ANY && (flags & TypeFlag(checkedType)) == 0)
        return ERROR_UNSUPPORTED_TYPE;
    const DWORD rt = flags & RRF_RT_ANY;
    if ((value.type == REG_DWORD && value.data.size() != 4) || (value.type == REG_QWORD && value.data.size() != 8)
        || (value.type == REG_BINARY && rt == RRF_RT_DWORD && value.data.size() != 4)
        || (value.type == REG_BINARY && rt == RRF_RT_QWORD && value.data.size() != 8))
        return ERROR_DATATYPE_MISMATCH;

    bytes = std::move(value.data);
    type = value.type;
    if (!IsStringType(type))
        return ERROR_SUCCESS;
    if (narrow)
        bytes = NarrowOf(WideOf(bytes));
    const std::size_t unit = narrow ? 1 : 2;
    Terminate(bytes, unit);
    if (expand) {
        if (narrow) {
            const std::string expanded = ExpandEnvironment(std::string_view(bytes.c_str()));
            bytes.assign(expanded.c_str(), expanded.size() + 1);
        } else {
            const std::u16string text = WideOf(bytes);
            const std::u16string expanded = ExpandEnvironment(std::u16string_view(text.c_str()));
            bytes = BytesOf(std::u16string_view(expanded.c_str(), expanded.size() + 1));
        }
        type = REG_SZ;
    }
    return ERROR_SUCCESS;
}

// ---- The caller's text: UTF-16 as it is for the W calls, code page 932 converted for the A calls.

template <class Char>
constexpr bool kConverted = std::is_same_v<Char, char>;

// A name the caller gives, as UTF-16; null gives the empty name.
std::u16string_view NameIn(const char16_t* name) { return ViewOf(name); }
std::u16string NameIn(const char* name) { return name == nullptr ? std::u16string() : WidenedOf(name); }

// The same, null staying none.
template <class Char>
std::optional<std::u16string> OptionalNameIn(const Char* name)
{
    if (name == nullptr)
        return std::nullopt;
    return std::u16string(NameIn(name));
}

// A name handed out in the caller's text.
template <class Char>
auto NameOut(const std::u16string& name)
{
    if constexpr (kConverted<Char>)
        return NarrowOf(name);
    else
        return std::u16string_view(name);
}

// Value data handed out: string data in the caller's text.
template <class Char>
void DataOut(DWORD type, std::string& bytes)
{
    if (kConverted<Char> && IsStringType(type))
        bytes = NarrowOf(WideOf(bytes));
}

// ---- Each call over the caller's character type; the arguments are the Windows call's,
// less the reserved ones.

template <class Char>
LSTATUS RegCreateKeyEx(HKEY key, const Char* subKey, DWORD options, REGSAM desired, PHKEY result, DWORD* disposition)
{
    if (subKey == nullptr)
        return ERROR_INVALID_PARAMETER;
    return CreateKey(key, NameIn(subKey), options, desired, result, disposition);
}

template <class Char>
LSTATUS RegQueryValueEx(HKEY key, const Char* valueName, DWORD* type, BYTE* data, DWORD* dataSize)
{
    if (data != nullptr && dataSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    ValueData value;
    const LONG rc = QueryValue(key, NameIn(valueName), value);
    if (rc != ERROR_SUCCESS)
        return rc;
    DataOut<Char>(value.type, value.data);
    return HandOutData(value.data, value.type, type, data, dataSize);
}

template <class Char>
LSTATUS RegSetValueEx(HKEY key, const Char* valueName, DWORD type, const BYTE* data, DWORD dataSize)
{
    if (!kConverted<Char> || !IsStringType(type) || data == nullptr)
        return SetValue(key, NameIn(valueName), type, data, dataSize);
    const std::string bytes = BytesOf(WidenedOf(std::string_view(reinterpret_cast<const char*>(data), dataSize)));
    return SetValue(key, NameIn(valueName), type, reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
}

template <class Char>
LSTATUS RegGetValue(HKEY key, const Char* subKey, const Char* valueName, DWORD flags, DWORD* type, void* data,
                    DWORD* dataSize)
{
    if (data != nullptr && dataSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    DWORD gotType = REG_NONE;
    std::string bytes;
    const DWORD given = dataSize != nullptr ? *dataSize : 0;
    LONG rc = GetValueForCaller(key, OptionalNameIn(subKey), NameIn(valueName), flags, kConverted<Char>, gotType,
                                bytes);
    if (rc == ERROR_SUCCESS)
        rc = HandOutData(bytes, gotType, type, static_cast<BYTE*>(data), dataSize);
    if (rc != ERROR_SUCCESS && (flags & RRF_ZEROONFAILURE) != 0 && data != nullptr)
        std::memset(data, 0, given);
    return rc;
}

template <class Char>
LSTATUS RegEnumKeyEx(HKEY key, DWORD index, Char* name, DWORD* nameSize, Char* keyClass, DWORD* classSize,
                     FILETIME* lastWriteTime)
{
    if (name == nullptr || nameSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    SubKey subKey;
    LONG rc = EnumKey(key, index, subKey);
    if (rc != ERROR_SUCCESS)
        return rc;
    rc = HandOutName<Char>(NameOut<Char>(subKey.name), name, nameSize);
    if (rc != ERROR_SUCCESS)
        return rc;
    HandOutEmptyClass(keyClass, classSize);
    if (lastWriteTime != nullptr)
        *lastWriteTime = ToFileTime(subKey.written);
    return ERROR_SUCCESS;
}

template <class Char>
LSTATUS RegEnumValue(HKEY key, DWORD index, Char* valueName, DWORD* valueNameSize, DWORD* type, BYTE* data,
                     DWORD* dataSize)
{
    if (valueName == nullptr || valueNameSize == nullptr || (data != nullptr && dataSize == nullptr))
        return ERROR_INVALID_PARAMETER;
    NamedValue value;
    const LONG rc = EnumValue(key, index, value);
    if (rc != ERROR_SUCCESS)
        return rc;
    DataOut<Char>(value.value.type, value.value.data);
    return HandOutNamedValue<Char>(NameOut<Char>(value.name), value.value.type, value.value.data, valueName,
                                   valueNameSize, type, data, dataSize);
}

template <class Char>
LSTATUS RegDeleteKey(HKEY key, const Char* subKey)
{
    if (subKey == nullptr)
        return ERROR_INVALID_PARAMETER;
    return DeleteKey(key, NameIn(subKey));
}

template <class Char>
LSTATUS RegDeleteTree(HKEY key, const Char* subKey)
{
    if (subKey == nullptr)
        return DeleteTree(key, std::nullopt);
    const auto name = NameIn(subKey);
    return DeleteTree(key, std::u16string_view(name));
}

template <class Char>
LSTATUS RegQueryInfoKey(HKEY key, Char* keyClass, DWORD* classSize, DWORD* subKeys, DWORD* maxSubKeyLen,
                        DWORD* maxClassLen, DWORD* values, DWORD* maxValueNameLen, DWORD* maxValueLen,
                        DWORD* securityDescriptorSize, FILETIME* lastWriteTime)
{
    KeyCounts counts;
    std::vector<std::u16string> subKeyNames;
    std::vector<std::u16string> valueNames;
    // The A calls count the bytes of the names in code page 932, which only the names tell.
    const bool wantNames = kConverted<Char> && (maxSubKeyLen != nullptr || maxValueNameLen != nullptr);
    const LONG rc = QueryInfo(key, counts, wantNames ? &subKeyNames : nullptr, wantNames ? &valueNames : nullptr);
    if (rc != ERROR_SUCCESS)
        return rc;
    if (wantNames) {
        // The longest data stays the UTF-16 size, which is never less than what the narrow
        // form of any value needs.
        const auto longest = [](const std::vector<std::u16string>& names) {
            DWORD length = 0;
            for (const std::u16string& name : names)
                length = std::max(length, static_cast<DWORD>(NameOut<Char>(name).size()));
            return length;
        };
        counts.maxSubKeyLen = longest(subKeyNames);
        counts.maxValueNameLen = longest(valueNames);
    }
    HandOutEmptyClass(keyClass, classSize);
    HandOutCounts(counts, subKeys, maxSubKeyLen, maxClassLen, values, maxValueNameLen, maxValueLen,
                  securityDescriptorSize, lastWriteTime);
    return ERROR_SUCCESS;
}

} // namespace

} // namespace registry

// ---- The entry points, W and A side by side.

using registry::NameIn;

LSTATUS RegOpenKeyExW(HKEY key, const char16_t* subKey, DWORD, REGSAM desired, PHKEY result)
{
    return registry::OpenKey(key, NameIn(subKey), desired, result);
}
LSTATUS RegOpenKeyExA(HKEY key, const char* subKey, DWORD, REGSAM desired, PHKEY result)
{
    return registry::OpenKey(key, NameIn(subKey), desired, result);
}

LSTATUS RegOpenKeyW(HKEY key, const char16_t* subKey, PHKEY result)
{
    return registry::OpenKey(key, NameIn(subKey), MAXIMUM_ALLOWED, result);
}
LSTATUS RegOpenKeyA(HKEY key, const char* subKey, PHKEY result)
{
    return registry::OpenKey(key, NameIn(subKey), MAXIMUM_ALLOWED, result);
}

LSTATUS RegCreateKeyExW(HKEY key, const char16_t* subKey, DWORD, char16_t*, DWORD options, REGSAM desired,
                        LPSECURITY_ATTRIBUTES, PHKEY result, DWORD* disposition)
{
    return registry::RegCreateKeyEx(key, subKey, options, desired, result, disposition);
}
LSTATUS RegCreateKeyExA(HKEY key, const char* subKey, DWORD, char*, DWORD options, REGSAM desired,
                        LPSECURITY_ATTRIBUTES, PHKEY result, DWORD* disposition)
{
    return registry::RegCreateKeyEx(key, subKey, options, desired, result, disposition);
}

LSTATUS RegCreateKeyW(HKEY key, const char16_t* subKey, PHKEY result)
{
    return registry::CreateKey(key, NameIn(subKey), REG_OPTION_NON_VOLATILE, MAXIMUM_ALLOWED, result, nullptr);
}
LSTATUS RegCreateKeyA(HKEY key, const char* subKey, PHKEY result)
{
    return registry::CreateKey(key, NameIn(subKey), REG_OPTION_NON_VOLATILE, MAXIMUM_ALLOWED, result, nullptr);
}

LSTATUS RegCloseKey(HKEY key) { return registry::CloseKey(key); }

LSTATUS RegQueryValueExW(HKEY key, const char16_t* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* dataSize)
{
    return registry::RegQueryValueEx(key, valueName, type, data, dataSize);
}
LSTATUS RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* dataSize)
{
    return registry::RegQueryValueEx(key, valueName, type, data, dataSize);
}

LSTATUS RegSetValueExW(HKEY key, const char16_t* valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    return registry::RegSetValueEx(key, valueName, type, data, dataSize);
}
LSTATUS RegSetValueExA(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    return registry::RegSetValueEx(key, valueName, type, data, dataSize);
}

LSTATUS RegGetValueW(HKEY key, const char16_t* subKey, const char16_t* valueName, DWORD flags, DWORD* type,
                     void* data, DWORD* dataSize)
{
    return registry::RegGetValue(key, subKey, valueName, flags, type, data, dataSize);
}
LSTATUS RegGetValueA(HKEY key, const char* subKey, const char* valueName, DWORD flags, DWORD* type, void* data,
                     DWORD* dataSize)
{
    return registry::RegGetValue(key, subKey, valueName, flags, type, data, dataSize);
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, char16_t* name, DWORD* nameSize, DWORD*, char16_t* keyClass,
                      DWORD* classSize, FILETIME* lastWriteTime)
{
    return registry::RegEnumKeyEx(key, index, name, nameSize, keyClass, classSize, lastWriteTime);
}
LSTATUS RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD*, char* keyClass, DWORD* classSize,
                      FILETIME* lastWriteTime)
{
    return registry::RegEnumKeyEx(key, index, name, nameSize, keyClass, classSize, lastWriteTime);
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, char16_t* valueName, DWORD* valueNameSize, DWORD*, DWORD* type,
                      BYTE* data, DWORD* dataSize)
{
    return registry::RegEnumValue(key, index, valueName, valueNameSize, type, data, dataSize);
}
LSTATUS RegEnumValueA(HKEY key, DWORD index, char* valueName, DWORD* valueNameSize, DWORD*, DWORD* type, BYTE* data,
                      DWORD* dataSize)
{
    return registry::RegEnumValue(key, index, valueName, valueNameSize, type, data, dataSize);
}

LSTATUS RegDeleteValueW(HKEY key, const char16_t* valueName) { return registry::DeleteValue(key, NameIn(valueName)); }
LSTATUS RegDeleteValueA(HKEY key, const char* valueName) { return registry::DeleteValue(key, NameIn(valueName)); }

LSTATUS RegDeleteKeyW(HKEY key, const char16_t* subKey) { return registry::RegDeleteKey(key, subKey); }
LSTATUS RegDeleteKeyA(HKEY key, const char* subKey) { return registry::RegDeleteKey(key, subKey); }

LSTATUS RegDeleteTreeW(HKEY key, const char16_t* subKey) { return registry::RegDeleteTree(key, subKey); }
LSTATUS RegDeleteTreeA(HKEY key, const char* subKey) { return registry::RegDeleteTree(key, subKey); }

LSTATUS RegQueryInfoKeyW(HKEY key, char16_t* keyClass, DWORD* classSize, DWORD*, DWORD* subKeys, DWORD* maxSubKeyLen,
                         DWORD* maxClassLen, DWORD* values, DWORD* maxValueNameLen, DWORD* maxValueLen,
                         DWORD* securityDescriptorSize, FILETIME* lastWriteTime)
{
    return registry::RegQueryInfoKey(key, keyClass, classSize, subKeys, maxSubKeyLen, maxClassLen, values,
                                     maxValueNameLen, maxValueLen, securityDescriptorSize, lastWriteTime);
}
LSTATUS RegQueryInfoKeyA(HKEY key, char* keyClass, DWORD* classSize, DWORD*, DWORD* subKeys, DWORD* maxSubKeyLen,
                         DWORD* maxClassLen, DWORD* values, DWORD* maxValueNameLen, DWORD* maxValueLen,
                         DWORD* securityDescriptorSize, FILETIME* lastWriteTime)
{
    return registry::RegQueryInfoKey(key, keyClass, classSize, subKeys, maxSubKeyLen, maxClassLen, values,
                                     maxValueNameLen, maxValueLen, securityDescriptorSize, lastWriteTime);
}

LSTATUS RegFlushKey(HKEY key) { return registry::FlushKey(key); }

LSTATUS RegNotifyChangeKeyValue(HKEY key, BOOL watchSubtree, DWORD filter, base::Event* event, BOOL asynchronous)
{
    return registry::NotifyChange(key, watchSubtree != FALSE, filter, event, asynchronous != FALSE);
}
