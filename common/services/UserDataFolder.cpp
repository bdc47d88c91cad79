#include "common/services/UserDataFolder.h"

#include "platform/base/SpecialFolders.h"

#include <stdexcept>
#include <system_error>
#include <vector>

namespace client {
namespace {

// The parts of a folder text between "\" or "/", empty ones left out.
std::vector<std::u16string> FolderParts(std::u16string_view relative)
{
    std::vector<std::u16string> parts;
    std::u16string part;
    for (char16_t c : relative) {
        if (c == u'\\' || c == u'/') {
            if (!part.empty())
                parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(std::move(part));
    return parts;
}

std::optional<std::filesystem::path> StoredFolder(HKEY root, const char16_t* value)
{
    const std::optional<std::u16string> text = ReadRegistryString(root, kProductInfoKey, value);
    if (!text || text->empty())
        return std::nullopt;
    return std::filesystem::path(*text);
}

std::optional<std::filesystem::path> DocumentsFolder()
{
    try {
        return base::SpecialFolderPath(base::SpecialFolder::Documents);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

// A base folder that the desktop has not made yet (a new account has no documents folder)
// is made, as the folders below it are; one that names a file, or cannot be made, is none.
bool BaseFolderExists(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

std::optional<std::filesystem::path> UsableFolder(std::optional<std::filesystem::path> folder)
{
    if (folder && BaseFolderExists(*folder))
        return folder;
    return std::nullopt;
}

// The base folder of a number: the user's chosen folder for 256, the documents folder (else
// the installation folder) for 5; each only when it is a folder or can be made one.
std::optional<std::filesystem::path> BaseFolder(int number)
{
    if (number == kUserChosenFolder)
        return UsableFolder(StoredFolder(HKEY_CURRENT_USER, kUserPathRootValue));
    if (number != kDocumentsFolder)
        return std::nullopt;
    if (std::optional<std::filesystem::path> documents = UsableFolder(DocumentsFolder()))
        return documents;
    return UsableFolder(StoredFolder(HKEY_LOCAL_MACHINE, kInstallFolderValue));
}

} // namespace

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

bool ReadUserPathRootValue(std::filesystem::path& folder)
{
    std::optional<std::filesystem::path> stored = StoredFolder(HKEY_CURRENT_USER, kUserPathRootValue);
    if (stored)
        folder = std::move(*stored);
    return stored.has_value();
}

bool GetInstallFolder(std::filesystem::path& folder)
{
    std::optional<std::filesystem::path> stored = StoredFolder(HKEY_LOCAL_MACHINE, kInstallFolderValue);
    if (stored)
        folder = std::move(*stored);
    return stored.has_value();
}

bool EnsureFolderPath(const std::filesystem::path& base, std::u16string_view relative)
{
    std::filesystem::path folder = base;
    for (const std::u16string& part : FolderParts(relative)) {
        folder /= part;
        std::error_code error;
        if (std::filesystem::is_directory(folder, error))
            continue;
        if (!std::filesystem::create_directory(folder, error) && !std::filesystem::is_directory(folder, error))
            return false;
    }
    return true;
}

bool GetSpecialFolder(int number, std::u16string_view subFolder, std::filesystem::path& folder)
{
    // The product folder is read first, so that a look-up that fails makes no base folder.
    const std::optional<std::u16string> product = ReadRegistryString(HKEY_LOCAL_MACHINE, kProductInfoKey, kUserPathRootValue);
    if (!product)
        return false;
    const std::optional<std::filesystem::path> base = BaseFolder(number);
    if (!base)
        return false;
    std::u16string relative = *product;
    if (!relative.empty() && relative.back() != u'\\' && relative.back() != u'/')
        relative += u'\\';
    relative += subFolder;
    if (!EnsureFolderPath(*base, relative))
        return false;
    std::filesystem::path result = *base;
    for (const std::u16string& part : FolderParts(relative))
        result /= part;
    folder = std::move(result);
    return true;
}

bool GetUserDataFolder(std::u16string_view subFolder, std::filesystem::path& folder)
{
    return GetSpecialFolder(kUserChosenFolder, subFolder, folder) || GetSpecialFolder(kDocumentsFolder, subFolder, folder);
}

} // namespace client
