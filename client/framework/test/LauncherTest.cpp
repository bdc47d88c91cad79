// Starting components each way: the dictionary browser through the translation helper, the
// applets by the interfaces they serve, the older viewers, and the server file itself. The
// applets, viewers and helper are objects of this process registered as class objects, so
// activation finds them as it finds a running server's.
#include "client/framework/DictionaryViewerInterfaces.h"
#include "client/framework/ModuleInfoHelper.h"
#include "client/framework/NemboAppletInterfaces.h"

#include "platform/base/test/TempFolder.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/LocalServer.h"
#include "platform/desktop/WindowActivation.h"
#include "platform/registry/Registry.h"
#include "platform/registry/test/TestRegistry.h"

#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace client {
namespace {

using Calls = std::vector<std::string>;

std::string Utf8(BSTR text)
{
    return QString::fromStdU16String(com::Bstr(text).String()).toStdString();
}

// An applet serving the applet interfaces it is told to, recording each call.
class TestApplet final : public com::ComObject<TestApplet, INemboAppletInterface, INemboAppletInterface2,
                                               INemboAppletInterface3, IDictionaryViewerApplet,
                                               IDictionaryViewerWindow> {
public:
    struct Serves {
        bool v1 = false, v2 = false, v3 = false, viewer = false, viewerWindow = false;
        HRESULT result = S_OK;
    };
    TestApplet(Serves serves, Calls& calls) : serves_(serves), calls_(calls) {}

    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        const bool refused = (riid == IID_INemboAppletInterface && !serves_.v1) ||
                             (riid == IID_INemboAppletInterface2 && !serves_.v2) ||
                             (riid == IID_INemboAppletInterface3 && !serves_.v3) ||
                             (riid == IID_IDictionaryViewerApplet && !serves_.viewer) ||
                             (riid == IID_IDictionaryViewerWindow && !serves_.viewerWindow);
        if (refused) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return ComObject::QueryInterface(riid, object);
    }

    HRESULT Command(LONG command, BSTR text, BSTR pair) override
    {
        calls_.push_back("Command " + std::to_string(command) + " " + Utf8(text) + " " + Utf8(pair));
        return serves_.result;
    }
    HRESULT GetHwnd(LONG* window) override
    {
        *window = 77;
        return S_OK;
    }
    HRESULT Quit(LONG*) override { return E_NOTIMPL; }
    HRESULT CommandEx(LONG command, BSTR text, BSTR pair, BSTR style) override
    {
        calls_.push_back("CommandEx " + std::to_string(command) + " " + Utf8(text) + " " + Utf8(pair) + " " +
                         Utf8(style));
        return serves_.result;
    }
    HRESULT ShowPtr(IDispatch*) override { return E_NOTIMPL; }
    HRESULT CommandPtr(LONG command, BSTR text, IDispatch* object) override
    {
        calls_.push_back("CommandPtr " + std::to_string(command) + " " + Utf8(text) + (object != nullptr ? " object" : ""));
        return serves_.result;
    }
    HRESULT Unused1() override { return E_NOTIMPL; }
    HRESULT Unused2() override { return E_NOTIMPL; }
    HRESULT Unused3() override { return E_NOTIMPL; }
    HRESULT Unused4() override { return E_NOTIMPL; }
    HRESULT Command(LONG command, BSTR text) override
    {
        calls_.push_back("Viewer " + std::to_string(command) + " " + Utf8(text));
        return serves_.result;
    }
    HRESULT GetWindow(LONG* window) override
    {
        *window = 88;
        return S_OK;
    }

private:
    Serves serves_;
    Calls& calls_;
};

// The translation helper, recording its look-ups.
class TestTranslationHelper final : public com::ComObject<TestTranslationHelper, IXlateHelper8> {
public:
    explicit TestTranslationHelper(Calls& calls) : calls_(calls) {}
    HRESULT LookupStringWithEngineAndPrefs(BSTR pair, BSTR style, BSTR text, LONG window, BSTR title, BSTR name,
                                           LONG* supported) override
    {
        calls_.push_back("Lookup " + Utf8(pair) + "|" + Utf8(style) + "|" + Utf8(text) + "|" +
                         std::to_string(window) + "|" + Utf8(title) + "|" + Utf8(name));
        *supported = 1;
        return S_OK;
    }

private:
    Calls& calls_;
};

// A class object that makes its objects with a function, and counts them.
class TestFactory final : public com::ComObject<TestFactory, IClassFactory> {
public:
    explicit TestFactory(std::function<com::ComPtr<IUnknown>()> make) : make_(std::move(make)) {}
    HRESULT CreateInstance(IUnknown*, REFIID riid, void** object) override
    {
        ++made;
        return make_()->QueryInterface(riid, object);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
    int made = 0;

private:
    std::function<com::ComPtr<IUnknown>()> make_;
};

class LauncherTest : public ::testing::Test {
protected:
    LauncherTest() { desktop::SetWindowActivationBackend(&windows); }
    ~LauncherTest() override
    {
        for (DWORD cookie : cookies_)
            CoRevokeClassObject(cookie);
        desktop::SetWindowActivationBackend(nullptr);
        CoUninitialize();
    }

    void SetUp() override { ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK); }

    // Registers the ProgID with a server of the kind at path, and a class object of this
    // process for it when one is given.
    com::ComPtr<TestFactory> Register(const std::string& progId, std::function<com::ComPtr<IUnknown>()> make,
                                      const std::string& serverKind = "LocalServer32",
                                      const std::string& path = "/nonexistent/server")
    {
        const std::string number = std::to_string(++classes_);
        const std::string clsid = "{00000000-0000-0000-0000-" + std::string(12 - number.size(), '0') + number + "}";
        SetDefault(progId + "\\CLSID", clsid);
        SetDefault("CLSID\\" + clsid + "\\" + serverKind, "\"" + path + "\"");
        if (!make)
            return nullptr;
        auto factory = TestFactory::Create(std::move(make));
        CLSID id;
        EXPECT_EQ(CLSIDFromString(QString::fromStdString(clsid).toStdU16String().c_str(), &id), S_OK);
        DWORD cookie = 0;
        EXPECT_EQ(CoRegisterClassObject(id, static_cast<IClassFactory*>(factory.Get()), CLSCTX_LOCAL_SERVER,
                                        REGCLS_MULTIPLEUSE, &cookie),
                  S_OK);
        cookies_.push_back(cookie);
        return factory;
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

    std::function<com::ComPtr<IUnknown>()> Applet(TestApplet::Serves serves)
    {
        return [this, serves] {
            auto applet = TestApplet::Create(serves, calls);
            com::ComPtr<IUnknown> unknown;
            applet->QueryInterface(IID_IUnknown, unknown.ReleaseAndGetVoidAddress());
            return unknown;
        };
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
    Calls calls;
    CModuleInfoHelper helper;

private:
    std::vector<DWORD> cookies_;
    int classes_ = 0;
};

TEST_F(LauncherTest, TheDictionaryBrowserGoesThroughOneTranslationHelper)
{
    auto factory = Register("TranslateHelper.XlateHelper", [this] {
        com::ComPtr<IUnknown> unknown;
        TestTranslationHelper::Create(calls)->QueryInterface(IID_IUnknown, unknown.ReleaseAndGetVoidAddress());
        return unknown;
    });
    const CModuleInfo browser = Module("LexiconBrowser.Application");
    EXPECT_TRUE(helper.LaunchModule(browser, u"bank", nullptr, "EJ", "General"));
    helper.SetTitleText("Editor");
    EXPECT_TRUE(helper.LaunchModule(browser, u"銀行", nullptr, "JE", "Style"));
    EXPECT_EQ(factory->made, 1);
    EXPECT_EQ(calls, (Calls{"Lookup EJ|General|bank|0|Quillmark K MAX 2005|Quillmark K MAX 2005",
                            "Lookup JE|Style|銀行|0|Editor|Quillmark K MAX 2005"}));

    CModuleInfoHelper withoutHelper;
    TestRegistry empty;
    EXPECT_FALSE(withoutHelper.LaunchModule(browser, u"bank", nullptr, "EJ", "General"));
}

TEST_F(LauncherTest, AppletsAreDrivenThroughTheRichestInterfaceTheyServe)
{
    auto dispatchObject = TestTranslationHelper::Create(calls);
    IDispatch* object = static_cast<IXlateHelper8*>(dispatchObject.Get());
    struct AppletCase {
        TestApplet::Serves serves;
        std::string command;
        bool withObject;
        std::string expected;
        bool window;
    };
    const AppletCase cases[] = {
        {{true, true, true}, "", true, "CommandPtr 5 apple object", true},
        {{false, true, true}, "", false, "CommandEx 5 apple EJ Style", false},
        {{true, true, false}, "", true, "CommandEx 5 apple EJ Style", true},
        {{false, true, false}, "look", false, "CommandEx 5 look EJ Style", false},
        {{true, false, false}, "", false, "Command 5 apple EJ", true},
    };
    int index = 0;
    for (const AppletCase& c : cases) {
        const std::string progId = "Quillmark.Applet" + std::to_string(++index);
        Register(progId, Applet(c.serves));
        calls.clear();
        windows.requests.clear();
        EXPECT_TRUE(helper.LaunchModule(Module(progId, 5, c.command), u"apple", c.withObject ? object : nullptr,
                                        "EJ", "Style"))
            << progId;
        EXPECT_EQ(calls, Calls{c.expected}) << progId;
        EXPECT_EQ(windows.requests, c.window ? std::vector<std::uint64_t>{77} : std::vector<std::uint64_t>{})
            << progId;
    }
    Register("Quillmark.Failing", Applet({true, false, false, false, false, E_FAIL}));
    EXPECT_FALSE(helper.LaunchModule(Module("Quillmark.Failing"), u"apple", nullptr, "EJ", "Style"))
        << "the applet refused, no viewer, and its server file is missing";
    Register("Quillmark.Nothing", Applet({}));
    EXPECT_FALSE(helper.LaunchModule(Module("Quillmark.Nothing"), u"apple", nullptr, "EJ", "Style"));
}

TEST_F(LauncherTest, TheViewerWayWithAndWithoutItsWindowInterface)
{
    Register("Quillmark.Viewer", Applet({false, false, false, true, true}));
    Register("Quillmark.BareViewer", Applet({false, false, false, true, false}));
    EXPECT_TRUE(helper.LaunchModule(Module("Quillmark.Viewer", 3, "ignored"), u"word", nullptr, "EJ", "Style"));
    EXPECT_EQ(windows.requests, std::vector<std::uint64_t>{88});
    EXPECT_TRUE(helper.LaunchModule(Module("Quillmark.BareViewer", 4), u"word", nullptr, "EJ", "Style"));
    EXPECT_EQ(calls, (Calls{"Viewer 3 word", "Viewer 4 word"}));
    EXPECT_EQ(windows.requests, std::vector<std::uint64_t>{88});
}

// A FIFO that the argument writer writes into; Read waits for the writer's end.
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
    Register("Quillmark.Program", nullptr, "LocalServer32", ARGUMENT_WRITER_PATH);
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
    Register("Quillmark.Program", nullptr, "LocalServer32", ARGUMENT_WRITER_PATH);
    ArgumentPipe pipe;
    ASSERT_TRUE(helper.LaunchModule(Module("Quillmark.Program"), u"apple", nullptr, "EJ", "Style"));
    EXPECT_EQ(pipe.Read(), (std::vector<std::string>{"/reuse", "/kw", "apple"}));
}

TEST_F(LauncherTest, TheCommandLineWayFailsForMissingUnstartableAndLibraryFiles)
{
    TempFolder folder;
    const std::filesystem::path plain = folder / "not executable";
    std::ofstream(plain) << "data";
    const std::filesystem::path library = folder / "library.so";
    std::ofstream(library) << "data";
    Register("Quillmark.Missing", nullptr, "LocalServer32", (folder / "missing").string());
    Register("Quillmark.Plain", nullptr, "LocalServer32", plain.string());
    Register("Quillmark.Library", nullptr, "InprocServer32", library.string());
    for (const char* progId : {"Quillmark.Missing", "Quillmark.Plain", "Quillmark.Library", "Quillmark.Unregistered"})
        EXPECT_FALSE(LaunchFromCommandLine(Module(progId), u"apple")) << progId;
}

} // namespace
} // namespace client
