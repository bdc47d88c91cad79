#include "engine/server/PresenceLock.h"

#include "platform/com/RuntimeFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace server {

PresenceLock::PresenceLock(std::string_view name)
{
    std::filesystem::path folder;
    if (FAILED(com::RuntimeFolder(folder)))
        return;
    const std::filesystem::path path = folder / (std::string(name) + ".lock");
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return;
    }
    descriptor_ = descriptor;
}

PresenceLock::~PresenceLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

} // namespace server
