#include "platform/base/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

namespace base {

namespace {

constexpr std::string_view kTemporaryMark = ".new-";
constexpr std::size_t kTemporaryDigits = 12;
constexpr int kNameAttempts = 16;

std::filesystem::path FolderOf(const std::filesystem::path& target)
{
    const auto folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// "<target>.new-" and 12 random lower-case hex digits.
std::filesystem::path TemporaryName(const std::filesystem::path& target)
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "%s%012llx", kTemporaryMark.data(),
                  static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
    std::filesystem::path name = target;
    name += suffix;
    return name;
}

bool IsTemporaryOf(const std::filesystem::path& target, const std::filesystem::path& candidate)
{
    const std::string prefix = target.filename().string() + std::string(kTemporaryMark);
    const std::string name = candidate.filename().string();
    return name.size() == prefix.size() + kTemporaryDigits && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Removes the new files of the target's writers that are gone. A live writer holds its file
// with sharing denied, so an open that denies sharing fails on it; a file that opens so has
// no writer, and no writer can take its name while it exists.
void RemoveAbandonedTemporaries(const std::filesystem::path& target)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(FolderOf(target), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path candidate = entries->path();
        if (!IsTemporaryOf(target, candidate))
            continue;
        try {
            const File abandoned(candidate, FileAccess::Read, FileShareNone, FileDisposition::OpenExisting);
            ::unlink(candidate.c_str());
        } catch (const FileError&) {
            // A live writer's file, or one renamed or removed meanwhile.
        }
    }
}

std::filesystem::path DescriptorPath(int descriptor)
{
    return "/proc/self/fd/" + std::to_string(descriptor);
}

// A new file without a name in `folder`, or nothing where its filesystem (EOPNOTSUPP) or
// the kernel (EISDIR) cannot make one.
std::optional<File> CreateUnnamedTemporary(const std::filesystem::path& folder)
{
    const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR)
            return std::nullopt;
        throw FileError::FromErrno(folder, "cannot create a file in");
    }
    // A File opens by path: the descriptor's path opens the same unnamed file.
    try {
        File file(DescriptorPath(descriptor), FileAccess::ReadWrite, FileShareNone, FileDisposition::OpenExisting);
        ::close(descriptor);
        return file;
    } catch (...) {
        ::close(descriptor);
        throw;
    }
}

bool IsNamedBy(const std::filesystem::path& name, const File& file)
{
    struct stat named {};
    struct stat opened {};
    return ::stat(name.c_str(), &named) == 0 && ::fstat(file.Descriptor(), &opened) == 0 &&
           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

// A new file named "<target>.new-..." from the start. Until the file denies sharing, a
// sweep of another save may take it for abandoned: then it is no longer named, or it
// cannot be opened with sharing denied, and another name is tried.
File CreateNamedTemporary(const std::filesystem::path& target)
{
    for (int attempt = 1;; ++attempt) {
        const std::filesystem::path name = TemporaryName(target);
        try {
            File file(name, FileAccess::ReadWrite, FileShareNone, FileDisposition::CreateNew);
            if (!IsNamedBy(name, file))
                throw FileError(ERROR_SHARING_VIOLATION, name, name.string() + " was removed as it was created");
            return file;
        } catch (const FileError& error) {
            const DWORD code = error.Win32Code();
            if ((code != ERROR_FILE_EXISTS && code != ERROR_SHARING_VIOLATION) || attempt == kNameAttempts)
                throw;
        }
    }
}

// Names the unnamed file "<target>.new-...", where it can be renamed over the target
// (linkat cannot replace a file).
std::filesystem::path NameBeside(const std::filesystem::path& target, const File& temporary)
{
    const std::filesystem::path source = DescriptorPath(temporary.Descriptor());
    for (int attempt = 1;; ++attempt) {
        std::filesystem::path name = TemporaryName(target);
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return name;
        if (errno != EEXIST || attempt == kNameAttempts)
            throw FileError::FromErrno(name, "cannot create");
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

// Passes on the exception being handled; one about the new file is told of the target,
// since the new file's own path means nothing to the caller.
[[noreturn]] void RethrowNamingTarget(const std::filesystem::path& temporary, const std::filesystem::path& target)
{
    try {
        throw;
    } catch (const FileError& error) {
        if (error.Path() != temporary)
            throw;
        std::string what = error.what();
        const std::string temporaryText = temporary.string();
        if (const auto at = what.find(temporaryText); at != std::string::npos)
            what.replace(at, temporaryText.size(), "the new " + target.string());
        throw FileError(error.Win32Code(), target, what);
    }
}

} // namespace

void WriteFileAtomically(const std::filesystem::path& target, const std::function<void(File&)>& write)
{
    RemoveAbandonedTemporaries(target);
    std::optional<File> unnamed = CreateUnnamedTemporary(FolderOf(target));
    File temporary = unnamed ? std::move(*unnamed) : CreateNamedTemporary(target);
    std::filesystem::path name = unnamed ? std::filesystem::path() : temporary.Path();
    try {
        CopyPermissions(target, temporary);
        write(temporary);
        temporary.Commit();
        if (name.empty())
            name = NameBeside(target, temporary);
        if (::rename(name.c_str(), target.c_str()) != 0)
            throw FileError::FromErrno(target, "cannot replace");
    } catch (...) {
        if (!name.empty())
            ::unlink(name.c_str());
        RethrowNamingTarget(temporary.Path(), target);
    }
    SyncFolder(FolderOf(target));
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view contents)
{
    WriteFileAtomically(target, [contents](File& file) { file.Write(contents.data(), contents.size()); });
}

} // namespace base
