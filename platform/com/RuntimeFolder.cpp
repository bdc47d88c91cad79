#include "platform/com/RuntimeFolder.h"

#include "platform/registry/RegistryLocations.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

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

// A runtime folder this process uses: open, with a shared lock on it.
struct FolderUse {
    int descriptor = -1;
};

class FolderUses {
public:
    std::mutex lock;
    std::map<std::filesystem::path, FolderUse> held;
    // The base folders above them, removed at the end when no other folder is left in them.
    std::set<std::filesystem::path> bases;
    // The process that took the locks: a child forked without a new program shares them and
    // leaves them to it.
    pid_t owner = 0;
    bool leaveAtExit = false;
};

FolderUses& Uses()
{
    static auto* uses = new FolderUses;
    return *uses;
}

// Whether `descriptor` is still open on the folder at `folder` (it was not removed, nor
// removed and made again).
bool StillThere(int descriptor, const std::filesystem::path& folder)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(descriptor, &open) == 0 && ::lstat(folder.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

void Lock(int descriptor, int operation)
{
    while (::flock(descriptor, operation) != 0 && errno == EINTR) {
    }
}

// Removes everything in `folder`: what processes that have ended left there.
void Clear(const std::filesystem::path& folder)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        std::filesystem::remove_all(it->path(), ignored);
    }
}

// The process id in a socket name "p<pid>-<random>.sock", or 0.
pid_t SocketOwner(const std::string& name)
{
    if (name.size() < 8 || name[0] != 'p' || !name.ends_with(".sock"))
        return 0;
    pid_t pid = 0;
    const char* end = name.data() + name.size();
    const auto [next, error] = std::from_chars(name.data() + 1, end, pid);
    return error == std::errc() && next != end && *next == '-' && pid > 0 ? pid : 0;
}

// Removes the sockets of processes that have ended: no peer can reach them any more.
void ReclaimSockets(const std::filesystem::path& folder)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const pid_t owner = SocketOwner(it->path().filename().string());
        if (owner != 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH)
            ::unlink(it->path().c_str());
    }
}

// Removes `folder` with what is in it when no process uses it: only a process that holds
// the exclusive lock may, and a user that opens it meanwhile finds it gone and makes it again.
void RemoveIfUnused(const std::filesystem::path& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && StillThere(descriptor, folder)) {
        Clear(folder);
        ::rmdir(folder.c_str());
    }
    ::close(descriptor);
}

// Removes the folders of other registries in `base` that no process uses: their last process
// was killed, or ended while a process it had killed still held the folder, so nobody left
// to remove them.
void ReclaimAbandonedFolders(const std::filesystem::path& base, const std::filesystem::path& own)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->path() != own && it->is_directory(ignored) && !it->is_symlink(ignored))
            RemoveIfUnused(it->path());
    }
}

// At the end of the process: every folder it used that no other process uses goes, with
// what is left in it, and the base folders above them when they are left empty.
void LeaveFolders()
{
    FolderUses& uses = Uses();
    std::lock_guard hold(uses.lock);
    if (uses.owner != ::getpid())
        return;
    for (const auto& [folder, use] : uses.held) {
        // Trading the shared lock for the exclusive one may lose it to another process: then
        // that one uses the folder, and it stays.
        if (StillThere(use.descriptor, folder) && ::flock(use.descriptor, LOCK_EX | LOCK_NB) == 0 &&
            StillThere(use.descriptor, folder)) {
            Clear(folder);
            ::rmdir(folder.c_str());
        }
        ::close(use.descriptor);
    }
    uses.held.clear();
    for (const std::filesystem::path& base : uses.bases)
        ::rmdir(base.c_str());
}

enum class Taken { Yes, Removed, Refused };

// Creates the folder (and its base) when missing and takes this process's shared lock on it.
// Removed when a process that was leaving removed a folder of the path meanwhile.
Taken Take(const std::filesystem::path& folder, FolderUse& use, std::string* failure)
{
    for (const std::filesystem::path& each : {folder.parent_path(), folder}) {
        if (PrivateFolder(each, failure))
            continue;
        struct stat status {};
        return ::lstat(each.c_str(), &status) != 0 && errno == ENOENT ? Taken::Removed : Taken::Refused;
    }
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ENOENT ? Taken::Removed : Taken::Refused;
    // A folder no other process uses holds only what ended processes left: cleared first.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && StillThere(descriptor, folder))
        Clear(folder);
    Lock(descriptor, LOCK_SH);
    if (!StillThere(descriptor, folder)) {
        ::close(descriptor);
        return Taken::Removed;
    }
    ReclaimSockets(folder);
    use.descriptor = descriptor;
    return Taken::Yes;
}

// Uses `folder` from now until the process ends, unless it does already.
HRESULT Use(const std::filesystem::path& folder, std::string* failure)
{
    FolderUses& uses = Uses();
    std::lock_guard hold(uses.lock);
    if (uses.owner != ::getpid()) {
        for (const auto& [held, use] : uses.held)
            ::close(use.descriptor); // the parent's locks stay with the parent's descriptors
        uses.held.clear();
        uses.owner = ::getpid();
    }
    if (!uses.leaveAtExit)
        uses.leaveAtExit = std::atexit(LeaveFolders) == 0;
    // Folders removed under this process (a test's registry that went) are let go.
    std::erase_if(uses.held, [](const auto& entry) {
        if (StillThere(entry.second.descriptor, entry.first))
            return false;
        ::close(entry.second.descriptor);
        return true;
    });
    if (uses.held.contains(folder))
        return IsPrivateFolder(folder.parent_path(), failure) && IsPrivateFolder(folder, failure) ? S_OK
                                                                                                  : E_ACCESSDENIED;
    // A process that ends removes the folders it leaves empty: the path is made again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        FolderUse use;
        switch (Take(folder, use, failure)) {
        case Taken::Yes:
            uses.held.emplace(folder, use);
            if (uses.bases.insert(folder.parent_path()).second)
                ReclaimAbandonedFolders(folder.parent_path(), folder);
            return S_OK;
        case Taken::Refused:
            return E_ACCESSDENIED;
        case Taken::Removed:
            break;
        }
    }
    if (failure != nullptr)
        *failure = folder.string() + ": keeps being removed";
    return E_ACCESSDENIED;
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
    return FAILED(hr) ? hr : Use(folder, failure);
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
