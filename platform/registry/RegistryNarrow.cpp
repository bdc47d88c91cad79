// The A calls: names and string data converted between code page 932 and the UTF-16 that the
// hives keep, as Windows' A calls convert them.
#include "platform/registry/Keys.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBuffers.h"
#include "platform/text/Conversion.h"

namespace registry {

std::string NarrowOf(std::u16string_view text) { return text::FromUtf16(text, CP_ACP); }

std::u16string WidenedOf(std::string_view text) { return text::ToUtf16(text, CP_ACP); }

} // namespace registry

namespace {

using registry::NarrowOf;
using registry::WidenedOf;

// A narrow name as UTF-16; null stays null.
std::optional<std::u16string> Widened(const char* name)
{
    if (name == nullptr)
        return std::nullopt;
    return WidenedOf(name);
}

std::u16string WidenedOrEmpty(const char* name) { return name == nullptr ? std::u16string() : WidenedOf(name); }

} // namespace

LSTATUS RegOpenKeyExA(HKEY key, const char* subKey, DWORD, REGSAM desired, PHKEY result)
{
    return registry::OpenKey(key, WidenedOrEmpty(subKey), desired, result);
}

LSTATUS RegOpenKeyA(HKEY key, const char* subKey, PHKEY result)
{
    return registry::OpenKey(key, WidenedOrEmpty(subKey), MAXIMUM_ALLOWED, result);
}

LSTATUS RegCreateKeyExA(HKEY key, const char* subKey, DWORD, char*, DWORD options, REGSAM desired,
                        LPSECURITY_ATTRIBUTES, PHKEY result, DWORD* disposition)
{
    if (subKey == nullptr)
        return ERROR_INVALID_PARAMETER;
    return registry::CreateKey(key, WidenedOf(subKey), options, desired, result, disposition);
}

LSTATUS RegCreateKeyA(HKEY key, const char* subKey, PHKEY result)
{
    return registry::CreateKey(key, WidenedOrEmpty(subKey), REG_OPTION_NON_VOLATILE, MAXIMUM_ALLOWED, result,
                               nullptr);
}

LSTATUS RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* dataSize)
{
    if (data != nullptr && dataSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    registry::ValueData value;
    const LONG rc = registry::QueryValue(key, WidenedOrEmpty(valueName), value);
    if (rc != ERROR_SUCCESS)
        return rc;
    if (registry::IsStringType(value.type))
        value.data = NarrowOf(registry::WideOf(value.data));
    return registry::HandOutData(value.data, value.type, type, data, dataSize);
}

LSTATUS RegSetValueExA(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    if (data == nullptr && dataSize != 0)
        return ERROR_INVALID_PARAMETER;
    const std::u16string name = WidenedOrEmpty(valueName);
    if (!registry::IsStringType(type) || data == nullptr)
        return registry::SetValue(key, name, type, data, dataSize);
    const std::string bytes = registry::BytesOf(WidenedOf(std::string_view(reinterpret_cast<const char*>(data), dataSize)));
    return registry::SetValue(key, name, type, reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
}

LSTATUS RegGetValueA(HKEY key, const char* subKey, const char* valueName, DWORD flags, DWORD* type, void* data,
                     DWORD* dataSize)
{
    if (data != nullptr && dataSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    DWORD gotType = REG_NONE;
    std::string bytes;
    const LONG rc =
        registry::GetValueForCaller(key, Widened(subKey), WidenedOrEmpty(valueName), flags, true, gotType, bytes);
    return registry::HandOutGotValue(rc, flags, gotType, bytes, type, data, dataSize);
}

LSTATUS RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD*, char* keyClass, DWORD* classSize,
                      FILETIME* lastWriteTime)
{
    if (name == nullptr || nameSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    registry::SubKey subKey;
    LONG rc = registry::EnumKey(key, index, subKey);
    if (rc != ERROR_SUCCESS)
        return rc;
    rc = registry::HandOutName<char>(NarrowOf(subKey.name), name, nameSize);
    if (rc != ERROR_SUCCESS)
        return rc;
    registry::HandOutEmptyClass(keyClass, classSize);
    if (lastWriteTime != nullptr)
        *lastWriteTime = registry::ToFileTime(subKey.written);
    return ERROR_SUCCESS;
}

LSTATUS RegEnumValueA(HKEY key, DWORD index, char* valueName, DWORD* valueNameSize, DWORD*, DWORD* type, BYTE* data,
                      DWORD* dataSize)
{
    if (valueName == nullptr || valueNameSize == nullptr || (data != nullptr && dataSize == nullptr))
        return ERROR_INVALID_PARAMETER;
    registry::NamedValue value;
    const LONG rc = registry::EnumValue(key, index, value);
    if (rc != ERROR_SUCCESS)
        return rc;
    if (registry::IsStringType(value.value.type))
        value.value.data = NarrowOf(registry::WideOf(value.value.data));
    return registry::HandOutNamedValue<char>(NarrowOf(value.name), value.value.type, value.value.data, valueName,
                                             valueNameSize, type, data, dataSize);
}

LSTATUS RegDeleteValueA(HKEY key, const char* valueName)
{
    return registry::DeleteValue(key, WidenedOrEmpty(valueName));
}

LSTATUS RegDeleteKeyA(HKEY key, const char* subKey)
{
    if (subKey == nullptr)
        return ERROR_INVALID_PARAMETER;
    return registry::DeleteKey(key, WidenedOf(subKey));
}

LSTATUS RegDeleteTreeA(HKEY key, const char* subKey)
{
    if (subKey == nullptr)
        return registry::DeleteTree(key, std::nullopt);
    const std::u16string wide = WidenedOf(subKey);
    return registry::DeleteTree(key, std::u16string_view(wide));
}

LSTATUS RegQueryInfoKeyA(HKEY key, char* keyClass, DWORD* classSize, DWORD*, DWORD* subKeys, DWORD* maxSubKeyLen,
                         DWORD* maxClassLen, DWORD* values, DWORD* maxValueNameLen, DWORD* maxValueLen,
                         DWORD* securityDescriptorSize, FILETIME* lastWriteTime)
{
    registry::KeyCounts counts;
    std::vector<std::u16string> subKeyNames;
    std::vector<std::u16string> valueNames;
    const bool wantNames = maxSubKeyLen != nullptr || maxValueNameLen != nullptr;
    const LONG rc =
        registry::QueryInfo(key, counts, wantNames ? &subKeyNames : nullptr, wantNames ? &valueNames : nullptr);
    if (rc != ERROR_SUCCESS)
        return rc;
    // Lengths in the bytes of the narrow names. The longest data stays the UTF-16 size, which
    // is never less than what the narrow form of any value needs.
    counts.maxSubKeyLen = 0;
    for (const std::u16string& name : subKeyNames)
        counts.maxSubKeyLen = std::max(counts.maxSubKeyLen, static_cast<DWORD>(NarrowOf(name).size()));
    counts.maxValueNameLen = 0;
    for (const std::u16string& name : valueNames)
        counts.maxValueNameLen = std::max(counts.maxValueNameLen, static_cast<DWORD>(NarrowOf(name).size()));
    registry::HandOutEmptyClass(keyClass, classSize);
    registry::HandOutCounts(counts, subKeys, maxSubKeyLen, maxClassLen, values, maxValueNameLen, maxValueLen,
                            securityDescriptorSize, lastWriteTime);
    return ERROR_SUCCESS;
}
