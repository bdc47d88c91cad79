/*
 * Wraps one registry handle and turns typed reads and writes into calls that carry a type and raw
 * bytes. The typed reads go through QueryTyped, which rejects a value of another type before its
 * bytes are decoded; the typed writes build the bytes and hand them to SetRaw. Open, Create and
 * move assignment replace the handle held, while Detach gives it up without closing it. Results
 * are registry error codes, and the typed reads leave their output alone unless they succeed.
 */
#include "platform/registry/RegKey.h"

#include "platform/registry/Keys.h"
#include "platform/registry/RegistryBuffers.h"

#include <cstring>

namespace registry {

RegKey& RegKey::operator=(RegKey&& other) noexcept
{
    // Without this test a self-move would close the key and leave the object empty: Close sets
    // key_ to null before Detach reads it.
    if (this != &other) {
        Close();
        key_ = other.Detach();
    }
    return *this;
}

LSTATUS RegKey::Open(HKEY parent, std::u16string_view path, REGSAM access)
{
    HKEY opened = nullptr;
    const LSTATUS rc = OpenKey(parent, path, access, &opened);
    if (rc == ERROR_SUCCESS) {
        // The old key is closed only after the new one is open, so a failure keeps it, and parent
        // may be the very key this object holds.
        Close();
        key_ = opened;
    }
    return rc;
}

LSTATUS RegKey::Create(HKEY parent, std::u16string_view path, REGSAM access, DWORD* disposition)
{
    HKEY opened = nullptr;
    const LSTATUS rc = CreateKey(parent, path, REG_OPTION_NON_VOLATILE, access, &opened, disposition);
    if (rc == ERROR_SUCCESS) {
        Close();
        key_ = opened;
    }
    return rc;
}

void RegKey::Close()
{
    if (key_ != nullptr)
        CloseKey(key_);
    key_ = nullptr;
}

HKEY RegKey::Detach()
{
    HKEY key = key_;
    key_ = nullptr;
    return key;
}

LSTATUS RegKey::QueryRaw(std::u16string_view name, DWORD& type, std::string& bytes) const
{
    ValueData value;
    const LSTATUS rc = QueryValue(key_, name, value);
    if (rc == ERROR_SUCCESS) {
        type = value.type;
        bytes = std::move(value.data);
    }
    return rc;
}

namespace {

// Reads a value that must be of one of two types (the same twice for one).
LSTATUS QueryTyped(HKEY key, std::u16string_view name, DWORD type, DWORD otherType, std::string& bytes)
{
    ValueData value;
    const LSTATUS rc = QueryValue(key, name, value);
    if (rc != ERROR_SUCCESS)
        return rc;
    if (value.type != type && value.type != otherType)
        return ERROR_UNSUPPORTED_TYPE;
    bytes = std::move(value.data);
    return ERROR_SUCCESS;
}

} // namespace

LSTATUS RegKey::QueryString(std::u16string_view name, std::u16string& text) const
{
    std::string bytes;
    const LSTATUS rc = QueryTyped(key_, name, REG_SZ, REG_EXPAND_SZ, bytes);
    if (rc != ERROR_SUCCESS)
        return rc;
    std::u16string wide = WideOf(bytes);
    // Without a zero, find gives npos and substr takes the whole text; a zero in the middle cuts
    // off what follows.
    text = wide.substr(0, wide.find(u'\0'));
    return ERROR_SUCCESS;
}

LSTATUS RegKey::QueryDword(std::u16string_view name, DWORD& number) const
{
    std::string bytes;
    const LSTATUS rc = QueryTyped(key_, name, REG_DWORD, REG_DWORD, bytes);
    if (rc != ERROR_SUCCESS)
        return rc;
    // The type says nothing about the length, so the size is checked before the copy fills exactly
    // four bytes.
    if (bytes.size() != sizeof number)
        return ERROR_DATATYPE_MISMATCH;
    std::memcpy(&number, bytes.data(), sizeof number);
    return ERROR_SUCCESS;
}

LSTATUS RegKey::QueryQword(std::u16string_view name, ULONGLONG& number) const
{
    std::string bytes;
    const LSTATUS rc = QueryTyped(key_, name, REG_QWORD, REG_QWORD, bytes);
    if (rc != ERROR_SUCCESS)
        return rc;
    if (bytes.size() != sizeof number)
        return ERROR_DATATYPE_MISMATCH;
    std::memcpy(&number, bytes.data(), sizeof number);
    return ERROR_SUCCESS;
}

LSTATUS RegKey::QueryBinary(std::u16string_view name, std::vector<BYTE>& data) const
{
    std::string bytes;
    const LSTATUS rc = QueryTyped(key_, name, REG_BINARY, REG_BINARY, bytes);
    if (rc == ERROR_SUCCESS)
        data.assign(bytes.begin(), bytes.end());
    return rc;
}

LSTATUS RegKey::QueryMultiString(std::u16string_view name, std::vector<std::u16string>& strings) const
{
    std::string bytes;
    const LSTATUS rc = QueryTyped(key_, name, REG_MULTI_SZ, REG_MULTI_SZ, bytes);
    if (rc != ERROR_SUCCESS)
        return rc;
    const std::u16string wide = WideOf(bytes);
    strings.clear();
    for (std::size_t at = 0; at < wide.size();) {
        // A last string without its zero ends at the end of the data. For a, 0, b, 0, 0 the ends
        // are 1 and 3; at index 4 the end equals the start, and that empty string closes the list.
        const std::size_t end = std::min(wide.find(u'\0', at), wide.size());
        if (end == at)
            break;
        strings.push_back(wide.substr(at, end - at));
        at = end + 1;
    }
    return ERROR_SUCCESS;
}

LSTATUS RegKey::SetRaw(std::u16string_view name, DWORD type, std::string_view bytes) const
{
    return SetValue(key_, name, type, reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
}

LSTATUS RegKey::SetString(std::u16string_view name, std::u16string_view text, DWORD type) const
{
    std::u16string terminated(text);
    // The zero is part of the stored data, so even an empty text is written as one zero unit.
    terminated.push_back(u'\0');
    return SetRaw(name, type, BytesOf(terminated));
}

LSTATUS RegKey::SetDword(std::u16string_view name, DWORD number) const
{
    return SetRaw(name, REG_DWORD, std::string_view(reinterpret_cast<const char*>(&number), sizeof number));
}

LSTATUS RegKey::SetQword(std::u16string_view name, ULONGLONG number) const
{
    return SetRaw(name, REG_QWORD, std::string_view(reinterpret_cast<const char*>(&number), sizeof number));
}

LSTATUS RegKey::SetBinary(std::u16string_view name, const void* data, std::size_t size) const
{
    // A null pointer writes an empty value whatever size says, so no bytes are read through it.
    return SetRaw(name, REG_BINARY, std::string_view(static_cast<const char*>(data), data == nullptr ? 0 : size));
}

LSTATUS RegKey::SetMultiString(std::u16string_view name, const std::vector<std::u16string>& strings) const
{
    std::u16string joined;
    for (const std::u16string& s : strings) {
        // An empty string would look like the end of the list to QueryMultiString, and an inner
        // zero would split one string into two, so both are refused before anything is written.
        if (s.empty() || s.find(u'\0') != std::u16string::npos)
            return ERROR_INVALID_PARAMETER;
        joined += s;
        joined.push_back(u'\0');
    }
    // This closing zero is written for an empty list too, which then reads back as no strings.
    joined.push_back(u'\0');
    return SetRaw(name, REG_MULTI_SZ, BytesOf(joined));
}

LSTATUS RegKey::DeleteValue(std::u16string_view name) const { return registry::DeleteValue(key_, name); }

LSTATUS RegKey::DeleteSubKeyTree(std::u16string_view path) const { return DeleteTree(key_, path); }

LSTATUS RegKey::SubKeyNames(std::vector<std::u16string>& names) const { return registry::SubKeyNames(key_, names); }

LSTATUS RegKey::ValueNames(std::vector<std::u16string>& names) const
{
    KeyCounts counts;
    return QueryInfo(key_, counts, nullptr, &names);
}

LSTATUS RegKey::NotifyChange(bool watchSubtree, DWORD filter, base::Event& event) const
{
    return registry::NotifyChange(key_, watchSubtree, filter, &event, true);
}

} // namespace registry

