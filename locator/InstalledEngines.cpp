#include "locator/InstalledEngines.h"

#include "platform/text/Conversion.h"

#include <algorithm>
#include <array>

namespace locator {

namespace {

constexpr DWORD kNameBufferSize = 1024;

// Adds the entry of sub-key `name` to the lists; skips one that cannot be read.
void AddEntry(HKEY engines, const char* name, InstalledEngines& installed)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(engines, name, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    try {
        TranslationEngineEntry entry = ReadTranslationEngineEntry(key, name);
        if (entry.wildCard)
            installed.wildCardProgIDs.push_back(entry.engineProgID);
        else
            installed.engines.push_back(TranslationEngineSpecification::Create(std::move(entry)));
    } catch (...) {
        // An entry that names no engine, or one that could not be stored, is left out.
    }
    RegCloseKey(key);
}

} // namespace

bool FullNameLess(const std::string& a, const std::string& b)
{
    return text::ToUtf16(a) < text::ToUtf16(b);
}

InstalledEngines ReadInstalledEngines()
{
    InstalledEngines installed;
    HKEY engines = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kTranslationEnginesKey, 0, KEY_READ, &engines) != ERROR_SUCCESS)
        return installed;
    std::array<char, kNameBufferSize> name{};
    for (DWORD index = 0;; ++index) {
        DWORD size = kNameBufferSize;
        if (RegEnumKeyExA(engines, index, name.data(), &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        AddEntry(engines, name.data(), installed);
    }
    RegCloseKey(engines);
    std::sort(installed.engines.begin(), installed.engines.end(), [](const auto& a, const auto& b) {
        return FullNameLess(a->Entry().fullName, b->Entry().fullName);
    });
    return installed;
}

} // namespace locator
