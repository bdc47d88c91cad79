// The command line, the preferences, and the InstantTranslator program started as a real
// process in the test's own registry: registration, a second start, a start for a client.
#include "quick/GlanceApp.h"
#include "quick/GlanceLib.h"
#include "quick/GlancePrefFile.h"
#include "quick/MyCommandLineInfo.h"
#include "client/engine/test/StagedSuite.h"

#include "client/framework/AppBase.h"
#include "common/prefs/UILanguage.h"
#include "client/framework/test/AlertCapture.h"
#include "platform/base/test/ProcessEnd.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Marshal.h"
#include "platform/desktop/test/VirtualServer.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/SingleInstance.h"
#include "platform/base/test/ScopedVariable.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gmock/gmock.h>

#include <unistd.h>

#include <csignal>
#include <fstream>

namespace quick {
namespace {

constexpr int kPatienceMs = 30000;

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    bool startup;
    std::vector<std::string> flags;
    std::vector<std::string> parameters;
};

void PrintTo(const CommandLineCase& c, std::ostream* out)
{
    *out << c.name;
}

class CommandLines : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLines, TakeTheStartUpSwitchAndPassTheRestOn)
{
    const CommandLineCase& c = GetParam();
    std::vector<std::string> arguments{"InstantTranslator"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const MyCommandLineInfo commandLine(arguments);
    EXPECT_EQ(commandLine.m_bStartup, c.startup);
    EXPECT_EQ(commandLine.Flags(), c.flags);
    EXPECT_EQ(commandLine.Parameters(), c.parameters);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLines,
    ::testing::Values(CommandLineCase{"Slash", {"/Startup"}, true, {}, {}},
                      CommandLineCase{"DashLowerCase", {"-startup"}, true, {}, {}},
                      CommandLineCase{"BareUpperCase", {"STARTUP"}, true, {}, {}},
                      CommandLineCase{"BareWord", {"Startup"}, true, {}, {}},
                      CommandLineCase{"OthersPassedOn", {"/Startup", "-Embedding", "notes.txt"}, true, {"Embedding"}, {"notes.txt"}},
                      CommandLineCase{"LongerWord", {"/Startups"}, false, {"Startups"}, {}},
                      CommandLineCase{"None", {}, false, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramNaming, TheProgramNamesEachOfItsThreeInterfaceLanguages)
{
    const std::pair<int, const char*> cases[] = {{0, "English"}, {1, "Japanese"}, {2, "Spanish"}};
    GlanceApp app;
    for (const auto& [index, name] : cases) {
        client::testing::LanguageScope language{index};
        EXPECT_EQ(client::UILanguage::GetName(), name);
    }
    client::UILanguage::SetNaming(client::UILanguageNaming::eJapaneseOrEnglish);
}

class PreferencesTest : public ::testing::Test {
protected:
    TestRegistry registry;
};

TEST_F(PreferencesTest, MissingAndWronglyTypedValuesReadAsTheirDefaults)
{
    const std::vector<BoolPreference> flags{kAppFloats,   kSrcFromClipboard,      kShowStatusBar,          kShowSrcWindow,
                                            kShowMenuBar, kAutoTranslate,         kBringAppToFront,        kAllowSmartCutAndPaste,
                                            kAllowDragAndDropOfText, kTaskBarIcon, kWindowPinned, kUseHotKey, kUseSplitterHandV};
    const std::vector<IntPreference> numbers{kMainWindowTop, kMainWindowLeft, kMainWindowWidth, kMainWindowHeight,
                                             kHotKey,        kTickCount,      kResidentCommand, kAutoResizeCommand};
    GlancePrefFile prefs;
    for (const BoolPreference& flag : flags) {
        EXPECT_EQ(prefs.Get(flag), flag.defaultValue) << flag.name << " missing";
        prefs.WriteString(flag.name, flag.defaultValue ? "0" : "1");
        EXPECT_EQ(prefs.Get(flag), flag.defaultValue) << flag.name << " as text";
        prefs.Set(flag, !flag.defaultValue);
        EXPECT_EQ(GlancePrefFile().Get(flag), !flag.defaultValue) << flag.name << " written";
    }
    for (const IntPreference& number : numbers) {
        EXPECT_EQ(prefs.Get(number), number.defaultValue) << number.name << " missing";
        prefs.WriteString(number.name, "12");
        EXPECT_EQ(prefs.Get(number), number.defaultValue) << number.name << " as text";
        prefs.Set(number, 12);
        EXPECT_EQ(GlancePrefFile().Get(number), 12) << number.name << " written";
    }
    EXPECT_EQ(kMainWindowTop.defaultValue, INT32_MIN);
    EXPECT_EQ(kHotKey.defaultValue, 0x0651);
    EXPECT_EQ(kTickCount.defaultValue, 750);
}

std::optional<DWORD> ReadDword(HKEY root, const std::u16string& path, const char16_t* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD value = 0;
    DWORD size = sizeof value;
    DWORD type = 0;
    const LONG rc = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS && type == REG_DWORD ? std::optional<DWORD>(value) : std::nullopt;
}

const std::u16string kAddinKey = u"Software\\Quillmark_Corp\\KMaxV4\\IEAddinComponent";
const std::u16string kSelectionKey = kAddinKey + u"\\{F1D53743-2FCC-42e4-B645-045BD1C24EEE}";
const std::u16string kProgramKey = kSelectionKey + u"\\InstantTranslator.Application";

class ProgramTest : public ::testing::Test {
protected:
    TestRegistry registry;
};

TEST_F(ProgramTest, RegServerWritesTheClassAndTheAddInEntriesAndUnregServerRemovesThem)
{
    HKEY other = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, (kAddinKey + u"\\Other").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &other, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(other);
    ASSERT_EQ(RunPeer({"-RegServer"}), 0);
    const std::u16string classKey = u"CLSID\\" + com::FormatGuid(GlanceLib::CLSID_GlanceApplication);
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"InstantTranslator.Application\\CLSID"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"InstantTranslator.Application.1\\CLSID"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, classKey + u"\\LocalServer32"));
    EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kSelectionKey, u"Order"), 30u);
    EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kSelectionKey, u"DefaultShowText"), 1u);
    EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kProgramKey, u"ImageIndex"), 128u);
    EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kProgramKey, u"Sniffer"), 1u);
    EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kProgramKey, u"Splitter"), 1u);

    ASSERT_EQ(RunPeer({"/unregserver"}), 0);
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"InstantTranslator.Application"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, classKey));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kProgramKey));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kAddinKey + u"\\Other"));
}

std::string ProgramTag()
{
    return std::to_string(client::AppBase::HashString("InstantTranslator", 0x7fffffff));
}

// The first instance's window state, once it answers (at most the patience).
std::optional<ui::WindowState> FirstInstanceState()
{
    QDeadlineTimer deadline(kPatienceMs);
    while (!deadline.hasExpired()) {
        if (auto state = ui::SingleInstance::AskFirst(ProgramTag(), ui::ActivationRequest::QueryState, 1000))
            return state;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    return std::nullopt;
}

TEST_F(ProgramTest, AStartUpSwitchStartShowsItsWindowAndASecondStartShowsTheFirstAndEnds)
{
    Peer first({"/Startup"});
    const std::optional<ui::WindowState> state = FirstInstanceState();
    ASSERT_TRUE(state) << "the program did not start";
    EXPECT_TRUE(state->shown);
    Peer second({});
    EXPECT_EQ(second.Wait(kPatienceMs), 0);
    const std::optional<ui::WindowState> after = FirstInstanceState();
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->shown);
    first.Kill(SIGTERM);
    first.Wait();
}

// With the hot key on, a "/Startup" start stays hidden and keeps running where the desktop
// offers global hot keys (X11), and shows its window where it does not (Wayland).
TEST_F(ProgramTest, AStartUpSwitchStartStaysHiddenBehindAHotKeyTheDesktopOffers)
{
    desktop::test::VirtualServer server;
    if (!server.Display())
        GTEST_SKIP() << "Xvfb is needed";
    GlancePrefFile().Set(kUseHotKey, true);
    const ScopedVariable display("DISPLAY", server.Display()->c_str());
    for (const char* wayland : {static_cast<const char*>(nullptr), "wayland-0"}) {
        const ScopedVariable session("WAYLAND_DISPLAY", wayland);
        Peer first({"/Startup"});
        const std::optional<ui::WindowState> state = FirstInstanceState();
        ASSERT_TRUE(state) << "the program did not start";
        EXPECT_EQ(state->shown, wayland != nullptr);
        first.Kill(SIGTERM);
        first.Wait();
    }
}

TEST_F(ProgramTest, StartedForAClientItMakesNoWindowAndEndsWithTheLastReference)
{
    ASSERT_EQ(RunPeer({"-RegServer"}), 0);
    com::RegisterInterfaceDescriptions(GlanceLib::Library);
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    std::optional<pid_t> server;
    {
        com::ComPtr<INemboAppletInterface> applet;
        ASSERT_EQ(CoCreateInstance(GlanceLib::CLSID_GlanceApplication, nullptr, CLSCTX_LOCAL_SERVER,
                                   IID_INemboAppletInterface, applet.ReleaseAndGetVoidAddress()),
                  S_OK);
        LONG hwnd = -1;
        EXPECT_EQ(applet->GetHwnd(&hwnd), S_OK);
        EXPECT_EQ(hwnd, 0);
        LONG ignored = 0;
        EXPECT_EQ(applet->Quit(&ignored), S_OK);
        com::ComPtr<IGlanceApplication2> glance;
        ASSERT_EQ(applet.As(&glance), S_OK);
        // Without a window the properties fail and say why.
        LONG visible = 7;
        EXPECT_EQ(glance->get_WindowVisible(&visible), E_FAIL);
        EXPECT_EQ(visible, 0);
        com::ComPtr<IErrorInfo> info;
        ASSERT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_OK);
        com::Bstr description;
        ASSERT_TRUE(info);
        info->GetDescription(description.ReleaseAndGetAddressOf());
        EXPECT_THAT(QString::fromStdU16String(description.String()).toStdString(), ::testing::HasSubstr("window"));
        IDispatch* engine = nullptr;
        IDispatch* preferences = nullptr;
        IDispatch* specification = nullptr;
        EXPECT_EQ(glance->GetEngineEtc(&engine, &preferences, &specification), E_FAIL);
        EXPECT_EQ(engine, nullptr);
        EXPECT_EQ(ui::SingleInstance::AskFirst(ProgramTag(), ui::ActivationRequest::QueryState, 1000)->shown, false);
        server = client::testing::ServerStartedFor(std::filesystem::path(REGISTRY_TEST_PEER).filename().string(), registry.Folder());
    }
    ASSERT_TRUE(server) << "the object layer started no program";
    const std::optional<bool> ended = WaitForProcessEnd(*server, kPatienceMs);
    CoUninitialize();
    if (!ended)
        GTEST_SKIP() << "the end of the program cannot be followed without pidfd_open";
    EXPECT_TRUE(*ended) << "the program ends with its last reference";
}

} // namespace
} // namespace quick
