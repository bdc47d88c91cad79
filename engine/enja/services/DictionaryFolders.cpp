#include "engine/enja/services/DictionaryFolders.h"

#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/framework/DataFolders.h"

#include <algorithm>
#include <system_error>

namespace enja {

std::optional<std::u16string> ReadRegistryString(HKEY root, const char16_t* subKey, const char16_t* name)
{
    DWORD size = 0;
    if (RegGetValueW(root, subKey, name, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::u16string value(size / sizeof(char16_t), u'\0');
    if (RegGetValueW(root, subKey, name, RRF_RT_REG_SZ, nullptr, value.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.resize(size / sizeof(char16_t));
    while (!value.empty() && value.back() == u'\0')
        value.pop_back();
    return value;
}

std::filesystem::path UserDataFolder(const std::filesystem::path& subfolder)
{
    const std::optional<std::u16string> product =
        ReadRegistryString(HKEY_LOCAL_MACHINE, kProductInfoKey, kUserPathRootValue);
    if (!product)
        return {};
    const std::optional<std::u16string> chosen =
        ReadRegistryString(HKEY_CURRENT_USER, kProductInfoKey, kUserPathRootValue);
    std::filesystem::path folder = chosen && !chosen->empty() ? std::filesystem::path(*chosen)
                                                              : framework::GetShellFolderPath(framework::kCsidlPersonal);
    if (folder.empty())
        return {};
    std::u16string productFolder = *product;
    std::replace(productFolder.begin(), productFolder.end(), u'\\', u'/');
    folder /= std::filesystem::path(productFolder).relative_path();
    folder /= subfolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        return {};
    return folder.has_filename() ? folder : folder.parent_path();
}

std::filesystem::path GetTechDictFolder()
{
    std::optional<std::u16string> named = ReadRegistryString(HKEY_CURRENT_USER, kTechDictKey, kTechDictFolderValue);
    if (!named)
        named = ReadRegistryString(HKEY_LOCAL_MACHINE, kTechDictKey, kTechDictFolderValue);
    if (named && named->empty())
        return {};
    std::filesystem::path folder = named ? std::filesystem::path(*named) : GetModuleFilePath();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        return {};
    return folder.has_filename() ? folder : folder.parent_path();
}

} // namespace enja
