// An open registry key owned by a C++ object, with typed reads and writes for the suite's own
// code: closed when the object goes, reads that check the value's type (a value of another
// type reports ERROR_UNSUPPORTED_TYPE), strings and lists of strings as UTF-16.
#pragma once

#include "platform/registry/Registry.h"

#include <string>
#include <string_view>
#include <vector>

namespace registry {

class RegKey {
public:
    RegKey() = default;
    // Takes ownership of an open handle (a predefined root is never closed).
    explicit RegKey(HKEY key) : key_(key) {}
    ~RegKey() { Close(); }
    RegKey(RegKey&& other) noexcept : key_(other.Detach()) {}
    RegKey& operator=(RegKey&& other) noexcept;
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;

    // Opens (or creates, with every missing level) `path` below `parent`, closing the key held
    // before. `disposition` tells REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
    LSTATUS Open(HKEY parent, std::u16string_view path, REGSAM access = KEY_READ);
    LSTATUS Create(HKEY parent, std::u16string_view path, REGSAM access = KEY_READ | KEY_WRITE,
                   DWORD* disposition = nullptr);
    void Close();
    HKEY Detach();
    HKEY Get() const { return key_; }
    explicit operator bool() const { return key_ != nullptr; }

    // The text of a REG_SZ or REG_EXPAND_SZ value up to its first zero (not expanded).
    LSTATUS QueryString(std::u16string_view name, std::u16string& text) const;
    // A REG_DWORD of 4 bytes; a REG_QWORD of 8.
    LSTATUS QueryDword(std::u16string_view name, DWORD& number) const;
    LSTATUS QueryQword(std::u16string_view name, ULONGLONG& number) const;
    // A REG_BINARY value's bytes.
    LSTATUS QueryBinary(std::u16string_view name, std::vector<BYTE>& bytes) const;
    // A REG_MULTI_SZ value's strings (the list ends at the first empty string).
    LSTATUS QueryMultiString(std::u16string_view name, std::vector<std::u16string>& strings) const;
    // Any value: its type and bytes exactly as stored.
    LSTATUS QueryRaw(std::u16string_view name, DWORD& type, std::string& bytes) const;

    // Strings are written with their terminating zero.
    LSTATUS SetString(std::u16string_view name, std::u16string_view text, DWORD type = REG_SZ) const;
    LSTATUS SetDword(std::u16string_view name, DWORD number) const;
    LSTATUS SetQword(std::u16string_view name, ULONGLONG number) const;
    LSTATUS SetBinary(std::u16string_view name, const void* data, std::size_t size) const;
    LSTATUS SetMultiString(std::u16string_view name, const std::vector<std::u16string>& strings) const;
    LSTATUS SetRaw(std::u16string_view name, DWORD type, std::string_view bytes) const;

    LSTATUS DeleteValue(std::u16string_view name) const;
    // Deletes the sub-key at `path` with everything below it.
    LSTATUS DeleteSubKeyTree(std::u16string_view path) const;

    // The names of the sub-keys and of the values, in enumeration order.
    LSTATUS SubKeyNames(std::vector<std::u16string>& names) const;
    LSTATUS ValueNames(std::vector<std::u16string>& names) const;

    // RegNotifyChangeKeyValue, asynchronous.
    LSTATUS NotifyChange(bool watchSubtree, DWORD filter, base::Event& event) const;

private:
    HKEY key_ = nullptr;
};

} // namespace registry
