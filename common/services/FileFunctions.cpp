#include "common/services/FileFunctions.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace client {

namespace {

// The path inside a quoted text: after a leading double quote, up to the last one.
std::filesystem::path Unquoted(const std::filesystem::path& path)
{
    std::filesystem::path::string_type text = path.native();
    if (!text.empty() && text.front() == '"')
        text.erase(0, 1);
    if (const auto quote = text.rfind('"'); quote != std::filesystem::path::string_type::npos)
        text.erase(quote);
    return text;
}

// The target of a symbolic link, or nothing when the path is no link or its target is gone.
std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error))
        return std::nullopt;
    std::filesystem::path target = std::filesystem::canonical(path, error);
    if (error)
        return std::nullopt;
    return target;
}

bool Writes(std::string_view mode) { return mode.find_first_of("+wa") != std::string_view::npos; }

} // namespace

FileStream OpenOrCreateFile(const std::filesystem::path& path, std::string_view mode, int shareMode)
{
    try {
        return FileStream(path, mode, shareMode);
    } catch (const FileException&) {
        // Created empty without truncating, so that a file that exists but could not be
        // opened (shared, locked, protected) keeps its content.
        std::error_code ignored;
        if (!std::filesystem::exists(path, ignored))
            FileStream(path, "a", kShareDenyNone);
    }
    return FileStream(path, mode, shareMode);
}

FileStream OpenFileWithFullPath(const std::filesystem::path& path, std::string_view mode)
{
    std::filesystem::path full = std::filesystem::absolute(Unquoted(path));
    if (auto target = LinkTarget(full))
        full = *target;
    const int share = Writes(mode) ? kShareDenyRead : kShareDenyWrite;
    try {
        return FileStream(full, mode, share);
    } catch (const FileException& error) {
        std::filesystem::path shortcut = full;
        shortcut += ".lnk";
        if (auto target = LinkTarget(shortcut)) {
            try {
                return FileStream(*target, mode, share);
            } catch (const FileException& retried) {
                RaiseFileError(path, retried.RuntimeError());
            }
        }
        RaiseFileError(path, error.RuntimeError());
    }
}

std::optional<FileStream> CreateFileExclusive(const std::filesystem::path& path, std::string_view mode)
{
    try {
        return FileStream(path, std::string(mode) + "+x");
    } catch (const FileException& error) {
        if (error.RuntimeError() == EEXIST)
            return std::nullopt;
        throw;
    }
}

bool RemoveFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::remove(path, error);
}

int FlushAndCommit(FileStream& stream)
{
    try {
        stream.Commit();
        return 0;
    } catch (const FileException&) {
        return 1;
    }
}

} // namespace client
