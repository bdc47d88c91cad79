// Starting components each way, against the launcher's test server in another process: the
// dictionary browser through the translation helper, the applets by the interfaces they
// serve, the older viewers, and the server file itself started with the text.
#include "client/framework/ModuleInfoHelper.h"

#include "platform/base/test/TempFolder.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/desktop/WindowActivation.h"
#include "platform/registry/Registry.h"
#include "platform/registry/test/TestRegistry.h"

#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace client {
namespace {

using Calls = std::vector<std::string>;

// A local object handed to an applet as the command's object.
class HandedObject final : public com::ComObject<HandedObject, IXlateHelper8> {
public:
    HRESULT LookupStringWithEngineAndPrefs(BSTR, BSTR, BSTR, LONG, BSTR, BSTR, LONG*) override { return E_NOTIMPL; }
};

class LauncherTest : public ::testing::Test {
protected:
    LauncherTest()
    {
        desktop::SetWindowActivationBackend(&windows);
        ::setenv("LAUNCH_TEST_LOG", (folder_ / "calls.log").c_str(), 1);
    }
    ~LauncherTest() override
    {
        desktop::SetWindowActivationBackend(nullptr);
        ::unsetenv("LAUNCH_TEST_LOG");
        ::unsetenv("LAUNCH_TEST_CLSID");
        ::unsetenv("LAUNCH_TEST_OBJECT");
    }

    void SetUp() override { ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK); }
    void TearDown() override
    {
        helper = CModuleInfoHelper();
        CoUninitialize();
    }

    // Registers the ProgID with the test server (or another file) as its server, serving the
    // test object of that kind.
    void Register(const std::string& progId, const std::string& kind, const std::string& serverKind = "LocalServer32",
                  const std::string& path = LAUNCHER_TEST_SERVER_PATH)
    {
        const std::string number = std::to_string(++classes_);
        const std::string clsid = "{00000000-0000-0000-0000-" + std::string(12 - number.size(), '0') + number + "}";
        SetDefault(progId + "\\CLSID", clsid);
        SetDefault("CLSID\\" + clsid + "\\" + serverKind, "\"" + path + "\"");
        served_[progId] = {clsid, kind};
    }

    static void SetDefault(const std::string& keyName, const std::string& text)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, keyName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
        RegCloseKey(key);
    }

    // Sets the test server up to serve the object registered for the ProgID.
    void Serve(const std::string& progId)
    {
        const auto served = served_.find(progId);
        if (served == served_.end())
            return;
        ::setenv("LAUNCH_TEST_CLSID", served->second.first.c_str(), 1);
        ::setenv("LAUNCH_TEST_OBJECT", served->second.second.c_str(), 1);
    }

    // Launches the component with the test server serving its object (the translation
    // helper for the dictionary browser).
    bool Launch(const CModuleInfo& module, const std::u16string& text, IDispatch* object = nullptr,
                const std::string& pair = "EJ", const std::string& style = "Style")
    {
        Serve(module.progId == "LexiconBrowser.Application" ? "TranslateHelper.XlateHelper" : module.progId);
        return helper.LaunchModule(module, text, object, pair, style);
    }

    // The lines the servers wrote since the last call.
    Calls TakeCalls()
    {
        Calls calls;
        std::ifstream log(folder_ / "calls.log");
        for (std::string line; std::getline(log, line);)
            calls.push_back(line);
        std::filesystem::remove(folder_ / "calls.log");
        return calls;
    }

    static CModuleInfo Module(const std::string& progId, std::int32_t option = 5, std::string command = {})
    {
        CModuleInfo module;
        module.progId = progId;
        module.option = option;
        module.command = std::move(command);
        return module;
    }

    TestRegistry registry;
    desktop::RecordingWindowActivationBackend windows;
    CModuleInfoHelper helper;

private:
    TempFolder folder_;
    std::map<std::string, std::pair<std::string, std::string>> served_;
    int classes_ = 0;
};

TEST_F(LauncherTest, TheDictionaryBrowserGoesThroughOneTranslationHelper)
{
    Register("TranslateHelper.XlateHelper", "helper");
    const CModuleInfo browser = Module("LexiconBrowser.Application");
    EXPECT_TRUE(Launch(browser, u"bank", nullptr, "EJ", "General"));
    helper.SetTitleText("Editor");
    EXPECT_TRUE(Launch(browser, u"tree", nullptr, "JE", "Style"));
    EXPECT_EQ(TakeCalls(), (Calls{"made", "Lookup EJ|General|bank|0|Quillmark K MAX 2005|Quillmark K MAX 2005",
                                  "Lookup JE|Style|tree|0|Editor|Quillmark K MAX 2005"}))
        << "one helper for both look-ups";

    CModuleInfoHelper withoutHelper;
    TestRegistry empty;
    EXPECT_FALSE(withoutHelper.LaunchModule(browser, u"bank", nullptr, "EJ", "General"));
}

TEST_F(LauncherTest, AppletsAreDrivenThroughTheRichestInterfaceTheyServe)
{
    auto handed = HandedObject::Create();
    IDispatch* object = static_cast<IXlateHelper8*>(handed.Get());
    struct AppletCase {
        std::string kind;
        std::string command;
        bool withObject;
        std::string expected;
        bool window;
    };
    const AppletCase cases[] = {
        {"applet:123", "", true, "CommandPtr 5 apple object", true},
        {"applet:23", "", false, "CommandEx 5 apple EJ Style", false},
        {"applet:12", "", true, "CommandEx 5 apple EJ Style", true},
        {"applet:2", "look", false, "CommandEx 5 look EJ Style", false},
        {"applet:1", "", false, "Command 5 apple EJ", true},
    };
    int index = 0;
    for (const AppletCase& c : cases) {
        const std::string progId = "Quillmark.Applet" + std::to_string(++index);
        Register(progId, c.kind);
        windows.requests.clear();
        EXPECT_TRUE(Launch(Module(progId, 5, c.command), u"apple", c.withObject ? object : nullptr)) << c.kind;
        EXPECT_EQ(TakeCalls(), (Calls{"made", c.expected})) << c.kind;
        EXPECT_EQ(windows.requests, c.window ? std::vector<std::uint64_t>{77} : std::vector<std::uint64_t>{})
            << c.kind;
    }
}

TEST_F(LauncherTest, ARefusingAppletWithoutAnyOtherWayFails)
{
    Register("Quillmark.Failing", "applet:1!");
    Serve("Quillmark.Failing");
    EXPECT_FALSE(LaunchAsApplet(Module("Quillmark.Failing"), u"apple", nullptr, "EJ", "Style"));
    EXPECT_EQ(TakeCalls(), (Calls{"made", "Command 5 apple EJ"}));
    Register("Quillmark.Nothing", "applet:");
    Serve("Quillmark.Nothing");
    EXPECT_FALSE(LaunchAsApplet(Module("Quillmark.Nothing"), u"apple", nullptr, "EJ", "Style"));
}

TEST_F(LauncherTest, TheViewerWayWithAndWithoutItsWindowInterface)
{
    Register("Quillmark.Viewer", "viewer:window");
    Register("Quillmark.BareViewer", "viewer:");
    EXPECT_TRUE(Launch(Module("Quillmark.Viewer", 3, "ignored"), u"word"));
    EXPECT_EQ(windows.requests, std::vector<std::uint64_t>{88});
    EXPECT_TRUE(Launch(Module("Quillmark.BareViewer", 4), u"word"));
    const Calls calls = TakeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Viewer 3 word"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Viewer 4 word"), 1);
    EXPECT_EQ(windows.requests, std::vector<std::uint64_t>{88});
}

// A FIFO that the test server writes its arguments into; Read waits for the writer's end.
class ArgumentPipe {
public:
    ArgumentPipe() : path_(folder_ / "arguments")
    {
        EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0);
        ::setenv("LAUNCH_TEST_OUTPUT", path_.c_str(), 1);
        descriptor_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    }
    ~ArgumentPipe()
    {
        ::close(descriptor_);
        ::unsetenv("LAUNCH_TEST_OUTPUT");
    }

    // The arguments the program wrote, once it closed the pipe; nothing after 20 s.
    std::optional<std::vector<std::string>> Read()
    {
        std::string bytes;
        bool opened = false;
        for (;;) {
            pollfd ready{descriptor_, POLLIN, 0};
            if (::poll(&ready, 1, 20000) != 1)
                return std::nullopt;
            char buffer[4096];
            const ssize_t count = ::read(descriptor_, buffer, sizeof buffer);
            if (count > 0) {
                bytes.append(buffer, static_cast<std::size_t>(count));
                opened = true;
            } else if (count == 0 && (opened || (ready.revents & POLLHUP) != 0)) {
                break;
            }
        }
        std::vector<std::string> arguments;
        for (std::size_t start = 0; start < bytes.size();) {
            const std::size_t end = bytes.find('\0', start);
            arguments.push_back(bytes.substr(start, end - start));
            start = end + 1;
        }
        return arguments;
    }

private:
    TempFolder folder_;
    std::filesystem::path path_;
    int descriptor_ = -1;
};

TEST_F(LauncherTest, TheCommandLineWayHandsTheTextOverAsOneArgument)
{
    Register("Quillmark.Program", "applet:");
    const std::string texts[] = {
        "apple", "two words", "quote \" and ' and ;", "$(touch /tmp/launched) `id`", "-flag", "/UnregServer",
        "line\nbreak", "日本語のテキスト", "",
    };
    for (const std::string& text : texts) {
        ArgumentPipe pipe;
        ASSERT_TRUE(LaunchFromCommandLine(Module("Quillmark.Program"), QString::fromStdString(text).toStdU16String()))
            << text;
        EXPECT_EQ(pipe.Read(), (std::vector<std::string>{"/reuse", "/kw", text})) << text;
    }
}

TEST_F(LauncherTest, AComponentThatIsNeitherAppletNorViewerIsStartedWithTheText)
{
    Register("Quillmark.Program", "applet:");
    ArgumentPipe pipe;
    ASSERT_TRUE(Launch(Module("Quillmark.Program"), u"apple"));
    EXPECT_EQ(pipe.Read(), (std::vector<std::string>{"/reuse", "/kw", "apple"}));
}

TEST_F(LauncherTest, TheCommandLineWayFailsForMissingUnstartableAndLibraryFiles)
{
    TempFolder folder;
    const std::filesystem::path plain = folder / "not executable";
    std::ofstream(plain) << "data";
    const std::filesystem::path library = folder / "library.so";
    std::ofstream(library) << "data";
    Register("Quillmark.Missing", "", "LocalServer32", (folder / "missing").string());
    Register("Quillmark.Plain", "", "LocalServer32", plain.string());
    Register("Quillmark.Library", "", "InprocServer32", library.string());
    for (const char* progId : {"Quillmark.Missing", "Quillmark.Plain", "Quillmark.Library", "Quillmark.Unregistered"})
        EXPECT_FALSE(LaunchFromCommandLine(Module(progId), u"apple")) << progId;
}

} // namespace
} // namespace client
