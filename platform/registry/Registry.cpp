// The W calls, and what the A calls share with them: handing data and names out into the
// caller's buffers, and RegGetValue's checks.
#include "platform/registry/Registry.h"

#include "platform/registry/Keys.h"
#include "platform/registry/Names.h"
#include "platform/registry/RegistryBuffers.h"

#include <bit>
#include <cstring>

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

} // namespace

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

LONG HandOutGotValue(LONG rc, DWORD flags, DWORD gotType, const std::string& bytes, DWORD* type, void* data,
                     DWORD* dataSize)
{
    const DWORD given = dataSize != nullptr ? *dataSize : 0;
    if (rc == ERROR_SUCCESS)
        rc = HandOutData(bytes, gotType, type, static_cast<BYTE*>(data), dataSize);
    if (rc != ERROR_SUCCESS && (flags & RRF_ZEROONFAILURE) != 0 && data != nullptr)
        std::memset(data, 0, given);
    return rc;
}

} // namespace registry

using registry::ViewOf;

LSTATUS RegOpenKeyExW(HKEY key, const char16_t* subKey, DWORD, REGSAM desired, PHKEY result)
{
    return registry::OpenKey(key, ViewOf(subKey), desired, result);
}

LSTATUS RegOpenKeyW(HKEY key, const char16_t* subKey, PHKEY result)
{
    return registry::OpenKey(key, ViewOf(subKey), MAXIMUM_ALLOWED, result);
}

LSTATUS RegCreateKeyExW(HKEY key, const char16_t* subKey, DWORD, char16_t*, DWORD options, REGSAM desired,
                        LPSECURITY_ATTRIBUTES, PHKEY result, DWORD* disposition)
{
    if (subKey == nullptr)
        return ERROR_INVALID_PARAMETER;
    return registry::CreateKey(key, subKey, options, desired, result, disposition);
}

LSTATUS RegCreateKeyW(HKEY key, const char16_t* subKey, PHKEY result)
{
    return registry::CreateKey(key, ViewOf(subKey), REG_OPTION_NON_VOLATILE, MAXIMUM_ALLOWED, result, nullptr);
}

LSTATUS RegCloseKey(HKEY key) { return registry::CloseKey(key); }

LSTATUS RegQueryValueExW(HKEY key, const char16_t* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* dataSize)
{
    if (data != nullptr && dataSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    registry::ValueData value;
    const LONG rc = registry::QueryValue(key, ViewOf(valueName), value);
    if (rc != ERROR_SUCCESS)
        return rc;
    return registry::HandOutData(value.data, value.type, type, data, dataSize);
}

LSTATUS RegSetValueExW(HKEY key, const char16_t* valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    return registry::SetValue(key, ViewOf(valueName), type, data, dataSize);
}

LSTATUS RegGetValueW(HKEY key, const char16_t* subKey, const char16_t* valueName, DWORD flags, DWORD* type,
                     void* data, DWORD* dataSize)
{
    if (data != nullptr && dataSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::optional<std::u16string> sub;
    if (subKey != nullptr)
        sub.emplace(subKey);
    DWORD gotType = REG_NONE;
    std::string bytes;
    const LONG rc = registry::GetValueForCaller(key, sub, ViewOf(valueName), flags, false, gotType, bytes);
    return registry::HandOutGotValue(rc, flags, gotType, bytes, type, data, dataSize);
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, char16_t* name, DWORD* nameSize, DWORD*, char16_t* keyClass,
                      DWORD* classSize, FILETIME* lastWriteTime)
{
    if (name == nullptr || nameSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    registry::SubKey subKey;
    LONG rc = registry::EnumKey(key, index, subKey);
    if (rc != ERROR_SUCCESS)
        return rc;
    rc = registry::HandOutName<char16_t>(subKey.name, name, nameSize);
    if (rc != ERROR_SUCCESS)
        return rc;
    registry::HandOutEmptyClass(keyClass, classSize);
    if (lastWriteTime != nullptr)
        *lastWriteTime = registry::ToFileTime(subKey.written);
    return ERROR_SUCCESS;
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, char16_t* valueName, DWORD* valueNameSize, DWORD*, DWORD* type,
                      BYTE* data, DWORD* dataSize)
{
    if (valueName == nullptr || valueNameSize == nullptr || (data != nullptr && dataSize == nullptr))
        return ERROR_INVALID_PARAMETER;
    registry::NamedValue value;
    const LONG rc = registry::EnumValue(key, index, value);
    if (rc != ERROR_SUCCESS)
        return rc;
    return registry::HandOutNamedValue<char16_t>(value.name, value.value.type, value.value.data, valueName,
                                                 valueNameSize, type, data, dataSize);
}

LSTATUS RegDeleteValueW(HKEY key, const char16_t* valueName)
{
    return registry::DeleteValue(key, ViewOf(valueName));
}

LSTATUS RegDeleteKeyW(HKEY key, const char16_t* subKey)
{
    if (subKey == nullptr)
        return ERROR_INVALID_PARAMETER;
    return registry::DeleteKey(key, subKey);
}

LSTATUS RegDeleteTreeW(HKEY key, const char16_t* subKey)
{
    return registry::DeleteTree(key, subKey == nullptr ? std::nullopt : std::optional<std::u16string_view>(subKey));
}

LSTATUS RegQueryInfoKeyW(HKEY key, char16_t* keyClass, DWORD* classSize, DWORD*, DWORD* subKeys, DWORD* maxSubKeyLen,
                         DWORD* maxClassLen, DWORD* values, DWORD* maxValueNameLen, DWORD* maxValueLen,
                         DWORD* securityDescriptorSize, FILETIME* lastWriteTime)
{
    registry::KeyCounts counts;
    const LONG rc = registry::QueryInfo(key, counts);
    if (rc != ERROR_SUCCESS)
        return rc;
    registry::HandOutEmptyClass(keyClass, classSize);
    registry::HandOutCounts(counts, subKeys, maxSubKeyLen, maxClassLen, values, maxValueNameLen, maxValueLen,
                            securityDescriptorSize, lastWriteTime);
    return ERROR_SUCCESS;
}

LSTATUS RegFlushKey(HKEY key) { return registry::FlushKey(key); }

LSTATUS RegNotifyChangeKeyValue(HKEY key, BOOL watchSubtree, DWORD filter, base::Event* event, BOOL asynchronous)
{
    return registry::NotifyChange(key, watchSubtree != FALSE, filter, event, asynchronous != FALSE);
}
