/*
 * Reads one engine's sub-key into a plain struct through the narrow registry functions. The two
 * helpers turn a missing or wrongly typed value into false or an empty text, so optional values
 * need no error handling; only an empty name or engine ProgID rejects the entry.
 */
#include "locator/TranslationEngineEntry.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace locator {

namespace {

bool ReadWildCard(HKEY key)
{
    DWORD type = REG_NONE;
    DWORD number = 0;
    DWORD size = sizeof number;
    const LSTATUS status = RegQueryValueExA(key, "WildCard", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size);
    return status == ERROR_SUCCESS && type == REG_DWORD && size == sizeof number && number != 0;
}

// The text of a REG_SZ value up to its first zero; empty when the value is missing or of
// another type. Read in two steps: its type and size, then its data.
std::string ReadString(HKEY key, const char* name)
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ || size == 0)
        return {};
    std::vector<char> data(size);
    // A value that grew between the two reads no longer fits the buffer; the call then fails and
    // the value counts as missing.
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return {};
    // A REG_SZ value may be stored without a closing zero, so the search stops at the bytes read:
    // "abc" gives "abc" with or without the zero.
    return std::string(data.data(), ::strnlen(data.data(), std::min<std::size_t>(size, data.size())));
}

} // namespace

TranslationEngineEntry ReadTranslationEngineEntry(HKEY key, std::string_view name)
{
    TranslationEngineEntry entry;
    entry.fullName = name;
    entry.wildCard = ReadWildCard(key);
    entry.engineProgID = ReadString(key, "TranslationEngine");
    entry.sourceLanguage = ReadString(key, "SourceLanguage");
    entry.targetLanguage = ReadString(key, "TranslationLanguage");
    entry.preferencesEditorProgID = ReadString(key, "PreferencesEditor");
    entry.dictionaryBrowserProgID = ReadString(key, "DictionaryBrowser");
    entry.userDictionaryEditorProgID = ReadString(key, "UDEditor");
    entry.tmaEditorProgID = ReadString(key, "TMAEditor");
    entry.fuzzyMatchEditorProgID = ReadString(key, "FuzzyEditor");
    if (entry.fullName.empty() || entry.engineProgID.empty())
        throw RegistryEntryNotFound();
    return entry;
}

} // namespace locator
