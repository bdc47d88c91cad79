// Where the engine finds the translation library: the program folder (whose DLLs/ holds the
// library file, SYS/ its data, and the engine's list files) and how a library file becomes
// a table of entry points. The program loads the file as a RerurivModule; tests install a
// program folder of their own and a loader that hands out a scripted table.
#pragma once

#include "engine/jaen/RerurivEntryPoints.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace jaen {

// A table of entry points that stays valid while the pointer is held.
using LoadedLibrary = std::shared_ptr<const RerurivEntryPoints>;
// Loads a library file; throws LibraryLoadError when it cannot.
using LibraryLoader = std::function<LoadedLibrary(const std::filesystem::path& file)>;

// An empty loader restores the default, which loads the file as a RerurivModule.
void SetLibraryLoader(LibraryLoader loader);
LoadedLibrary LoadLibraryFile(const std::filesystem::path& file);

// An empty folder restores the default: the running program's folder.
void SetEngineProgramFolder(std::filesystem::path folder);
std::filesystem::path EngineProgramFolder();

} // namespace jaen
