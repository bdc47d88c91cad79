/*
 * Turns a dictionary kind and name, or a learning-set name, into a path and makes one kind of
 * file-system change there. The path is built first, and an empty one ends the operation with an
 * error code before the named item is touched. Failures come back as return values: errno and
 * std::error_code go through the same translation, and what the user-dictionary writer throws is
 * turned into a code. Dictionary names are reduced to their base name, while learning-set names
 * are taken as given or refused.
 */
#include "engine/enja/services/DictionaryFileOperations.h"

#include "engine/enja/dictservice/NewUserDictionary.h"
#include "engine/framework/DataFolders.h"
#include "platform/base/FileError.h"
#include "platform/base/PlainName.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace enja {

namespace {

DWORD LastError()
{
    // errno holds the last failure only until another library call changes it, so this has to run
    // directly after the call that failed.
    return base::Win32ErrorFromErrno(errno);
}

DWORD ErrorOf(const std::error_code& error)
{
    return error ? base::Win32ErrorFromErrno(error.value()) : 0;
}

// Renames without ever replacing what the new name already names.
DWORD RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // The kernel checks the target and renames in one step; a separate existence test would leave
    // a gap in which another process could create the target.
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : LastError();
}

// The folder of a learning set, or an empty path for a name that is not one plain name or a
// learning folder that cannot be had.
std::filesystem::path LearningSetFolder(std::u16string_view name)
{
    // The check must come before the join below, since joining an absolute path would discard the
    // learning folder altogether.
    if (!base::IsPlainName(name))
        return {};
    const std::filesystem::path learning = framework::GetUserDataSubfolder("EJTranslation\\LEARNING");
    return learning.empty() ? std::filesystem::path() : learning / std::filesystem::path(name);
}

DWORD MissingPathError(std::u16string_view name)
{
    // LearningSetFolder gives an empty path for two reasons; testing the name again tells them
    // apart, as a plain name means that the folder was the obstacle.
    return base::IsPlainName(name) ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_NAME;
}

} // namespace

DWORD CreateEmptyDictionaryFile(const DictionaryType& type, std::u16string_view name)
{
    const std::filesystem::path path = DictionaryFilePath(type, name);
    if (path.empty())
        return ERROR_PATH_NOT_FOUND;
    // O_EXCL makes an existing file an error, so its content is neither opened nor truncated.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return LastError();
    ::close(descriptor);
    return 0;
}

DWORD DeleteDictionaryFile(const DictionaryType& type, std::u16string_view name)
{
    const std::filesystem::path path = DictionaryFilePath(type, name);
    if (path.empty())
        return ERROR_PATH_NOT_FOUND;
    return ::unlink(path.c_str()) == 0 ? 0 : LastError();
}

DWORD RenameDictionaryFile(const DictionaryType& type, std::u16string_view newName, std::u16string_view oldName)
{
    // Both paths get the folder and suffix of the same kind, so a rename cannot change the kind:
    // for a user dictionary, the new name "New.txt" ends up as "New.WQUEJ".
    const std::filesystem::path from = DictionaryFilePath(type, oldName);
    const std::filesystem::path to = DictionaryFilePath(type, newName);
    if (from.empty() || to.empty())
        return ERROR_PATH_NOT_FOUND;
    return RenameNoReplace(from, to);
}

DWORD CreateUserDictionary(std::u16string_view name)
{
    // Dereferencing without a test relies on the kind table keeping its kTypeUser row.
    const std::filesystem::path path = DictionaryFilePath(*FindDictionaryType(kTypeUser), name);
    if (path.empty())
        return ERROR_PATH_NOT_FOUND;
    try {
        CreateEmptyUserDictionary(path, false);
    } catch (HRESULT hr) {
        // An existing file is the one failure told apart; other HRESULTs share the engine's
        // general code.
        return hr == STG_E_FILEALREADYEXISTS ? ERROR_FILE_EXISTS : kCreateUserDictionaryFailed;
    } catch (...) {
        return kCreateUserDictionaryFailed;
    }
    return 0;
}

DWORD CreateLearningSet(std::u16string_view name)
{
    const std::filesystem::path folder = LearningSetFolder(name);
    if (folder.empty())
        return MissingPathError(name);
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    return ErrorOf(error);
}

DWORD DeleteLearningSet(std::u16string_view name)
{
    const std::filesystem::path folder = LearningSetFolder(name);
    if (folder.empty())
        return MissingPathError(name);
    std::error_code error;
    // Opening and advancing both report through `error`, which ends the loop and is looked at
    // after it, so a missing folder is reported there.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        // The first file that cannot be removed stops the work: files unlinked before it stay
        // deleted, and the folder remains.
        if (!entry->is_directory() && ::unlink(entry->path().c_str()) != 0)
            return LastError();
    }
    if (error)
        return ErrorOf(error);
    return ::rmdir(folder.c_str()) == 0 ? 0 : LastError();
}

DWORD RenameLearningSet(std::u16string_view newName, std::u16string_view oldName)
{
    const std::filesystem::path from = LearningSetFolder(oldName);
    const std::filesystem::path to = LearningSetFolder(newName);
    // The old name is judged first, so when both names are bad the caller gets the old one's
    // error.
    if (from.empty())
        return MissingPathError(oldName);
    if (to.empty())
        return MissingPathError(newName);
    return RenameNoReplace(from, to);
}

} // namespace enja
