// The framework's test program started as a real process: single instance, registration
// and unregistration from the command line, and serving its class when the object layer
// starts it.
#include "client/framework/AppBase.h"
#include "platform/base/test/UnderValgrind.h"

#include "client/framework/test/program/FrameworkTestLib.h"
#include "platform/base/SpecialFolders.h"
#include "platform/base/test/ProcessEnd.h"
#include "platform/com/Activation.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Marshal.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/text/Conversion.h"
#include "platform/ui/SingleInstance.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>

namespace client {
namespace {

// An upper bound for waits on other processes; a wait ends as soon as its event comes.
constexpr int kPatienceMs = 30000;

// The name under which a running first instance can be asked for its state. It has to be the tag
// the program itself uses, or AskFirst reaches nobody.
std::string ProgramTag()
{
    return std::to_string(AppBase::HashString("Quillmark Framework Test Program", 2147483647));
}

// What a hive's tree holds: every value by its key's path and name, and every key that holds
// something. Empty keys do not count: the shared roots ("CLSID", "TypeLib", "Interface")
// stay once made. True when the key holds something.
bool Collect(HKEY key, const std::u16string& path, std::set<std::u16string>& names)
{
    bool holds = false;
    for (DWORD index = 0;; ++index) {
        char16_t name[16384];
        // The call overwrites the length with that of the name it found, so the full buffer size
        // has to be set again in each round.
        DWORD length = 16384;
        if (RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        // Only names enter the set, not the data, so two snapshots differ when a value appears or
        // goes, not when its content changes.
        names.insert(path + u" = " + std::u16string(name, length));
        holds = true;
    }
    for (DWORD index = 0;; ++index) {
        char16_t name[256];
        DWORD length = 256;
        if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        HKEY child = nullptr;
        const std::u16string childName(name, length);
        if (RegOpenKeyExW(key, childName.c_str(), 0, KEY_READ, &child) == ERROR_SUCCESS) {
            // The recursive call stands first, as with `holds` on the left the short circuit would
            // skip the remaining children once a value was found.
            holds = Collect(child, path + u"\\" + childName, names) || holds;
            RegCloseKey(child);
        }
    }
    // A key counts when a value lies anywhere beneath it. With a value in A\B\C, the paths of A,
    // A\B and A\B\C are all added, while an empty A\D is not.
    if (holds)
        names.insert(path);
    return holds;
}

// The prefixes keep equal paths in the two hives apart in the one set.
std::set<std::u16string> Snapshot()
{
    std::set<std::u16string> names;
    Collect(HKEY_LOCAL_MACHINE, u"HKLM", names);
    Collect(HKEY_CURRENT_USER, u"HKCU", names);
    return names;
}

// The path is relative to HKEY_CLASSES_ROOT.
std::u16string ClsidKey()
{
    return u"CLSID\\" + com::FormatGuid(FrameworkTestLib::CLSID_FrameworkTestApplet);
}

class TestProgramTest : public ::testing::Test {
protected:
    TestRegistry registry;
};

// The registry after a start that registers nothing: the start-up's own language choice.
std::set<std::u16string> SnapshotAfterStartUp()
{
    // A fatal assertion cannot be used in a function that returns a value, so a failed start is
    // reported and the snapshot is still taken.
    EXPECT_EQ(RunPeer({"-UnregServer"}), 0);
    return Snapshot();
}

TEST_F(TestProgramTest, RegServerThenUnregServerLeavesNothingBehind)
{
    // The baseline follows one ordinary start, so that what the program writes at each start does
    // not look like a leftover of the registration.
    const std::set<std::u16string> before = SnapshotAfterStartUp();
    ASSERT_EQ(RunPeer({"-RegServer"}), 0);
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"FrameworkTest.Applet"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, ClsidKey() + u"\\LocalServer32"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"TypeLib\\" + com::FormatGuid(LIBID_FrameworkTestLib)));
    HKEY script = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Quillmark_Corp\\KMaxV4\\FrameworkTest", 0, KEY_READ, &script),
              ERROR_SUCCESS);
    char16_t server[1024] = {};
    // The last two bytes are kept out of the size, so the zero-filled buffer stays terminated even
    // if the stored text has no null of its own.
    DWORD size = sizeof server - 2;
    EXPECT_EQ(RegQueryValueExW(script, u"Server", nullptr, nullptr, reinterpret_cast<BYTE*>(server), &size), ERROR_SUCCESS);
    RegCloseKey(script);
    EXPECT_EQ(std::u16string(server), std::filesystem::path(REGISTRY_TEST_PEER).u16string()) << "the script's Module";

    // The flag is given with a slash and in capitals here, and has to work like the dashed
    // spelling.
    ASSERT_EQ(RunPeer({"/UNREGSERVER"}), 0);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(TestProgramTest, WithBothFlagsItUnregistersOnly)
{
    const std::set<std::u16string> before = SnapshotAfterStartUp();
    // Registered first, so that there is something to remove; if the second start registered too,
    // the snapshots would differ.
    ASSERT_EQ(RunPeer({"-RegServer"}), 0);
    ASSERT_EQ(RunPeer({"-RegServer", "-UnregServer"}), 0);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(TestProgramTest, AFailedRegistrationShowsInTheExitStatus)
{
    ::setenv("FRAMEWORK_TEST_REGISTRATION_FAILURE", "1", 1);
    // The child inherits the variable set just above. Lower case and blanks after the flag must
    // not keep it from being recognised, since an ordinary start would not end with this status.
    const int status = RunPeer({"-regserver  "});
    ::unsetenv("FRAMEWORK_TEST_REGISTRATION_FAILURE");
    EXPECT_EQ(status, 1);
}

// A missing key and a key without a default value both give an empty string.
std::u16string ExtensionOwner()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, u".fwtd", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    char16_t owner[64] = {};
    // Room for one character is held back, so the zero-filled buffer always ends in a null.
    DWORD size = sizeof owner - sizeof(char16_t);
    RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(owner), &size);
    RegCloseKey(key);
    return owner;
}

// Gives the extension an owner in advance, so that a test can tell taking it over from leaving it
// alone.
void GiveExtensionToAnotherProgram()
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u".fwtd", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::u16string other = u"Other.Document";
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(other.c_str()),
                   static_cast<DWORD>((other.size() + 1) * sizeof(char16_t)));
    RegCloseKey(key);
}

TEST_F(TestProgramTest, TheDocumentTypeOfItsOwnCommandLineTakesTheExtensionWhenRegisteringAndAsksOtherwise)
{
    GiveExtensionToAnotherProgram();
    ::setenv("FRAMEWORK_TEST_DOCUMENT_TYPE", "1", 1);
    {
        Peer program({"/REGSERVER"});
        // The registering start must print no line at all; a question would appear as an "alert"
        // line, as it does in the second half.
        EXPECT_EQ(program.ReadLine(kPatienceMs), std::nullopt) << "nothing was asked";
        EXPECT_EQ(program.Wait(), 0);
    }
    EXPECT_EQ(ExtensionOwner(), u"FrameworkTest.Document");

    GiveExtensionToAnotherProgram();
    // The environment is passed on at the start, so the variable can be removed from this process
    // right after it while the program keeps its copy.
    Peer program({});
    ::unsetenv("FRAMEWORK_TEST_DOCUMENT_TYPE");
    EXPECT_EQ(program.ReadLine(kPatienceMs), "alert 310");
    const std::optional<std::string> started = program.ReadLine(kPatienceMs);
    ASSERT_TRUE(started);
    EXPECT_TRUE(started->starts_with("started "));
    // Read only after the "started" line, when the question has been answered and the program has
    // gone on.
    EXPECT_EQ(ExtensionOwner(), u"Other.Document") << "the answer was No";
    program.Kill(SIGTERM);
    program.Wait();
}

TEST_F(TestProgramTest, ARegistryThatCannotBeOpenedEndsTheStartWithAFailingStatus)
{
    // A plain file takes the place of a parent folder, so the registry folder below it can be
    // neither made nor opened.
    const std::filesystem::path blocker = registry.Folder() / "blocker";
    std::FILE* file = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    ::setenv("SUITE_REGISTRY_DIR", (blocker / "registry").c_str(), 1);
    Peer program({});
    // The program has to be done before the variable is set back to the fixture's folder, and the
    // bounded wait keeps a start that wrongly succeeds from hanging the test.
    const std::optional<int> status = program.Wait(kPatienceMs);
    ::setenv("SUITE_REGISTRY_DIR", registry.Folder().c_str(), 1);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(program.ReadLine(0), std::nullopt) << "no window was started";
}

TEST_F(TestProgramTest, AWordAfterKwNeverSteersTheProgram)
{
    // Without a registration in place, the check below could not tell whether the later
    // "-UnregServer" had been obeyed.
    ASSERT_EQ(RunPeer({"-RegServer"}), 0);
    Peer program({"/reuse", "/kw", "-UnregServer"});
    const std::optional<std::string> line = program.ReadLine(kPatienceMs);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->starts_with("started "));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"FrameworkTest.Applet")) << "nothing was unregistered";
    program.Kill(SIGTERM);
    program.Wait();
}

TEST_F(TestProgramTest, TheSecondInstanceRaisesTheFirstAndEnds)
{
    // Started minimised, so that being raised by the second instance shows as a change of state.
    Peer first({"-minimized"});
    const std::optional<std::string> started = first.ReadLine(kPatienceMs);
    ASSERT_TRUE(started && started->starts_with("started "));
    // A pure query: the first instance answers without being raised, as the minimised state
    // checked next confirms.
    const std::optional<ui::WindowState> before = ui::SingleInstance::AskFirst(ProgramTag(), ui::ActivationRequest::QueryState);
    ASSERT_TRUE(before);
    EXPECT_TRUE(before->minimised);

    Peer second({});
    // The second instance ends with 0, since handing over to the first is a normal outcome and not
    // a failure.
    EXPECT_EQ(second.Wait(kPatienceMs), 0);
    EXPECT_EQ(second.ReadLine(0), std::nullopt) << "the second instance never started its window";

    const std::optional<ui::WindowState> after = ui::SingleInstance::AskFirst(ProgramTag(), ui::ActivationRequest::QueryState);
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->minimised);
    EXPECT_TRUE(after->shown);
    first.Kill(SIGTERM);
    EXPECT_EQ(first.Wait(), 0) << "SIGTERM ends the program in order";
}

// The visible windows of the test program on the display, by xdotool.
QStringList VisibleProgramWindows(const QProcessEnvironment& environment)
{
    QProcess search;
    search.setProcessEnvironment(environment);
    // The pattern is anchored at both ends, so windows whose titles merely contain the name do not
    // match. The tool prints one window id on each line, and no match gives an empty list.
    search.start("xdotool", {"search", "--onlyvisible", "--name", "^Framework Test Program$"});
    search.waitForFinished(kPatienceMs);
    return QString::fromUtf8(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

TEST_F(TestProgramTest, OnAnXServerTheSecondStartLeavesTheFirstWindowAlone)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "Xvfb and xdotool are needed";
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    QProcess server;
    // With -displayfd the server picks a free display itself and writes its number to standard
    // output once it accepts connections. The first output thus tells both that it is ready and
    // where it is.
    server.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1024x768x24"});
    ASSERT_TRUE(server.waitForReadyRead(kPatienceMs)) << "Xvfb did not start";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The number comes with a line end that has to go: "7" and a newline become ":7".
    environment.insert("DISPLAY", ":" + QString::fromUtf8(server.readLine()).trimmed());
    // Set explicitly, so that a platform inherited from the test run, such as offscreen, does not
    // keep the windows off this display.
    environment.insert("QT_QPA_PLATFORM", "xcb");

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(REGISTRY_TEST_PEER, {});
    // The window is up once the program's first idle pass has run.
    while (!first.canReadLine() || !first.readLine().startsWith("idle"))
        ASSERT_TRUE(first.canReadLine() || first.waitForReadyRead(kPatienceMs)) << "no first idle pass";
    const QStringList windows = VisibleProgramWindows(environment);
    ASSERT_EQ(windows.size(), 1);

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(REGISTRY_TEST_PEER, {});
    ASSERT_TRUE(second.waitForFinished(kPatienceMs));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(second.readAllStandardOutput().contains("started")) << "the second start opened no window";
    // The lists hold window ids, so equality means the very same window is still there, not a
    // replacement with the same title.
    EXPECT_EQ(VisibleProgramWindows(environment), windows) << "the first window is still the only one";

    // The program ends before the X server does, so it does not lose its display while running.
    first.terminate();
    first.waitForFinished(kPatienceMs);
    server.terminate();
    server.waitForFinished(kPatienceMs);
}

TEST_F(TestProgramTest, StartedForEmbeddingItServesItsClassUntilTheLastReferenceGoes)
{
    // The object layer finds the program to start through this registration.
    ASSERT_EQ(RunPeer({"-RegServer"}), 0);
    // Calls cross a process boundary, so the interface has to be described for marshalling before
    // the first object is created.
    com::RegisterInterfaceDescriptions(FrameworkTestLib::Library);
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    LONG pid = 0;
    {
        // The only reference lives in this block and is released at its end, before the wait for
        // the process.
        com::ComPtr<INemboAppletInterface> applet;
        ASSERT_EQ(CoCreateInstance(FrameworkTestLib::CLSID_FrameworkTestApplet, nullptr, CLSCTX_LOCAL_SERVER,
                                   IID_INemboAppletInterface, applet.ReleaseAndGetVoidAddress()),
                  S_OK);
        // The test program returns its process id in place of a window handle, which lets the test
        // tell that the object lives elsewhere and follow the end of that process.
        ASSERT_EQ(applet->GetHwnd(&pid), S_OK);
        EXPECT_NE(pid, ::getpid());
        EXPECT_EQ(applet->Command(0, nullptr, nullptr), S_OK);
        LONG ignored = 0;
        EXPECT_EQ(applet->Quit(&ignored), E_NOTIMPL);
    }
    // The wait comes before CoUninitialize, so that the released reference ends the server and not
    // the shutdown of COM here. No value means the end cannot be observed, while false means it
    // did not come in time.
    const std::optional<bool> ended = WaitForProcessEnd(static_cast<pid_t>(pid), kPatienceMs);
    CoUninitialize();
    if (!ended)
        GTEST_SKIP() << "the end of the server cannot be followed without pidfd_open";
    EXPECT_TRUE(*ended) << "the server ends with its last reference";
}

} // namespace
} // namespace client
