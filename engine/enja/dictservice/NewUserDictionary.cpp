/*
 * Builds the empty dictionary under a temporary name and then moves it to its target in one
 * rename, all while holding the lock of the table of open files. Failures leave as thrown
 * HRESULTs, after an attempt to unlink the temporary file.
 */
#include "engine/enja/dictservice/NewUserDictionary.h"

#include "engine/enja/dictservice/UDFileEJROT.h"
#include "platform/base/HResult.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <string>

namespace enja {

namespace {

std::filesystem::path TemporaryNameBeside(const std::filesystem::path& path)
{
    // The process id keeps processes apart and the atomic counter keeps threads of one process
    // apart.
    static std::atomic<unsigned> made{0};
    std::filesystem::path temporary = path;
    temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(made++) + ".new";
    return temporary;
}

HRESULT RenameFailure(int error)
{
    return error == EEXIST ? STG_E_FILEALREADYEXISTS : E_FAIL;
}

} // namespace

void CreateEmptyUserDictionary(const std::filesystem::path& path, bool replaceExisting)
{
    FileROTImplementation& table = UDFileEJROT::Table();
    // The table stays locked from the check to the rename, so that no user of this process
    // opens the dictionary in between.
    std::lock_guard hold(table.Lock());
    if (replaceExisting && table.IsOpen(path.u16string()))
        throw STG_E_SHAREVIOLATION;
    const std::filesystem::path temporary = TemporaryNameBeside(path);
    try {
        OpenSharedUDFile(temporary, 0);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // RENAME_NOREPLACE makes the existence check part of the rename itself, so a file another
    // process creates just before is still refused.
    const int renamed = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(),
                                    replaceExisting ? 0 : RENAME_NOREPLACE);
    if (renamed != 0) {
        // Saved first, because unlink may overwrite errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        throw RenameFailure(error);
    }
}

} // namespace enja
