/*
 * Works out the library's folders, creates them and records them in the current user's registry.
 * LibraryFoldersOfInstallation gathers the paths from the program folder, the user's data folder
 * and the technical-dictionary setting. WriteLibraryConfiguration then writes them, the common key
 * first because the "JE" key is created beneath it, and ends with the parts that have no registry
 * value. ReadLibraryFolder reads back the value naming the DLL folder.
 */
#include "engine/jaen/LibraryConfiguration.h"

#include "engine/framework/DataFolders.h"
#include "engine/jaen/LibraryLocation.h"
#include "platform/registry/RegKey.h"
#include "platform/text/Conversion.h"

#include <system_error>

namespace jaen {
namespace {

constexpr const char16_t* kTechDictKey = u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\TechDict\\JtoE";

std::u16string RegistryText(const std::filesystem::path& path) { return text::FromUtf8(path.string()); }

void CreateFolder(const std::filesystem::path& folder)
{
    // The error is dropped here, so a folder that cannot be made does not stop its registry value
    // from being written.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
}

std::optional<std::u16string> ReadInstallFolder(HKEY root)
{
    registry::RegKey key;
    std::u16string folder;
    // A key that opens but lacks the value counts the same as a missing key, so the caller moves
    // on to its next source.
    if (key.Open(root, kTechDictKey) != ERROR_SUCCESS || key.QueryString(u"InstallFolder", folder) != ERROR_SUCCESS)
        return std::nullopt;
    return folder;
}

// Writes each folder's value after creating the folder; false at the first value that
// cannot be written.
bool WriteFolders(const registry::RegKey& key,
                  std::initializer_list<std::pair<const char16_t*, const std::filesystem::path*>> values)
{
    // Values go out in list order, and those written before a failure stay in the registry.
    for (const auto& [name, folder] : values) {
        CreateFolder(*folder);
        if (key.SetString(name, RegistryText(*folder)) != ERROR_SUCCESS)
            return false;
    }
    return true;
}

void CopyMasterUserDictionary(const LibraryFolders& folders)
{
    std::error_code ignored;
    // An existing transac.jud is kept, so entries the user has added survive each later start.
    std::filesystem::copy_file(folders.sys / "jeuser.master", folders.user / "transac.jud",
                               std::filesystem::copy_options::skip_existing, ignored);
}

} // namespace

std::filesystem::path GetTechDictFolder(std::string_view subfolder)
{
    std::optional<std::u16string> installed = ReadInstallFolder(HKEY_CURRENT_USER);
    // The machine's key is read only when the user's key gives no value.
    if (!installed)
        installed = ReadInstallFolder(HKEY_LOCAL_MACHINE);
    // A value that is present but empty still counts as installed: it makes an empty path and so
    // an empty result, not the program's sub-folder.
    std::filesystem::path folder =
        installed ? std::filesystem::path(text::ToUtf8(*installed)) : EngineProgramFolder() / subfolder;
    if (folder.empty())
        return {};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return {};
    // A path ending in a separator has no file name, so "C:\Tech\" comes back as "C:\Tech" and
    // both spellings give the same folder.
    return folder.has_filename() ? folder : folder.parent_path();
}

LibraryFolders LibraryFoldersOfInstallation()
{
    const std::filesystem::path program = EngineProgramFolder();
    LibraryFolders folders;
    folders.dlls = program / "DLLs";
    folders.sys = program / "SYS";
    folders.ctl = framework::GetUserDataSubfolder("JETranslation\\CTL");
    folders.user = framework::GetUserDataSubfolder("JETranslation\\USER");
    folders.memories = folders.user / "tm2_usr";
    folders.temp = framework::GetUserDataSubfolder("JETranslation\\TEMP");
    folders.tech = GetTechDictFolder("TECH");
    return folders;
}

std::optional<LibraryFolders> WriteLibraryConfiguration()
{
    LibraryFolders folders = LibraryFoldersOfInstallation();
    registry::RegKey common;
    if (common.Create(HKEY_CURRENT_USER, kLibraryRegistryKey) != ERROR_SUCCESS ||
        !WriteFolders(common, {{u"TSBMTDLLPATH", &folders.dlls}}))
        return std::nullopt;
    registry::RegKey je;
    if (je.Create(common.Get(), u"JE") != ERROR_SUCCESS ||
        !WriteFolders(je, {{u"JEPATH", &folders.sys},
                           {u"JEPATH_CTL", &folders.ctl},
                           {u"JEPATH_USER", &folders.user},
                           {u"JETMPDIR", &folders.temp},
                           {u"JEPATH_TECH", &folders.tech}}))
        return std::nullopt;
    // The memories folder has no registry value, so WriteFolders has not created it. The user
    // folder exists by now if it could be made, which the copy below needs.
    CreateFolder(folders.memories);
    CopyMasterUserDictionary(folders);
    return folders;
}

std::optional<std::filesystem::path> ReadLibraryFolder()
{
    registry::RegKey common;
    std::u16string folder;
    if (common.Open(HKEY_CURRENT_USER, kLibraryRegistryKey) != ERROR_SUCCESS ||
        common.QueryString(u"TSBMTDLLPATH", folder) != ERROR_SUCCESS)
        return std::nullopt;
    return std::filesystem::path(text::ToUtf8(folder));
}

} // namespace jaen
