#include "platform/ui/NamedLock.h"

#include "platform/ui/RuntimeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace ui {

namespace {

[[noreturn]] void Fail(const char* what, int error)
{
    throw std::system_error(error, std::generic_category(), what);
}

int OpenLockFile(std::string_view name)
{
    const int descriptor = ::open(RuntimeFile("locks", "lock-", name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        Fail("ui::NamedLock: the lock's file cannot be opened", errno);
    }
    return descriptor;
}

// Byte 0 of the file is the name: holders keep a shared lock on it. Byte 1 is the gate that
// openers take in turn, so two openers never both see themselves first. Locks belong to the
// open file, so holders in one process count as separate holders.
constexpr off_t kNameByte = 0;
constexpr off_t kGateByte = 1;

struct flock OneByte(short type, off_t byte)
{
    struct flock request {};
    request.l_type = type;
    request.l_whence = SEEK_SET;
    request.l_start = byte;
    request.l_len = 1;
    return request;
}

void SetLock(int descriptor, short type, off_t byte)
{
    struct flock request = OneByte(type, byte);
    if (::fcntl(descriptor, F_OFD_SETLKW, &request) != 0) {
        Fail("ui::NamedLock: the lock cannot be taken", errno);
    }
}

// True when another open file holds the name; asks without taking anything.
bool HeldByOthers(int descriptor)
{
    struct flock request = OneByte(F_WRLCK, kNameByte);
    if (::fcntl(descriptor, F_OFD_GETLK, &request) != 0) {
        Fail("ui::NamedLock: the lock cannot be asked", errno);
    }
    return request.l_type != F_UNLCK;
}

} // namespace

NamedLock::NamedLock(std::string_view name) : descriptor_(OpenLockFile(name))
{
    try {
        SetLock(descriptor_, F_WRLCK, kGateByte);
        alreadyExisted_ = HeldByOthers(descriptor_);
        SetLock(descriptor_, F_RDLCK, kNameByte);
        SetLock(descriptor_, F_UNLCK, kGateByte);
    } catch (...) {
        ::close(descriptor_);
        throw;
    }
}

NamedLock::~NamedLock()
{
    ::close(descriptor_);
}

bool NamedLock::IsHeld(std::string_view name)
{
    const int descriptor = OpenLockFile(name);
    try {
        const bool held = HeldByOthers(descriptor);
        ::close(descriptor);
        return held;
    } catch (...) {
        ::close(descriptor);
        throw;
    }
}

} // namespace ui
