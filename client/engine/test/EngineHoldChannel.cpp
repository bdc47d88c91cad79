/*
 * Holds and releases test engine runs in other processes through two named pipes and two
 * environment variables. The constructor makes the pipes before it sets the variables, so an
 * engine program started afterwards finds both. A byte read from one pipe reports a held run, a
 * byte written to the other lets it go, and the destructor releases before it restores the
 * environment.
 */
#include "client/engine/test/EngineHoldChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace client::testing {
namespace {

constexpr const char* kNameVariable = "TEST_ENGINE_HOLD";
constexpr const char* kChannelVariable = "TEST_ENGINE_HOLD_CHANNEL";

// The value is copied because a later setenv may invalidate getenv's pointer. An unset variable
// stays distinct from an empty one, so Restore can unset it again.
std::optional<std::string> Saved(const char* variable)
{
    if (const char* value = std::getenv(variable))
        return std::string(value);
    return std::nullopt;
}

void Restore(const char* variable, const std::optional<std::string>& value)
{
    if (value)
        ::setenv(variable, value->c_str(), 1);
    else
        ::unsetenv(variable);
}

// Both ends of each pipe are held open here, so that neither side's open waits for the
// other and a byte written before the engine reads stays in the pipe.
int OpenPipe(const std::filesystem::path& path)
{
    if (::mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make the hold's pipe " + path.string());
    // O_CLOEXEC keeps the descriptor out of programs this process executes.
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open the hold's pipe " + path.string());
    return fd;
}

} // namespace

EngineHoldChannel::EngineHoldChannel(const std::string& name)
    : entered_(OpenPipe(folder_.Path() / "entered")), release_(OpenPipe(folder_.Path() / "release")),
      savedName_(Saved(kNameVariable)), savedChannel_(Saved(kChannelVariable))
{
    ::setenv(kNameVariable, name.c_str(), 1);
    ::setenv(kChannelVariable, folder_.Path().c_str(), 1);
}

EngineHoldChannel::~EngineHoldChannel()
{
    Release();
    Restore(kNameVariable, savedName_);
    Restore(kChannelVariable, savedChannel_);
    ::close(entered_);
    ::close(release_);
}

bool EngineHoldChannel::WaitUntilHeld(int timeoutMs)
{
    if (held_)
        return true;
    pollfd entered{entered_, POLLIN, 0};
    // A timeout (0) and an error (-1) both count as not held.
    if (::poll(&entered, 1, timeoutMs) != 1)
        return false;
    char mark = 0;
    // The read takes the byte out of the pipe, so held_ must remember it for later calls.
    held_ = ::read(entered_, &mark, 1) == 1;
    return held_;
}

void EngineHoldChannel::Release()
{
    if (released_)
        return;
    released_ = true;
    const char mark = 'r';
    [[maybe_unused]] const ssize_t written = ::write(release_, &mark, 1);
}

} // namespace client::testing
