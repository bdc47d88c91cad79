#include "client/engine/TechDictInstallFolder.h"

namespace client {

namespace {

struct PairFolderKey {
    std::string_view pair;
    const char16_t* key;
    const char* pattern;
};

constexpr PairFolderKey kPairFolderKeys[] = {
    {"English to Japanese", u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\TechDict\\EtoJ", "*.wqpej"},
    {"Japanese to English", u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\TechDict\\JtoE", "*.wqpje"},
};

const PairFolderKey* KeyOfPair(std::string_view pair)
{
    for (const PairFolderKey& entry : kPairFolderKeys) {
        if (entry.pair == pair)
            return &entry;
    }
    return nullptr;
}

} // namespace

std::optional<std::filesystem::path> GetTechDictInstallFolder(HKEY root, std::string_view pair)
{
    const PairFolderKey* entry = KeyOfPair(pair);
    if (entry == nullptr)
        return std::nullopt;
    DWORD size = 0;
    if (RegGetValueW(root, entry->key, u"InstallFolder", RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::u16string text(size / sizeof(char16_t) + 1, u'\0');
    size = static_cast<DWORD>(text.size() * sizeof(char16_t));
    if (RegGetValueW(root, entry->key, u"InstallFolder", RRF_RT_REG_SZ, nullptr, text.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    text.resize(text.find(u'\0'));
    return std::filesystem::path(text);
}

std::optional<StyleTemplateFolder> FindStyleTemplateFolder(std::string_view pair)
{
    const PairFolderKey* entry = KeyOfPair(pair);
    if (entry == nullptr)
        return std::nullopt;
    std::optional<std::filesystem::path> folder = GetTechDictInstallFolder(HKEY_CURRENT_USER, pair);
    if (!folder)
        folder = GetTechDictInstallFolder(HKEY_LOCAL_MACHINE, pair);
    if (!folder || folder->empty())
        return std::nullopt;
    return StyleTemplateFolder{*folder, entry->pattern};
}

} // namespace client
