#include "platform/com/RuntimeFolder.h"

#include "platform/registry/RegistryLocations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace com {

bool IsPrivateFolder(const std::filesystem::path& folder, std::string* failure)
{
    struct stat status {};
    auto fail = [&](const char* why) {
        if (failure != nullptr)
            *failure = folder.string() + ": " + why;
        return false;
    };
    if (::lstat(folder.c_str(), &status) != 0)
        return fail("does not exist");
    if (!S_ISDIR(status.st_mode))
        return fail("is not a folder");
    if (status.st_uid != ::getuid())
        return fail("belongs to another user");
    if ((status.st_mode & 077) != 0)
        return fail("is open to group or others");
    return true;
}

namespace {

// Creates `folder` with mode 0700 when missing, then checks it.
bool PrivateFolder(const std::filesystem::path& folder, std::string* failure)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        if (failure != nullptr)
            *failure = folder.string() + ": cannot be created";
        return false;
    }
    return IsPrivateFolder(folder, failure);
}

// The base of every registry's folder: "$XDG_RUNTIME_DIR/quillmark" or "/tmp/quillmark-<uid>".
std::filesystem::path BaseFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime == '/') {
        // The system's runtime folder is the user's own; the layer's folders below it are checked.
        return std::filesystem::path(runtime) / "quillmark";
    }
    return "/tmp/quillmark-" + std::to_string(::getuid());
}

} // namespace

HRESULT RuntimeFolderPath(std::filesystem::path& folder, std::string* failure)
{
    try {
        folder = BaseFolder() / registry::CurrentLocations().scope;
    } catch (const std::exception& error) {
        if (failure != nullptr)
            *failure = error.what();
        return E_FAIL;
    }
    return S_OK;
}

HRESULT RuntimeFolder(std::filesystem::path& folder, std::string* failure)
{
    const HRESULT hr = RuntimeFolderPath(folder, failure);
    if (FAILED(hr))
        return hr;
    if (!PrivateFolder(folder.parent_path(), failure) || !PrivateFolder(folder, failure))
        return E_ACCESSDENIED;
    return S_OK;
}

HRESULT RuntimeSubfolder(const char* name, std::filesystem::path& folder)
{
    const HRESULT hr = RuntimeFolder(folder);
    if (FAILED(hr))
        return hr;
    folder /= name;
    return PrivateFolder(folder, nullptr) ? S_OK : E_ACCESSDENIED;
}

HRESULT WritePrivateFile(const std::filesystem::path& temporary, const std::filesystem::path& file,
                         std::string_view bytes)
{
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return STG_E_WRITEFAULT;
    // The mode given to open is narrowed by the umask, and a temporary left by an earlier
    // writer keeps its own: set it outright.
    bool written = ::fchmod(descriptor, 0600) == 0;
    for (std::size_t done = 0; written && done < bytes.size();) {
        const ssize_t wrote = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        written = wrote > 0;
        done += written ? static_cast<std::size_t>(wrote) : 0;
    }
    written = ::close(descriptor) == 0 && written;
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return STG_E_WRITEFAULT;
    }
    return S_OK;
}

} // namespace com
