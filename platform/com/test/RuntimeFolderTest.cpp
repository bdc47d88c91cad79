// What the processes of a registry leave in its runtime folder: nothing once the last of them
// has ended; what ended processes left is cleared by the next user of a folder no process
// uses, and their sockets by any process that starts using the folder.
#include "platform/com/RuntimeFolder.h"
#include "platform/com/test/RemoteTestSupport.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

namespace {

// The id of a process that has ended (and been reaped).
pid_t EndedPid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A socket file at `path` that no process listens on any more, as a killed process leaves it.
void LeaveSocket(const std::filesystem::path& path)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.native().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    EXPECT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(socket);
}

std::string EndedSocketName() { return "p" + std::to_string(EndedPid()) + "-00c0ffee00c0ffee.sock"; }

// Whether `folder` holds a socket of process `pid`.
bool HoldsSocketOf(const std::filesystem::path& folder, LONG pid)
{
    const std::string prefix = "p" + std::to_string(pid) + "-";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix))
            return true;
    }
    return false;
}

// The tests' runtime folders lie in a base folder of their own: the processes of other
// tests, which remove the folders that no process uses, never meet the folders these tests
// make by hand.
class RuntimeFolderTest : public RemoteTest {
protected:
    void SetUp() override
    {
        if (const char* previous = std::getenv("XDG_RUNTIME_DIR"))
            previous_ = previous;
        // Beside the shared base folder, with a short name: a socket's path must fit in 108 bytes.
        const std::filesystem::path parent =
            previous_ && previous_->starts_with('/') ? std::filesystem::path(*previous_) : std::filesystem::temp_directory_path();
        std::string base = (parent / "rf-XXXXXX").string();
        ASSERT_NE(::mkdtemp(base.data()), nullptr);
        base_ = base;
        ::setenv("XDG_RUNTIME_DIR", base_.c_str(), 1);
        RemoteTest::SetUp();
    }
    void TearDown() override
    {
        RemoteTest::TearDown();
        if (previous_)
            ::setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        // A server that quits meanwhile removes its own files, which fails a removal that
        // meets them gone: it is tried again, a few times at most.
        std::error_code error;
        for (int attempt = 0; attempt < 10 && std::filesystem::remove_all(base_, error) == static_cast<std::uintmax_t>(-1);
             ++attempt)
            continue;
    }

private:
    std::optional<std::string> previous_;
    std::filesystem::path base_;
};

TEST_F(RuntimeFolderTest, TheLastProcessToEndTakesTheFolderWithIt)
{
    // This process only looks: the client and the server it starts are the folder's users.
    std::filesystem::path folder;
    ASSERT_EQ(com::RuntimeFolderPath(folder), S_OK);
    LONG server = 0;
    {
        TestClient client;
        server = client.ServerPid();
        ASSERT_NE(server, 0);
        EXPECT_TRUE(std::filesystem::exists(folder / "classes")) << "the server offers its class there";
    } // the client lets the service go and ends; the server, left without objects, quits
    ASSERT_TRUE(ProcessGone(server));
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(RuntimeFolderTest, TheFirstUserOfAFolderNoProcessUsesClearsWhatEndedProcessesLeft)
{
    std::filesystem::path folder;
    ASSERT_EQ(com::RuntimeFolderPath(folder), S_OK);
    ::mkdir(folder.parent_path().c_str(), 0700);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    for (const char* subfolder : {"classes", "instances", "running"})
        ASSERT_EQ(::mkdir((folder / subfolder).c_str(), 0700), 0);
    LeaveSocket(folder / EndedSocketName());
    LeaveSocket(folder / "instances" / "activate-tag");
    for (const char* file : {"EngineEnJa.lock", "classes/{00000000-0000-0000-0000-000000000001}",
                             "classes/{00000000-0000-0000-0000-000000000001}.lock", "instances/hold-tag",
                             "running/entry"})
        std::ofstream(folder / file) << "left";
    ASSERT_EQ(com::RuntimeFolder(folder), S_OK);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(RuntimeFolderTest, SocketsOfEndedProcessesGoWhileOtherProcessesUseTheFolder)
{
    TestClient client;
    const LONG server = client.ServerPid();
    ASSERT_NE(server, 0);
    std::filesystem::path folder;
    ASSERT_EQ(com::RuntimeFolderPath(folder), S_OK);
    const std::filesystem::path ended = folder / EndedSocketName();
    LeaveSocket(ended);
    const std::filesystem::path lock = folder / "Program.lock";
    std::ofstream(lock) << "";
    ASSERT_EQ(com::RuntimeFolder(folder), S_OK);
    EXPECT_FALSE(std::filesystem::exists(ended));
    EXPECT_TRUE(HoldsSocketOf(folder, server)) << "a running process keeps its socket";
    EXPECT_TRUE(std::filesystem::exists(lock)) << "a lock file stays while a process may take it";
}

TEST_F(RuntimeFolderTest, FoldersOfOtherRegistriesThatNoProcessUsesGoWhenAProcessStartsUsingItsOwn)
{
    // What a registry's last process leaves when it ends while a server it killed still holds
    // the folder: nobody of that registry is left to remove it.
    std::filesystem::path own;
    ASSERT_EQ(com::RuntimeFolderPath(own), S_OK);
    ::mkdir(own.parent_path().c_str(), 0700);
    const std::string tag = std::to_string(::getpid());
    const std::filesystem::path abandoned = own.parent_path() / ("abandoned-" + tag);
    const std::filesystem::path used = own.parent_path() / ("used-" + tag);
    for (const std::filesystem::path& folder : {abandoned, used}) {
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::mkdir((folder / "classes").c_str(), 0700), 0);
        LeaveSocket(folder / EndedSocketName());
        std::ofstream(folder / "EngineEnJa.lock") << "";
        std::ofstream(folder / "classes/{00000000-0000-0000-0000-000000000001}") << "left";
    }
    // A process that still uses the other folder holds its shared lock.
    const int user = ::open(used.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(user, 0);
    ASSERT_EQ(::flock(user, LOCK_SH), 0);

    TestClient client; // its process and its server start using this registry's folder
    ASSERT_NE(client.ServerPid(), 0);
    EXPECT_FALSE(std::filesystem::exists(abandoned));
    EXPECT_TRUE(std::filesystem::exists(used / "EngineEnJa.lock")) << "a folder in use keeps what is in it";
    ::close(user);
    std::filesystem::remove_all(used);
}

} // namespace
