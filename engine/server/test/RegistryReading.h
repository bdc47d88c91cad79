// Reading the registry in tests of a program's registration: a string value, whether a key
// exists, and the names of a key's sub-keys and its string values.
#pragma once

#include "platform/registry/Registry.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server::testing {

// The string value `name` of the key (its default value when `name` is null).
inline std::optional<std::u16string> RegistryValue(HKEY root, const std::u16string& key, const char16_t* name = nullptr)
{
    DWORD size = 0;
    if (RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::u16string value(size / sizeof(char16_t), u'\0');
    if (RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.resize(value.find(u'\0') == std::u16string::npos ? value.size() : value.find(u'\0'));
    return value;
}

inline bool RegistryKeyExists(HKEY root, const std::u16string& key)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

// The names of the key's sub-keys, or of its values.
inline std::vector<std::u16string> RegistryNames(HKEY root, const std::u16string& key, bool ofValues)
{
    std::vector<std::u16string> names;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return names;
    char16_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD size = 256;
        const LSTATUS status = ofValues ? RegEnumValueW(opened, i, name, &size, nullptr, nullptr, nullptr, nullptr)
                                        : RegEnumKeyExW(opened, i, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (status != ERROR_SUCCESS)
            break;
        names.emplace_back(name, size);
    }
    RegCloseKey(opened);
    return names;
}

inline std::vector<std::u16string> RegistrySubKeys(HKEY root, const std::u16string& key)
{
    return RegistryNames(root, key, false);
}

// The key's values by name; a value that is not a string reads "<not a string>".
inline std::map<std::u16string, std::u16string> RegistryValues(HKEY root, const std::u16string& key)
{
    std::map<std::u16string, std::u16string> values;
    for (const std::u16string& name : RegistryNames(root, key, true))
        values[name] = RegistryValue(root, key, name.c_str()).value_or(u"<not a string>");
    return values;
}

} // namespace server::testing
