// Typed access to the values of one registry key: strings, 32-bit numbers, booleans and
// binary blocks, value listing and deletion. A subclass says how the key is opened and
// closed; every operation opens it once and closes it once. Reads answer whether they
// succeeded and leave their out-parameter alone when they did not. WriteBinary, which holds
// saved images whose loss must not pass unnoticed, answers the registry's error code; the
// other writes report nothing.
//
// Narrow strings and value names are code page 932 and pass through the registry's A
// calls. Wide strings are stored as their UTF-16 text and read back exactly.
#pragma once

#include "platform/base/Types.h"
#include "platform/registry/Registry.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace client {

class RegistryInterface {
public:
    virtual ~RegistryInterface() = default;

    // The key the typed operations work on, or null when it is not available.
    virtual HKEY OpenKey() = 0;
    // Gives back a key that OpenKey returned.
    virtual void CloseKey(HKEY key) = 0;

    // REG_SZ only; the text up to its first zero.
    bool ReadString(const char* name, std::string& value);
    bool ReadString(const char* name, std::u16string& value);
    // REG_DWORD of exactly 4 bytes.
    bool ReadInt(const char* name, std::int32_t& value);
    bool ReadInt(const char* name, std::uint32_t& value);
    // ReadInt; any value other than 0 is true.
    bool ReadBool(const char* name, bool& value);
    // REG_BINARY holding at least one byte.
    bool ReadBinary(const char* name, std::vector<BYTE>& data);

    // REG_SZ with its terminating zero (an empty string is one zero byte).
    void WriteString(const char* name, std::string_view value);
    void WriteString(const char* name, std::u16string_view value);
    void WriteInt(const char* name, std::int32_t value);
    // ERROR_SUCCESS, the registry's error code, or ERROR_INVALID_HANDLE when the key is not
    // available.
    [[nodiscard]] LSTATUS WriteBinary(const char* name, std::span<const BYTE> data);
    void DeleteValue(const char* name);

    // The key's value names in the registry's order, each whole however long.
    std::vector<std::string> GetValueNames();
};

// A RegistryInterface on a key that is already open. It owns the handle and closes it when
// destroyed, unless Detach gave it up first.
class RegistryInterfaceOnKey : public RegistryInterface {
public:
    explicit RegistryInterfaceOnKey(HKEY key = nullptr) : key_(key) {}
    ~RegistryInterfaceOnKey() override;
    RegistryInterfaceOnKey(const RegistryInterfaceOnKey&) = delete;
    RegistryInterfaceOnKey& operator=(const RegistryInterfaceOnKey&) = delete;

    HKEY OpenKey() override { return key_; }
    void CloseKey(HKEY) override {}

    // Forgets the handle without closing it.
    void Detach() { key_ = nullptr; }

protected:
    void Attach(HKEY key) { key_ = key; }

private:
    HKEY key_;
};

// The names of the values of an open key, in the registry's order, until the first failure.
std::vector<std::string> EnumerateValueNames(HKEY key);

} // namespace client
