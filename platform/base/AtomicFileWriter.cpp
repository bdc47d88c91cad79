#include "platform/base/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <random>

namespace base {

namespace {

std::filesystem::path FolderOf(const std::filesystem::path& target)
{
    const auto folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

File CreateTemporaryBeside(const std::filesystem::path& target)
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0;; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".new-%012llx", static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        std::filesystem::path candidate = target;
        candidate += suffix;
        try {
            return File(candidate, FileAccess::ReadWrite, FileShareNone, FileDisposition::CreateNew);
        } catch (const FileError& error) {
            if (error.Win32Code() != ERROR_FILE_EXISTS || attempt == 16)
                throw;
        }
    }
}

void CopyPermissions(const std::filesystem::path& from, const File& to)
{
    struct stat st {};
    if (::stat(from.c_str(), &st) == 0 && ::fchmod(to.Descriptor(), st.st_mode & 07777) != 0)
        throw FileError::FromErrno(to.Path(), "cannot set the permissions of");
}

void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw FileError::FromErrno(folder, "cannot open folder");
    const int result = ::fsync(fd);
    ::close(fd);
    if (result != 0)
        throw FileError::FromErrno(folder, "cannot commit folder");
}

} // namespace

void WriteFileAtomically(const std::filesystem::path& target, const std::function<void(File&)>& write)
{
    std::filesystem::path temporaryPath;
    try {
        {
            File temporary = CreateTemporaryBeside(target);
            temporaryPath = temporary.Path();
            CopyPermissions(target, temporary);
            write(temporary);
            temporary.Commit();
        }
        if (::rename(temporaryPath.c_str(), target.c_str()) != 0)
            throw FileError::FromErrno(target, "cannot replace");
    } catch (...) {
        if (!temporaryPath.empty())
            ::unlink(temporaryPath.c_str());
        throw;
    }
    SyncFolder(FolderOf(target));
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view contents)
{
    WriteFileAtomically(target, [contents](File& file) { file.Write(contents.data(), contents.size()); });
}

} // namespace base
