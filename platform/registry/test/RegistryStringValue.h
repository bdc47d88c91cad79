// Writes a string value for a test, making its key when missing.
#pragma once

#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <string>

inline void SetRegistryString(HKEY root, const char16_t* subKey, const char16_t* name, const std::u16string& value)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyW(root, subKey, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>((value.size() + 1) * sizeof(char16_t))),
              ERROR_SUCCESS);
    RegCloseKey(key);
}
