// The component launcher's test server. Started with "-Embedding" it serves, under the
// class LAUNCH_TEST_CLSID names, the test object that LAUNCH_TEST_OBJECT describes:
//   "applet:<versions>" an applet serving the applet interfaces of those versions (any of
//                       "1", "2", "3"; "applet:1!" answers its commands with E_FAIL);
//   "viewer:window", "viewer:" an older dictionary viewer with or without its window interface;
//   "helper"            the translation helper.
// Each call and each object made is written as a line to the file LAUNCH_TEST_LOG; the
// server ends when its last object is released. Started any other way it writes the
// arguments it received (not its own name) to the FIFO LAUNCH_TEST_OUTPUT, each followed by
// a zero byte, and ends.
#include "client/framework/DictionaryViewerInterfaces.h"
#include "client/framework/NemboAppletInterfaces.h"
#include "common/interfaces/XlateHelperInterfaces.h"
#include "platform/com/Apartment.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassObject.h"
#include "platform/com/ComObject.h"
#include "platform/com/Guid.h"
#include "platform/com/LocalServer.h"
#include "platform/com/Marshal.h"
#include "platform/com/test/LocalTestServer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// An unset variable reads as an empty string, since a std::string must not be built from a null
// pointer.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Opening and closing the file for each line makes the line readable by another process at once,
// and append mode keeps what is already there. If the file cannot be opened, the line is dropped.
void Log(const std::string& line)
{
    if (std::FILE* file = std::fopen(Environment("LAUNCH_TEST_LOG").c_str(), "ab")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

// Keeps ASCII and turns each other UTF-16 unit into one '?', so a surrogate pair gives two. A null
// BSTR has length 0 and gives an empty string.
std::string Utf8(BSTR text)
{
    std::string utf8;
    for (char16_t c : std::u16string_view(text == nullptr ? u"" : text, SysStringLen(text)))
        utf8 += c < 0x80 ? static_cast<char>(c) : '?';
    return utf8;
}

// The server ends with its last object.
class ServedObject {
public:
    ServedObject() { Log("made"); }
    ~ServedObject()
    {
        // Class objects are suspended before the loop is told to quit, so that no new activation
        // arrives while the server is ending.
        CoSuspendClassObjects();
        com::PostQuitMainLoop();
    }
};

// One class implements all five interfaces, and its kind decides which of them a client can
// obtain. A single implementation can so play an applet of any version mix or an older viewer.
class TestApplet final : public com::ComObject<TestApplet, INemboAppletInterface, INemboAppletInterface2,
                                               INemboAppletInterface3, IDictionaryViewerApplet,
                                               IDictionaryViewerWindow>,
                         private ServedObject {
public:
    explicit TestApplet(std::string kind) : kind_(std::move(kind)) {}

    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        const bool applet = kind_.starts_with("applet:");
        const std::string versions = applet ? kind_.substr(7) : "";
        // With "applet:13" the versions are "13", so interfaces 1 and 3 are granted, while 2 and
        // both viewer interfaces are refused. A viewer kind leaves the versions empty and so loses
        // all three applet interfaces. Other identifiers, such as IUnknown's, pass on to the base
        // class.
        const bool refused = (riid == IID_INemboAppletInterface && versions.find('1') == std::string::npos) ||
                             (riid == IID_INemboAppletInterface2 && versions.find('2') == std::string::npos) ||
                             (riid == IID_INemboAppletInterface3 && versions.find('3') == std::string::npos) ||
                             (riid == IID_IDictionaryViewerApplet && !kind_.starts_with("viewer:")) ||
                             (riid == IID_IDictionaryViewerWindow && kind_ != "viewer:window");
        if (refused) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return ComObject::QueryInterface(riid, object);
    }

    HRESULT Command(LONG command, BSTR text, BSTR pair) override
    {
        return Record("Command " + std::to_string(command) + " " + Utf8(text) + " " + Utf8(pair));
    }
    // The 77 differs from the 88 of GetWindow, so a caller's result shows which of the two methods
    // supplied it.
    HRESULT GetHwnd(LONG* window) override
    {
        *window = 77;
        return S_OK;
    }
    HRESULT Quit(LONG*) override { return E_NOTIMPL; }
    HRESULT CommandEx(LONG command, BSTR text, BSTR pair, BSTR style) override
    {
        return Record("CommandEx " + std::to_string(command) + " " + Utf8(text) + " " + Utf8(pair) + " " + Utf8(style));
    }
    HRESULT ShowPtr(IDispatch*) override { return E_NOTIMPL; }
    HRESULT CommandPtr(LONG command, BSTR text, IDispatch* object) override
    {
        // Only the presence of the object is logged, since a pointer value would differ from run
        // to run.
        return Record("CommandPtr " + std::to_string(command) + " " + Utf8(text) + (object != nullptr ? " object" : ""));
    }
    HRESULT Unused1() override { return E_NOTIMPL; }
    HRESULT Unused2() override { return E_NOTIMPL; }
    HRESULT Unused3() override { return E_NOTIMPL; }
    HRESULT Unused4() override { return E_NOTIMPL; }
    // This overload logs itself as "Viewer", which tells it apart from the three-argument Command
    // in the log.
    HRESULT Command(LONG command, BSTR text) override
    {
        return Record("Viewer " + std::to_string(command) + " " + Utf8(text));
    }
    HRESULT GetWindow(LONG* window) override
    {
        *window = 88;
        return S_OK;
    }

private:
    // The call is logged before the result is chosen, so a kind ending in "!" leaves its line as
    // well as returning E_FAIL.
    HRESULT Record(const std::string& call)
    {
        Log(call);
        return kind_.ends_with("!") ? E_FAIL : S_OK;
    }

    std::string kind_;
};

class TestTranslationHelper final : public com::ComObject<TestTranslationHelper, IXlateHelper8>,
                                    private ServedObject {
public:
    HRESULT LookupStringWithEngineAndPrefs(BSTR pair, BSTR style, BSTR text, LONG window, BSTR title, BSTR name,
                                           LONG* supported) override
    {
        // The bars keep empty arguments visible: pair "p", text "t", window 5 and name "n" with
        // the rest empty give "Lookup p||t|5||n".
        Log("Lookup " + Utf8(pair) + "|" + Utf8(style) + "|" + Utf8(text) + "|" + std::to_string(window) + "|" +
            Utf8(title) + "|" + Utf8(name));
        *supported = 1;
        return S_OK;
    }
};

class TestFactory final : public com::ComObject<TestFactory, IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        *object = nullptr;
        if (outer != nullptr)
            return CLASS_E_NOAGGREGATION;
        // The kind is read at each creation. Anything but "helper" becomes an applet, and an
        // unknown kind then refuses all five interfaces.
        const std::string kind = Environment("LAUNCH_TEST_OBJECT");
        if (kind == "helper")
            return TestTranslationHelper::Create()->QueryInterface(riid, object);
        return TestApplet::Create(kind)->QueryInterface(riid, object);
    }
    // Locks are accepted but not counted, so they do not keep the server running; its life depends
    // on the served objects.
    HRESULT LockServer(BOOL) override { return S_OK; }
};

// Writing one byte more than strlen includes the terminating zero, so empty arguments and those
// with spaces or line breaks stay distinct.
int WriteArguments(int argc, char** argv)
{
    std::FILE* file = std::fopen(Environment("LAUNCH_TEST_OUTPUT").c_str(), "wb");
    if (file == nullptr)
        return 3;
    for (int i = 1; i < argc; ++i)
        std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, file);
    // Buffered output may first reach the file in fclose, so a failure there is reported as exit
    // code 4.
    return std::fclose(file) == 0 ? 0 : 4;
}

} // namespace

int main(int argc, char** argv)
{
    // The switch counts only as the sole argument; together with others it is written out like
    // them.
    if (argc != 2 || std::strcmp(argv[1], "-Embedding") != 0)
        return WriteArguments(argc, argv);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // The descriptions are registered before the class is served, because calls can arrive from
    // another process as soon as it is.
    for (const com::InterfaceDescription* description :
         {&INemboAppletInterface::Description, &INemboAppletInterface2::Description,
          &INemboAppletInterface3::Description, &IDictionaryViewerApplet::Description,
          &IDictionaryViewerWindow::Description, &IXlateHelper8::Description})
        com::RegisterInterfaceDescription(*description);
    const std::string clsid = Environment("LAUNCH_TEST_CLSID");
    CLSID served;
    // Widening byte by byte is enough for the ASCII text of a class identifier. Text that does not
    // parse ends the program before it serves anything.
    if (FAILED(CLSIDFromString(std::u16string(clsid.begin(), clsid.end()).c_str(), &served)))
        return 2;
    return ServeUntilQuit({{served, TestFactory::Create()}});
}
