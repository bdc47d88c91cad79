/*
 * Holds the process-wide loader and program folder behind one mutex, and falls back to
 * RerurivModule and the running program's folder while they are unset.
 */
#include "engine/jaen/LibraryLocation.h"

#include "platform/base/SpecialFolders.h"

#include <mutex>

namespace jaen {
namespace {

std::mutex settingsLock;
LibraryLoader installedLoader;
std::filesystem::path installedFolder;

LoadedLibrary LoadModule(const std::filesystem::path& file)
{
    auto module = std::make_shared<RerurivModule>(file);
    // The pointer shares ownership of the module but points at its table, so holding the table
    // keeps the module alive.
    return LoadedLibrary(module, &module->EntryPoints());
}

} // namespace

void SetLibraryLoader(LibraryLoader loader)
{
    std::lock_guard guard(settingsLock);
    installedLoader = std::move(loader);
}

LoadedLibrary LoadLibraryFile(const std::filesystem::path& file)
{
    LibraryLoader loader;
    {
        // The loader is copied under the lock and called outside it, so a loader may itself use
        // these functions without deadlock.
        std::lock_guard guard(settingsLock);
        loader = installedLoader;
    }
    return loader ? loader(file) : LoadModule(file);
}

void SetEngineProgramFolder(std::filesystem::path folder)
{
    std::lock_guard guard(settingsLock);
    installedFolder = std::move(folder);
}

std::filesystem::path EngineProgramFolder()
{
    std::lock_guard guard(settingsLock);
    return installedFolder.empty() ? base::ProgramFolder() : installedFolder;
}

} // namespace jaen
