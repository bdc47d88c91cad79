/*
 * Reads and writes typed registry values on a key that a subclass supplies. Each member operation
 * holds the key in a KeyUse for its own duration, so early returns give it back as well. Reads
 * gather the data in a local buffer, check type and size, and touch the caller's variable only at
 * the end. Narrow calls go through the registry's A functions, and the wide string calls convert
 * just the value name so that both kinds address the same value.
 */
#include "common/prefs/RegistryInterface.h"

#include "platform/text/Conversion.h"

#include <cstring>

namespace client {

namespace {

// Opens the interface's key for one operation and gives it back afterwards.
class KeyUse {
public:
    // Calls the virtual OpenKey, which may answer null; each user must test Get() before going on.
    // The owner is held by reference and has to outlive this object.
    explicit KeyUse(RegistryInterface& owner) : owner_(owner), key_(owner.OpenKey()) {}
    ~KeyUse()
    {
        if (key_ != nullptr)
            owner_.CloseKey(key_);
    }
    // A copy would hand the same key to CloseKey twice.
    KeyUse(const KeyUse&) = delete;
    KeyUse& operator=(const KeyUse&) = delete;

    HKEY Get() const { return key_; }

private:
    RegistryInterface& owner_;
    HKEY key_;
};

// A null name stands for the key's default value, so callers pass null on to the registry
// themselves and do not use the empty text returned here.
std::u16string WideName(const char* name)
{
    return name == nullptr ? std::u16string() : text::ToUtf16(name, CP_SHIFT_JIS);
}

// The data of a value of `wantedType` in two steps (type and size, then the bytes).
bool QueryTyped(HKEY key, const char* name, DWORD wantedType, std::vector<BYTE>& data)
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != wantedType)
        return false;
    // The value may change between the two calls. If it has grown, the second call fails for lack
    // of room; if it has another type by then, the second type check refuses it.
    std::vector<BYTE> buffer(size);
    if (RegQueryValueExA(key, name, nullptr, &type, buffer.data(), &size) != ERROR_SUCCESS || type != wantedType)
        return false;
    // A value that shrank in between reports its new size, and the unused tail is cut off.
    buffer.resize(size);
    data = std::move(buffer);
    return true;
}

bool QueryDword(HKEY key, const char* name, std::uint32_t& value)
{
    std::vector<BYTE> data;
    if (!QueryTyped(key, name, REG_DWORD, data) || data.size() != sizeof value)
        return false;
    // Built from bytes with the lowest first, so the result does not depend on the machine's byte
    // order: 10 27 00 00 in hexadecimal gives 0x2710, which is 10000.
    value = static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
            static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
    return true;
}

} // namespace

bool RegistryInterface::ReadString(const char* name, std::string& value)
{
    KeyUse key(*this);
    std::vector<BYTE> data;
    if (key.Get() == nullptr || !QueryTyped(key.Get(), name, REG_SZ, data))
        return false;
    const auto* bytes = reinterpret_cast<const char*>(data.data());
    // Stored text need not end in a zero, so the search is bounded by the data's size. The bytes
    // "ab", zero, "cd" give "ab".
    value.assign(bytes, ::strnlen(bytes, data.size()));
    return true;
}

bool RegistryInterface::ReadString(const char* name, std::u16string& value)
{
    KeyUse key(*this);
    if (key.Get() == nullptr)
        return false;
    const std::u16string wideName = WideName(name);
    const char16_t* namePointer = name == nullptr ? nullptr : wideName.c_str();
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExW(key.Get(), namePointer, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return false;
    // The size is in bytes and may be odd, so it is rounded up to give the call enough room: 5
    // bytes need 3 units.
    std::u16string buffer((size + 1) / 2, u'\0');
    if (RegQueryValueExW(key.Get(), namePointer, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    // Only whole units count, so 5 bytes leave 2 units and the odd byte is dropped. The next line
    // then stops at the first zero.
    buffer.resize(size / 2);
    value.assign(buffer.c_str());
    return true;
}

bool RegistryInterface::ReadInt(const char* name, std::uint32_t& value)
{
    KeyUse key(*this);
    return key.Get() != nullptr && QueryDword(key.Get(), name, value);
}

bool RegistryInterface::ReadInt(const char* name, std::int32_t& value)
{
    std::uint32_t bits = 0;
    if (!ReadInt(name, bits))
        return false;
    // Keeps the bit pattern, so a stored 0xFFFFFFFF reads back as -1, matching what WriteInt
    // stores for it.
    value = static_cast<std::int32_t>(bits);
    return true;
}

bool RegistryInterface::ReadBool(const char* name, bool& value)
{
    std::uint32_t bits = 0;
    if (!ReadInt(name, bits))
        return false;
    value = bits != 0;
    return true;
}

bool RegistryInterface::ReadBinary(const char* name, std::vector<BYTE>& data)
{
    KeyUse key(*this);
    std::vector<BYTE> read;
    // An empty block counts as a failed read, so a caller that gets true can rely on at least one
    // byte.
    if (key.Get() == nullptr || !QueryTyped(key.Get(), name, REG_BINARY, read) || read.empty())
        return false;
    data = std::move(read);
    return true;
}

void RegistryInterface::WriteString(const char* name, std::string_view value)
{
    KeyUse key(*this);
    if (key.Get() == nullptr)
        return;
    // A view need not be followed by a zero, so the text is copied to gain one. "ab" is then
    // stored as 3 bytes.
    const std::string terminated(value);
    RegSetValueExA(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(terminated.c_str()),
                   static_cast<DWORD>(terminated.size() + 1));
}

void RegistryInterface::WriteString(const char* name, std::u16string_view value)
{
    KeyUse key(*this);
    if (key.Get() == nullptr)
        return;
    const std::u16string wideName = WideName(name);
    const std::u16string terminated(value);
    // The registry counts bytes, not units: u"ab" with its zero takes (2 + 1) * 2 = 6.
    RegSetValueExW(key.Get(), name == nullptr ? nullptr : wideName.c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(terminated.c_str()),
                   static_cast<DWORD>((terminated.size() + 1) * sizeof(char16_t)));
}

void RegistryInterface::WriteInt(const char* name, std::int32_t value)
{
    KeyUse key(*this);
    if (key.Get() == nullptr)
        return;
    const auto bits = static_cast<std::uint32_t>(value);
    // The mirror of QueryDword, lowest byte first: -2 is stored as FE FF FF FF.
    const BYTE data[4] = {static_cast<BYTE>(bits), static_cast<BYTE>(bits >> 8), static_cast<BYTE>(bits >> 16),
                          static_cast<BYTE>(bits >> 24)};
    RegSetValueExA(key.Get(), name, 0, REG_DWORD, data, sizeof data);
}

LSTATUS RegistryInterface::WriteBinary(const char* name, std::span<const BYTE> data)
{
    KeyUse key(*this);
    if (key.Get() == nullptr)
        return ERROR_INVALID_HANDLE;
    return RegSetValueExA(key.Get(), name, 0, REG_BINARY, data.data(), static_cast<DWORD>(data.size()));
}

void RegistryInterface::DeleteValue(const char* name)
{
    KeyUse key(*this);
    if (key.Get() != nullptr)
        RegDeleteValueA(key.Get(), name);
}

std::vector<std::string> RegistryInterface::GetValueNames()
{
    KeyUse key(*this);
    return key.Get() == nullptr ? std::vector<std::string>() : EnumerateValueNames(key.Get());
}

RegistryInterfaceOnKey::~RegistryInterfaceOnKey()
{
    // Closed directly, because CloseKey does nothing in this class so that the handle survives
    // from one operation to the next.
    if (key_ != nullptr)
        RegCloseKey(key_);
}

std::vector<std::string> EnumerateValueNames(HKEY key)
{
    std::vector<std::string> names;
    std::string buffer(260, '\0');
    for (DWORD index = 0;; ++index) {
        // The call overwrites the length with that of the name found, so it must be set to the
        // full buffer size again for each index.
        DWORD length = static_cast<DWORD>(buffer.size());
        LSTATUS status = RegEnumValueA(key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_MORE_DATA) {
            // A long name is listed whole: the buffer grows to the size the registry asks.
            buffer.resize(length);
            length = static_cast<DWORD>(buffer.size());
            status = RegEnumValueA(key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
        }
        // The normal end of the list and a real error both stop here, and the names found so far
        // are returned.
        if (status != ERROR_SUCCESS)
            break;
        names.emplace_back(buffer.data(), length);
    }
    return names;
}

} // namespace client
