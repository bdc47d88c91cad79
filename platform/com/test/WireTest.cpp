// The byte form of calls and the checks on what comes from outside: frames whose counts
// and lengths lie, oversized frames, the runtime folder's owner and mode, and peers of
// another user.
#include "platform/com/Channel.h"
#include "platform/com/RuntimeFolder.h"
#include "platform/com/Wire.h"
#include "platform/com/test/ComTestSupport.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace {

TEST(WireTest, FieldsReadBackAsWritten)
{
    com::FrameWriter writer;
    writer.U8(7);
    writer.U16(0xBEEF);
    writer.U32(0xDEADBEEF);
    writer.U64(0x0123456789ABCDEFull);
    writer.Text(u"日本");
    writer.Guid(IID_IDispatch);
    com::FrameReader reader(writer.Data());
    EXPECT_EQ(reader.U8(), 7);
    EXPECT_EQ(reader.U16(), 0xBEEF);
    EXPECT_EQ(reader.U32(), 0xDEADBEEFu);
    EXPECT_EQ(reader.U64(), 0x0123456789ABCDEFull);
    EXPECT_EQ(reader.Text(), u"日本");
    EXPECT_EQ(reader.Guid(), IID_IDispatch);
    EXPECT_TRUE(reader.Ok());
    EXPECT_EQ(reader.Left(), 0u);
    EXPECT_EQ(writer.Data()[1], 0xEF) << "little-endian";
}

TEST(WireTest, CountsBeyondTheFrameAreRefusedBeforeAllocating)
{
    com::FrameWriter writer;
    writer.U32(0x7FFFFFFF); // a text of two billion units in a frame of four bytes
    com::FrameReader reader(writer.Data());
    EXPECT_TRUE(reader.Text().empty());
    EXPECT_FALSE(reader.Ok());
    com::FrameReader truncated(writer.Data().data(), 3);
    truncated.U32();
    EXPECT_FALSE(truncated.Ok());
    com::FrameReader counted(writer.Data());
    EXPECT_FALSE(counted.CanHold(1000, 8));
}

TEST(WireTest, OversizedAndTruncatedFramesEndTheConnection)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    const std::uint32_t huge = static_cast<std::uint32_t>(com::kMaxFrameBytes + 1);
    ASSERT_EQ(::write(pair[0], &huge, 4), 4);
    std::vector<std::uint8_t> frame;
    EXPECT_FALSE(com::ReceiveFrame(pair[1], frame));
    const std::uint32_t ten = 10;
    ASSERT_EQ(::write(pair[0], &ten, 4), 4);
    ASSERT_EQ(::write(pair[0], "abc", 3), 3);
    ::shutdown(pair[0], SHUT_WR);
    EXPECT_FALSE(com::ReceiveFrame(pair[1], frame));
    ::close(pair[0]);
    ::close(pair[1]);
}

TEST(WireTest, RuntimeFolderIsPrivateAndChecked)
{
    TemporaryRegistry registry;
    std::filesystem::path folder;
    ASSERT_EQ(com::RuntimeFolder(folder), S_OK);
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    std::string why;
    EXPECT_EQ(com::RuntimeFolder(folder, &why), E_ACCESSDENIED);
    EXPECT_NE(why.find("open to group or others"), std::string::npos);
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(com::RuntimeFolder(folder), S_OK);
}

TEST(WireTest, RuntimeFolderGoesWithTheTestsRegistry)
{
    std::filesystem::path folder;
    {
        TemporaryRegistry registry;
        std::string endpoint;
        ASSERT_EQ(com::detail::OwnEndpoint(endpoint), S_OK);
        ASSERT_EQ(com::RuntimeFolder(folder), S_OK);
        ASSERT_TRUE(std::filesystem::exists(folder / endpoint)) << "the process listens there";
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(WireTest, PeerOfAnotherUserIsRefused)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    // A listening socket that user nobody may reach, and a child that connects as nobody.
    char pattern[] = "/tmp/com-peer-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    ::chmod(pattern, 0777);
    const std::string path = std::string(pattern) + "/s";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::chmod(path.c_str(), 0777);
    ASSERT_EQ(::listen(listener, 4), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ::_exit(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? 0 : 1);
    }
    const int accepted = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(accepted, 0);
    EXPECT_FALSE(com::detail::PeerIsThisUser(accepted));
    ::close(accepted);
    ::waitpid(child, nullptr, 0);
    // A peer of this user is accepted.
    const pid_t same = ::fork();
    if (same == 0) {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ::_exit(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? 0 : 1);
    }
    const int own = ::accept(listener, nullptr, nullptr);
    EXPECT_TRUE(com::detail::PeerIsThisUser(own));
    ::close(own);
    ::waitpid(same, nullptr, 0);
    ::close(listener);
    std::filesystem::remove_all(pattern);
}

} // namespace
