/*
 * Checks that one instance per tag becomes the first and answers activation requests from later
 * ones over a local socket, even after a damaged request, a killed owner or a peer of another
 * user. The first instance answers on the test's own thread, so a blocking request has to run on a
 * second thread while WhileServing keeps the event loop turning. Window takes the place of a
 * program's window and records what it is asked to do. Child processes find the same private
 * runtime folder through the environment.
 */
#include "platform/ui/SingleInstance.h"

#include "platform/ui/RuntimeFile.h"

#include "PrivateRuntime.h"
#include "platform/ui/test/ProgramOutput.h"

#include <QEventLoop>
#include <QLocalSocket>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using ui::ActivationRequest;
using ui::WindowState;

class Window : public ui::ActivationTarget {
public:
    WindowState state{true, true, 100, 50, 640, 480};
    std::vector<ActivationRequest> requests;

    WindowState State() override { return state; }
    void Activate(ActivationRequest request) override
    {
        requests.push_back(request);
        // The state sent back for a Restore is read after this call, so the asker sees the window
        // no longer minimised.
        state.minimised = false;
    }
};

class SingleInstanceTest : public ::testing::Test {
protected:
    // Opens the way to the file for every user, or closes it again, through the test's
    // own folders only.
    void SetWayToFile(const std::filesystem::path& file, bool open) const
    {
        ::chmod(file.c_str(), open ? 0777 : 0600);
        // Climbs from the file's folder up to and including the runtime folder. It stops at that
        // folder's parent, whose path no longer starts with the runtime folder's.
        for (auto folder = file.parent_path(); folder.string().starts_with(runtime_.Folder().string());
             folder = folder.parent_path()) {
            ::chmod(folder.c_str(), open ? 0755 : 0700);
        }
    }

    // Runs `work` on another thread while this one serves the channel.
    static void WhileServing(const std::function<void()>& work)
    {
        QEventLoop loop;
        std::thread worker([&] {
            work();
            // Queued, so that the quit waits for the loop if the work ends before exec has
            // started. A direct call at that moment would be lost and exec would never return.
            QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
        });
        loop.exec();
        // After the join the caller can read what the work wrote, and the thread no longer uses
        // the caller's locals.
        worker.join();
    }

    static std::optional<WindowState> Ask(ActivationRequest request)
    {
        std::optional<WindowState> answer;
        WhileServing([&] { answer = ui::SingleInstance::AskFirst("1043216", request); });
        return answer;
    }

    Window window;

private:
    PrivateRuntime runtime_;
};

TEST_F(SingleInstanceTest, ALaterInstanceAsksTheFirstForItsWindowAndRestoresIt)
{
    ui::SingleInstance first("1043216");
    ASSERT_TRUE(first.TryBecomeFirst(window));
    ui::SingleInstance second("1043216");
    Window secondWindow;
    EXPECT_FALSE(second.TryBecomeFirst(secondWindow));

    EXPECT_EQ(Ask(ActivationRequest::QueryState), window.state);
    const auto restored = Ask(ActivationRequest::Restore);
    ASSERT_TRUE(restored.has_value());
    EXPECT_FALSE(restored->minimised);
    EXPECT_EQ(Ask(ActivationRequest::BringForward)->width, 640);
    // Three requests were sent but two are recorded: QueryState reads the state without activating
    // the window.
    EXPECT_EQ(window.requests, (std::vector<ActivationRequest>{ActivationRequest::Restore, ActivationRequest::BringForward}));
}

// The second process of the test below: this test program started again with only this
// test, the tag in UI_SECOND_INSTANCE_TAG. It asks the first instance to restore its window
// and writes the answer, then ends as a second instance does.
TEST(SecondInstance, DISABLED_AsksTheFirstToRestoreItsWindowAndEnds)
{
    const char* tag = std::getenv("UI_SECOND_INSTANCE_TAG");
    if (tag == nullptr) {
        GTEST_SKIP() << "runs only as the second process of a single-instance test";
    }
    // No event loop is needed here, because the first instance serves its channel in the other
    // process.
    const std::optional<WindowState> answer = ui::SingleInstance::AskFirst(tag, ActivationRequest::Restore);
    std::printf("answer %s\n", !answer ? "none" : answer->minimised ? "minimised" : "restored");
}

TEST_F(SingleInstanceTest, ASecondProcessActivatesTheFirstAndEnds)
{
    ui::SingleInstance first("1043216");
    ASSERT_TRUE(first.TryBecomeFirst(window));
    ::setenv("UI_SECOND_INSTANCE_TAG", "1043216", 1);
    std::string output;
    WhileServing([&output] {
        // ProgramOutput blocks until the child ends, so it runs on the worker while this thread
        // answers the child. The filter keeps the child from running other tests, including this
        // one, which would start a further process.
        output = ProgramOutput({UI_TEST_PROGRAM, "--gtest_also_run_disabled_tests",
                                "--gtest_filter=SecondInstance.DISABLED_AsksTheFirstToRestoreItsWindowAndEnds"});
    });
    ::unsetenv("UI_SECOND_INSTANCE_TAG");
    EXPECT_NE(output.find("answer restored"), std::string::npos) << output;
    EXPECT_EQ(window.requests, std::vector<ActivationRequest>{ActivationRequest::Restore});
}

TEST_F(SingleInstanceTest, NoFirstInstanceAnswersNothing)
{
    // Nobody has opened a channel in this test's new folder, so the call must come back with no
    // answer.
    EXPECT_FALSE(ui::SingleInstance::AskFirst("1043216", ActivationRequest::QueryState, 1000).has_value());
}

TEST_F(SingleInstanceTest, ADamagedRequestIsCutOffAndTheChannelGoesOn)
{
    ui::SingleInstance first("1043216");
    ASSERT_TRUE(first.TryBecomeFirst(window));
    QByteArray answer;
    WhileServing([&] {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(ui::RuntimeFile("instances", "activate-", "1043216").string()));
        // A failed ASSERT returns from this lambda only, so WhileServing still ends its loop and
        // joins the thread.
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write("QMIA\x01\x07", 6);
        socket.waitForDisconnected(5000);
        // Bytes received before the disconnect can still be read, so an empty result shows that no
        // answer was sent.
        answer = socket.readAll();
    });
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_TRUE(window.requests.empty());
    EXPECT_EQ(Ask(ActivationRequest::QueryState), window.state);
}

TEST_F(SingleInstanceTest, AFirstInstanceKilledIsTakenOver)
{
    const pid_t owner = StartHolder([this] {
        // Static, so that the instance outlives the lambda and the child keeps its hold while it
        // pauses. The lambda runs after the fork, so the parent never creates this object.
        static ui::SingleInstance first("1043216");
        return first.TryBecomeFirst(window);
    });
    ASSERT_GT(owner, 0);

    ui::SingleInstance next("1043216");
    EXPECT_FALSE(next.TryBecomeFirst(window));
    // SIGKILL lets no destructor run, so the takeover has to cope with whatever the owner left
    // behind. The holder is also reaped here, so it has ended before the second try.
    KillHolder(owner);
    EXPECT_TRUE(next.TryBecomeFirst(window));
    EXPECT_EQ(Ask(ActivationRequest::QueryState), window.state);
}

TEST_F(SingleInstanceTest, APeerOfAnotherUserIsRefused)
{
    if (::getuid() != 0) {
        GTEST_SKIP() << "needs root to connect as another user";
    }
    ui::SingleInstance first("1043216");
    ASSERT_TRUE(first.TryBecomeFirst(window));
    // User nobody connects and asks.
    const std::filesystem::path socketFile = ui::RuntimeFile("instances", "activate-", "1043216");
    // Without this the file permissions would already stop the connection, and the refusal of the
    // peer itself would go untested.
    SetWayToFile(socketFile, true);
    int answered = -1;
    WhileServing([&] {
        // Changing the user id affects the whole process and cannot be undone, so a child does it.
        const pid_t child = ::fork();
        if (child == 0) {
            // The group has to change first: after setuid the process is no longer root and may
            // not change its group.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
                ::_exit(2);
            }
            const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // copy adds no terminator. The address starts zeroed and its last byte is left alone,
            // so the path still ends in a zero.
            socketFile.string().copy(address.sun_path, sizeof address.sun_path - 1);
            if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                ::_exit(3);
            }
            const std::string request = ui::EncodeRequest(ActivationRequest::Show);
            char reply[64];
            // The first instance may already have closed the connection. Without MSG_NOSIGNAL the
            // send could then kill the child with SIGPIPE, and answered would be -1 instead of 0.
            const bool wrote =
                ::send(socket, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
            ::_exit(wrote && ::read(socket, reply, sizeof reply) > 0 ? 1 : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal gives -1, which stays apart from its own exit codes 0 to 3.
        answered = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    });
    SetWayToFile(socketFile, false);
    EXPECT_EQ(answered, 0) << "1: answered; 2, 3: the child could not become nobody or connect";
    EXPECT_TRUE(window.requests.empty());
    EXPECT_EQ(Ask(ActivationRequest::QueryState), window.state);
}

} // namespace
