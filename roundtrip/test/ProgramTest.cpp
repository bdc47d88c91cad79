// The RoundTripTranslator program started as a real process in the test's own registry:
// registration, the start-up table, a second start, a start for clients and its end.
#include "roundtrip/RetraceLib.h"
#include "roundtrip/RetracePrefFile.h"
#include "roundtrip/test/RegistryDump.h"

#include "client/engine/RetraceClient.h"
#include "client/framework/AppBase.h"
#include "platform/base/test/EmbeddingServers.h"
#include "platform/base/test/ProcessEnd.h"
#include "platform/base/test/ScopedVariable.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/Guid.h"
#include "platform/com/LocalServer.h"
#include "platform/com/Marshal.h"
#include "platform/com/test/ServerProcesses.h"
#include "platform/desktop/test/VirtualServer.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gmock/gmock.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>

namespace roundtrip {
namespace {

// The longest a step waits for a program to answer or end. The waits return as soon as that
// happens, so only a failing run takes this long.
constexpr int kPatienceMs = 30000;
// The parent of the Preferences key, so a test that finds it missing knows that no preference key
// was made below it either.
const std::u16string kProgramKey = u"Software\\Quillmark_Corp\\KMaxV4\\Retrace";
const std::u16string kClassKey = u"Software\\Classes\\CLSID\\" + com::FormatGuid(RetraceLib::CLSID_RetraceApplication);

// The hash has to come out the same as the running program's own, since a query sent under another
// tag would reach no instance.
std::string ProgramTag()
{
    return std::to_string(client::AppBase::HashString("Retrace", 0x7fffffff));
}

// The running instance's window state, once it answers (at most the patience).
std::optional<ui::WindowState> RunningInstanceState()
{
    QDeadlineTimer deadline(kPatienceMs);
    while (!deadline.hasExpired()) {
        // Any answer ends the loop, whether the window is shown or hidden. Callers must look at
        // the state themselves, and an empty result means that nobody answered in time.
        if (auto state = ui::SingleInstance::AskFirst(ProgramTag(), ui::ActivationRequest::QueryState, 1000))
            return state;
        // Lets this process handle its own events between two attempts, for at most 100 ms.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    return std::nullopt;
}

// The machine hive's keys, the type library's interface and library entries left out (the
// shared type-library registration writes those).
std::vector<std::string> MachineKeys()
{
    std::vector<std::string> kept;
    for (const std::string& line : testing::DumpKey(HKEY_LOCAL_MACHINE, u"Software")) {
        if (!line.starts_with("Software\\Classes\\Interface") && !line.starts_with("Software\\Classes\\TypeLib"))
            kept.push_back(line);
    }
    return kept;
}

// Each test gets a fixture of its own and so a registry of its own, in place before a derived
// SetUp registers anything and before a program is started.
class ProgramTest : public ::testing::Test {
protected:
    TestRegistry registry;
};

TEST_F(ProgramTest, RegServerWritesExactlyTheClassRootEntriesOfTheScript)
{
    // Only lines missing from this first dump count as added, so whatever the test registry holds
    // from the start doesn't disturb the comparison.
    const std::vector<std::string> before = MachineKeys();
    ASSERT_EQ(RunPeer({"-RegServer"}), 0);
    std::vector<std::string> added;
    for (const std::string& line : MachineKeys())
        if (std::find(before.begin(), before.end(), line) == before.end())
            added.push_back(line);
    const std::string clsid = QString::fromStdU16String(com::FormatGuid(RetraceLib::CLSID_RetraceApplication)).toStdString();
    const std::string path = std::filesystem::path(REGISTRY_TEST_PEER).string();
    // Spells a string as the dump shows it: UTF-16 with the low byte first and a closing zero
    // unit. "A" is 0x0041 and gives " 41 00", then " 00 00" is added for the end, so the result is
    // " 41 00 00 00".
    const auto sz = [](const std::string& text) {
        std::string hex;
        for (const char16_t c : QString::fromStdString(text).toStdU16String()) {
            // Two groups of a space and two digits take six characters and the terminator a
            // seventh, so eight are enough for any UTF-16 unit.
            char byte[8];
            std::snprintf(byte, sizeof byte, " %02x %02x", c & 0xFF, c >> 8);
            hex += byte;
        }
        return hex + " 00 00";
    };
    const std::string description = sz("Quillmark K MAX 2005 Retrace Class");
    const std::string classKey = "Software\\Classes\\CLSID\\" + clsid;
    // The match ignores order but is exact: one line too many fails the test just as a missing one
    // does. Keys are listed as lines of their own beside their values, so a key made without a
    // value shows up too.
    EXPECT_THAT(added,
                ::testing::UnorderedElementsAre(
                    "Software\\Classes\\CLSID", classKey, classKey + " :  1" + description, classKey + "\\LocalServer32",
                    classKey + "\\LocalServer32 :  1" + sz(path), classKey + "\\ProgID",
                    classKey + "\\ProgID :  1" + sz("RoundTripTranslator.Application.1"),
                    classKey + "\\VersionIndependentProgID",
                    classKey + "\\VersionIndependentProgID :  1" + sz("RoundTripTranslator.Application"),
                    "Software\\Classes\\RoundTripTranslator.Application",
                    "Software\\Classes\\RoundTripTranslator.Application :  1" + description,
                    "Software\\Classes\\RoundTripTranslator.Application\\CLSID",
                    "Software\\Classes\\RoundTripTranslator.Application\\CLSID :  1" + sz(clsid),
                    "Software\\Classes\\RoundTripTranslator.Application.1",
                    "Software\\Classes\\RoundTripTranslator.Application.1 :  1" + description,
                    "Software\\Classes\\RoundTripTranslator.Application.1\\CLSID",
                    "Software\\Classes\\RoundTripTranslator.Application.1\\CLSID :  1" + sz(clsid)));
}

TEST_F(ProgramTest, UnregServerRemovesTheClassKeyWholeButNoProgIDKeyAnotherProgramAddedTo)
{
    ASSERT_EQ(RunPeer({"-RegServer"}), 0);
    // Stands for what another program might have put there: one subkey below the class key and one
    // below the ProgID key without a version. The two are treated differently when the program
    // unregisters.
    for (const std::u16string& extra :
         {kClassKey + u"\\Added", std::u16string(u"Software\\Classes\\RoundTripTranslator.Application\\Added")}) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, extra.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    ASSERT_EQ(RunPeer({"-UnregServer"}), 0);
    // The class key goes together with the foreign subkey. The ProgID key stays because of its
    // foreign subkey but loses the CLSID subkey registered here, while the versioned ProgID, to
    // which nothing was added, goes completely. The CLSID key that all classes share has to
    // survive.
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kClassKey));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, u"Software\\Classes\\RoundTripTranslator.Application\\Added"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, u"Software\\Classes\\RoundTripTranslator.Application\\CLSID"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, u"Software\\Classes\\RoundTripTranslator.Application.1"));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, u"Software\\Classes\\CLSID"));
}

// A preference as the test writes it: absent, 0 or 1.
enum class Stored { Absent, Off, On };

struct StartCase {
    bool startup;
    Stored useHotKey;
    Stored taskBarIcon;
};

// GoogleTest finds this by its name and uses it to print a case. The numbers are the enum's: 0
// absent, 1 off, 2 on.
void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << (c.startup ? "/Startup" : "plain") << " hotkey " << static_cast<int>(c.useHotKey) << " icon "
         << static_cast<int>(c.taskBarIcon);
}

class StartUpTable : public ProgramTest, public ::testing::WithParamInterface<StartCase> {};

// For Absent not even the RetracePrefFile object is made, because its constructor would create the
// key. The program then starts as it does for a user who has never saved a preference.
void Store(const quick::BoolPreference& preference, Stored stored)
{
    if (stored != Stored::Absent)
        RetracePrefFile().Set(preference, stored == Stored::On);
}

// On an X server of the test's own, which offers global hot keys and shows no notification
// area: only "/Startup" with the hot key on keeps the window hidden.
TEST_P(StartUpTable, TheWindowIsShownUnlessAStartUpStartHasAHotKeyOrIconToStayBehind)
{
    // Declared before the program, so it's destroyed after it and the display outlasts every
    // window on it.
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    // The variables must be set before the Peer is made, as the program takes its environment from
    // this process.
    const ScopedVariable display("DISPLAY", server.Display()->c_str());
    // Kept out of the program's environment so that a Wayland session of the developer's desktop
    // isn't used in place of the test's X server.
    const ScopedVariable session("WAYLAND_DISPLAY", nullptr);
    const StartCase& c = GetParam();
    // Written before the start, because the program decides whether to show its window while it
    // starts.
    Store(quick::kUseHotKey, c.useHotKey);
    Store(quick::kTaskBarIcon, c.taskBarIcon);
    Peer program(c.startup ? std::vector<std::string>{"/Startup"} : std::vector<std::string>{});
    const std::optional<ui::WindowState> state = RunningInstanceState();
    ASSERT_TRUE(state) << "the program did not start";
    // "/Startup" with the hot key on expects a hidden window whatever the icon preference says.
    // "/Startup" with the hot key absent expects a shown one, so a missing value counts as off.
    // The icon alone never hides the window here, as this display has no notification area. Of the
    // 18 cases, 3 expect a hidden window.
    EXPECT_EQ(state->shown, !(c.startup && c.useHotKey == Stored::On));
    // The program would run on after the check, so it's told to end and waited for before its
    // display goes.
    program.Kill(SIGTERM);
    program.Wait();
}

// Every combination of the three settings: 2 kinds of start times 3 hot key values times 3 icon
// values make 18 cases.
std::vector<StartCase> StartCases()
{
    std::vector<StartCase> cases;
    for (const bool startup : {false, true})
        for (const Stored hotKey : {Stored::Absent, Stored::Off, Stored::On})
            for (const Stored icon : {Stored::Absent, Stored::Off, Stored::On})
                cases.push_back({startup, hotKey, icon});
    return cases;
}

// GoogleTest wants unique names of letters, digits and underscores. A "/Startup" case with the hot
// key on and no icon value becomes "StartupHotKeyOnIconAbsent".
std::string StartCaseName(const ::testing::TestParamInfo<StartCase>& info)
{
    const auto name = [](Stored stored) { return stored == Stored::Absent ? "Absent" : stored == Stored::Off ? "Off" : "On"; };
    return std::string(info.param.startup ? "Startup" : "Plain") + "HotKey" + name(info.param.useHotKey) + "Icon" +
           name(info.param.taskBarIcon);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUpTable, ::testing::ValuesIn(StartCases()), StartCaseName);

TEST_F(ProgramTest, ASecondStartShowsTheFirstAndEnds)
{
    // With the hot key on, the "/Startup" start below stays hidden. Otherwise the window would be
    // visible from the beginning and the second start would prove nothing.
    RetracePrefFile().Set(quick::kUseHotKey, true);
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    const ScopedVariable display("DISPLAY", server.Display()->c_str());
    const ScopedVariable session("WAYLAND_DISPLAY", nullptr);
    Peer first({"/Startup"});
    const std::optional<ui::WindowState> state = RunningInstanceState();
    ASSERT_TRUE(state) << "the program did not start";
    ASSERT_FALSE(state->shown);
    Peer second({});
    // The second process must end by itself and with code 0 while the first still runs.
    EXPECT_EQ(second.Wait(kPatienceMs), 0);
    // The second process is gone by now, so the answer comes from the first.
    const std::optional<ui::WindowState> after = RunningInstanceState();
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->shown) << "the second start did not show the first one's window";
    first.Kill(SIGTERM);
    first.Wait();
}

// Fixture for tests that reach the program through COM, as a client does. Registration comes
// first, since the program can only be started for a class that the registry knows. The interface
// descriptions let this process make calls across the process border.
class ClientProcessTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RunPeer({"-RegServer"}), 0);
        com::RegisterInterfaceDescriptions(RetraceLib::Library);
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    }
    void TearDown() override { CoUninitialize(); }

    // The program started for clients within this test's registry. Matching the registry folder as
    // well as the file name leaves out servers that belong to other tests running at the same
    // time. Empty when there is none.
    std::optional<pid_t> Server() const
    {
        const std::vector<pid_t> servers =
            EmbeddingServersFor(std::filesystem::path(REGISTRY_TEST_PEER).filename().string(), registry.Folder().string());
        return servers.empty() ? std::nullopt : std::optional<pid_t>(servers.front());
    }
};

TEST_F(ClientProcessTest, StartedForClientsItShowsNothingReadsNoPreferenceAndEndsWithTheLastObject)
{
    std::optional<pid_t> server;
    {
        const com::ComPtr<IUnknown> firstObject = client::CreateRetraceApplication();
        const com::ComPtr<IUnknown> secondObject = client::CreateRetraceApplication();
        client::RetraceClient first(firstObject.Get());
        client::RetraceClient second(secondObject.Get());
        ASSERT_FALSE(first.IsEmpty());
        ASSERT_FALSE(second.IsEmpty());
        server = Server();
        const std::optional<ui::WindowState> state =
            ui::SingleInstance::AskFirst(ProgramTag(), ui::ActivationRequest::QueryState, 1000);
        // No answer passes as well as a hidden window: the check only rules out a visible one.
        EXPECT_FALSE(state && state->shown) << "a start for clients showed a window";
        EXPECT_FALSE(first.get_WindowVisible());
        // Set on the first object only. The second one's value is read further down to show that
        // each object has a window of its own.
        first.put_ShowMenuBar(true);
        first.put_WindowTitle(u"First");
        second.put_WindowTitle(u"Second");
        // Reads the title back through the interface itself, so that a failing call is reported
        // here and not hidden by the client wrapper.
        const auto title = [](IUnknown* object) {
            com::ComPtr<IRetraceApplication> typed;
            EXPECT_EQ(object->QueryInterface(IID_IRetraceApplication, typed.ReleaseAndGetVoidAddress()), S_OK);
            com::Bstr read;
            EXPECT_EQ(typed->get_WindowTitle(read.ReleaseAndGetAddressOf()), S_OK);
            return read.String();
        };
        EXPECT_EQ(title(firstObject.Get()), u"First");
        EXPECT_EQ(title(secondObject.Get()), u"Second");
        com::ComPtr<IRetraceApplication> typedSecond;
        ASSERT_EQ(secondObject->QueryInterface(IID_IRetraceApplication, typedSecond.ReleaseAndGetVoidAddress()), S_OK);
        // Starts at a value the check refuses, so a call that succeeds without writing the result
        // can't pass.
        LONG menuBar = -1;
        ASSERT_EQ(typedSecond->get_ShowMenuBar(&menuBar), S_OK);
        EXPECT_EQ(menuBar, 0) << "the other object's window changed";
        EXPECT_EQ(Server(), server) << "a second program was started";
    }
    ASSERT_TRUE(server) << "the object layer started no program";
    // Checks the program's whole key, after both objects were used and released, so a preference
    // written at any point before would be found.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kProgramKey)) << "a client's start touched the preferences";
    // Three outcomes: empty when the system can't follow the process, false when it still runs
    // after the patience, true when it ended.
    const std::optional<bool> ended = WaitForProcessEnd(*server, kPatienceMs);
    if (!ended)
        GTEST_SKIP() << "the end of the program cannot be followed without pidfd_open";
    EXPECT_TRUE(*ended) << "the program ends with its last object";
}

// This process's standard error, which the programs it starts inherit, sent to a file while
// the object lives.
class CapturedStandardError {
public:
    // Keeps a duplicate of the old standard error to put back later. O_CLOEXEC keeps the file's
    // own descriptor out of started programs, while the copy that dup2 makes as descriptor 2
    // doesn't carry the flag and is inherited.
    explicit CapturedStandardError(const std::filesystem::path& file)
        : saved_(::dup(2)), file_(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600))
    {
        ::dup2(file_, 2);
    }
    // Descriptor 2 is restored before the duplicate is closed, since the duplicate is the only way
    // back to the old output.
    ~CapturedStandardError()
    {
        ::dup2(saved_, 2);
        ::close(saved_);
        ::close(file_);
    }
    // A copy would restore and close the same descriptors a second time.
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

private:
    int saved_;
    int file_;
};

TEST_F(ClientProcessTest, AHundredWindowsMadeAndReleasedLeaveNoThreadWarning)
{
    const TempFolder folder;
    const std::filesystem::path output = folder.Path() / "stderr.txt";
    std::optional<pid_t> server;
    {
        const CapturedStandardError captured(output);
        // The mark shows that what the programs write lands in the file.
        ASSERT_EQ(::write(2, "mark\n", 5), 5);
        // One object keeps the program running while the others come and go.
        const com::ComPtr<IUnknown> keeper = client::CreateRetraceApplication();
        // Without this object each pass below could start and end a program of its own, and the
        // one process followed at the end wouldn't have served them all.
        ASSERT_TRUE(keeper);
        server = Server();
        // The object is released at the end of each pass, so no more than two live at once: the
        // keeper and the current one.
        for (int window = 0; window < 100; ++window) {
            const com::ComPtr<IUnknown> object = client::CreateRetraceApplication();
            client::RetraceClient retrace(object.Get());
            retrace.put_SourceText(u"少年は本を読む。");
            retrace.put_ParentWindow(0);
        }
    }
    ASSERT_TRUE(server);
    const std::optional<bool> ended = WaitForProcessEnd(*server, kPatienceMs);
    // Where the end can't be followed, the test goes on and judges what has been written so far.
    // Only a program known to be still running fails here.
    ASSERT_TRUE(!ended || *ended) << "the program outlived its last object";
    std::ifstream in(output);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function.
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The mark must be there first, because the two checks below would also pass on a file that
    // captured nothing.
    EXPECT_THAT(written, ::testing::StartsWith("mark\n"));
    // Qt's warnings about objects used or destroyed on the wrong thread typically contain one of
    // these two words.
    EXPECT_THAT(written, ::testing::Not(::testing::HasSubstr("thread"))) << written;
    EXPECT_THAT(written, ::testing::Not(::testing::HasSubstr("QObject"))) << written;
}

TEST_F(ClientProcessTest, AKilledClientsObjectsAreReleasedAndTheProgramEnds)
{
    // Runs once with a client that holds an object and once with one that holds only the class
    // object. Either kind of reference must be dropped when its holder is killed, or the program
    // would never end.
    for (const bool classObjectOnly : {false, true}) {
        EXPECT_TRUE(ServerEndsOnceItsKilledHolderDies(CLASS_HOLDING_CLIENT_PATH, "RoundTripTranslator.Application",
                                                      com::kServerEndAfterLastClientMs, classObjectOnly))
            << (classObjectOnly ? "the class object" : "an object");
    }
}

} // namespace
} // namespace roundtrip
