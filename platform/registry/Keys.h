// The registry's operations on key handles with UTF-16 names, under the W and A calls, the
// key wrapper and the registrar: the handle table, the predefined roots and each operation
// in its transaction. Internal to the registry.
#pragma once

#include "platform/registry/Hive.h"
#include "platform/registry/Registry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

LONG OpenKey(HKEY base, std::u16string_view subKey, REGSAM desired, HKEY* result);
LONG CreateKey(HKEY base, std::u16string_view subKey, DWORD options, REGSAM desired, HKEY* result,
               DWORD* disposition);
LONG CloseKey(HKEY key);

LONG QueryValue(HKEY key, std::u16string_view name, ValueData& value);
LONG SetValue(HKEY key, std::u16string_view name, DWORD type, const BYTE* data, std::size_t size);
LONG DeleteValue(HKEY key, std::u16string_view name);

LONG EnumKey(HKEY key, DWORD index, SubKey& subKey);
LONG EnumValue(HKEY key, DWORD index, NamedValue& value);

// The names of the key's sub-keys: the right to enumerate them is enough.
LONG SubKeyNames(HKEY key, std::vector<std::u16string>& names);
// Counts of the key; the names too when asked for.
LONG QueryInfo(HKEY key, KeyCounts& counts, std::vector<std::u16string>* subKeyNames = nullptr,
               std::vector<std::u16string>* valueNames = nullptr);

// Deletes the key at `subKey` ("" for `key` itself), which must have no sub-keys.
LONG DeleteKey(HKEY key, std::u16string_view subKey);
// Deletes the key at `subKey` with its whole subtree; with no `subKey`, what is below `key`.
LONG DeleteTree(HKEY key, std::optional<std::u16string_view> subKey);

LONG FlushKey(HKEY key);
LONG NotifyChange(HKEY key, bool watchSubtree, DWORD filter, base::Event* event, bool asynchronous);

// The hive of a root key: HKEY_CURRENT_USER's is the user hive, the two others' the machine
// hive. Throws RegError.
std::shared_ptr<Hive> HiveOfRoot(HKEY root);

// Runs `body` and turns what it throws into an error code.
template <class Body>
LONG Guarded(Body&& body) noexcept
{
    try {
        return body();
    } catch (const RegError& error) {
        return error.code;
    } catch (const std::bad_alloc&) {
        return ERROR_OUTOFMEMORY;
    } catch (...) {
        return ERROR_GEN_FAILURE;
    }
}

} // namespace registry
