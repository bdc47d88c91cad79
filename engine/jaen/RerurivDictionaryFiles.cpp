// The wrapper's dictionary files: creating user dictionaries and translation memories
// through the library, and deleting and renaming their files, which the library leaves to
// the engine.
#include "engine/jaen/RerurivEngineWrapper.h"

#include "engine/jaen/DictionaryBaseName.h"
#include "platform/base/FileError.h"
#include "platform/text/CaseFold.h"

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <system_error>

namespace jaen {
namespace {

using Extensions = std::initializer_list<const char*>;

// Deleting and renaming work through these lists alone, so a file whose extension is missing here
// would stay behind under the old name.
constexpr Extensions kUserDictionaryExtensions = {".jud", ".pri", ".tem"};
constexpr Extensions kMemoryExtensions = {".tmd", ".tmd2", ".tmd3", ".tmd4"};

// The folder's file "<base><extension>", its name compared ignoring ASCII case as the library
// compares it.
std::optional<std::filesystem::path> FindFile(const std::filesystem::path& folder, const std::string& base,
                                              const char* extension)
{
    const std::string wanted = base + extension;
    std::error_code error;
    // A folder that cannot be opened or read on ends the loop through `error`, and the caller sees
    // the same empty result as for a file that does not exist.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!entry->is_directory(error) && text::AsciiCompareNoCase(entry->path().filename().string(), wanted) == 0)
            return entry->path();
    }
    return std::nullopt;
}

// The base name is worked out once, before the first file is touched. Extensions without a file
// are passed over, so a dictionary with only some of its files is deleted too.
void DeleteFiles(const std::filesystem::path& folder, std::u16string_view name, Extensions extensions)
{
    const std::string base = LibraryFileBaseName(name);
    for (const char* extension : extensions) {
        if (const auto file = FindFile(folder, base, extension)) {
            std::error_code ignored;
            std::filesystem::remove(*file, ignored);
        }
    }
}

void RenameFiles(const std::filesystem::path& folder, std::u16string_view newName, std::u16string_view oldName,
                 Extensions extensions)
{
    // Two passes keep the rename from stopping halfway on a taken name: if only the new name's
    // ".pri" exists, the first pass throws before the old ".jud" has moved. Because FindFile
    // ignores ASCII case, a new name that differs from the old one only in case counts as taken.
    const std::string newBase = LibraryFileBaseName(newName), oldBase = LibraryFileBaseName(oldName);
    for (const char* extension : extensions) {
        if (const auto existing = FindFile(folder, newBase, extension))
            throw base::FileError(ERROR_FILE_EXISTS, *existing, "a dictionary of the new name exists");
    }
    for (const char* extension : extensions) {
        // The new file name takes its extension from the list, not from the file found: "A.JUD"
        // renamed to base "b" becomes "b.jud".
        if (const auto file = FindFile(folder, oldBase, extension))
            std::rename(file->c_str(), (folder / (newBase + extension)).c_str());
    }
}

} // namespace

void RerurivEngineWrapper::CreateUserDictionary(std::u16string_view name)
{
    // The name is converted before the lock is taken. The library gets the LibraryBaseName form,
    // while the deleting and renaming functions look for files by LibraryFileBaseName.
    const std::string base = LibraryBaseName(name);
    base::CriticalSectionLock own(lock_);
    Check(L().mt_dic_create_new_transdic(1, base.c_str()));
}

void RerurivEngineWrapper::DeleteUserDictionary(std::u16string_view name)
{
    // Holding the lock keeps the wrapper's own locked library calls from running while the files
    // disappear one by one.
    base::CriticalSectionLock own(lock_);
    DeleteFiles(folders_.user, name, kUserDictionaryExtensions);
}

void RerurivEngineWrapper::RenameUserDictionary(std::u16string_view newName, std::u16string_view oldName)
{
    base::CriticalSectionLock own(lock_);
    RenameFiles(folders_.user, newName, oldName, kUserDictionaryExtensions);
}

void RerurivEngineWrapper::CreateTranslationMemory(std::u16string_view name)
{
    const std::string base = LibraryBaseName(name);
    base::CriticalSectionLock own(lock_);
    Check(L().mt_tm_create_new_dic(1, base.c_str()));
}

void RerurivEngineWrapper::DeleteTranslationMemory(std::u16string_view name)
{
    base::CriticalSectionLock own(lock_);
    DeleteFiles(folders_.memories, name, kMemoryExtensions);
}

void RerurivEngineWrapper::RenameTranslationMemory(std::u16string_view newName, std::u16string_view oldName)
{
    // Memories share the user dictionaries' renaming steps; only the folder and the extension list
    // differ.
    base::CriticalSectionLock own(lock_);
    RenameFiles(folders_.memories, newName, oldName, kMemoryExtensions);
}

} // namespace jaen
