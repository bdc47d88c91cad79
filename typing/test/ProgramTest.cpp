// The TypingTranslator program started as a real process in the test's own registry: its
// command line, registration, the pop-up shown, hidden or absent by the way it was
// started, a second start, and its automation object served to a client.
#include "typing/IMETransPrefFile.h"
#include "typing/TypistLib.h"

#include "quick/MyCommandLineInfo.h"
#include "client/engine/test/StagedSuite.h"

#include "client/framework/AppBase.h"
#include "common/prefs/SharedPrefFiles.h"
#include "platform/base/test/ProcessEnd.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Marshal.h"
#include "platform/com/Variant.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>
#include <vector>

namespace typing {
namespace {

// An upper bound for starts and ends of a process; the waits return as soon as the event happens,
// so only a failing test takes this long.
constexpr int kPatienceMs = 30000;

struct StartCase {
    const char* what;
    std::vector<std::string> arguments;
    bool startup;
};

TEST(TypistCommandLine, StartupInAnyCaseAndWithAnyPrefixHidesThePopup)
{
    const std::vector<StartCase> cases = {
        {"none", {}, false},          {"slash", {"/Startup"}, true}, {"dash", {"-STARTUP"}, true},
        {"bare", {"startup"}, true},  {"embedding", {"/Embedding"}, false},
    };
    for (const StartCase& c : cases) {
        // The program name comes first, as in a real argument list.
        std::vector<std::string> arguments{"TypingTranslator"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const quick::MyCommandLineInfo commandLine(arguments);
        EXPECT_EQ(commandLine.m_bStartup, c.startup) << c.what;
        // Only the case with exactly this argument may count as embedded; the start-up cases must
        // not.
        EXPECT_EQ(commandLine.RunEmbedded(), c.arguments == std::vector<std::string>{"/Embedding"}) << c.what;
    }
}

// Must give the same tag the running program uses for its single instance, or the questions sent
// to it would reach nobody.
std::string ProgramTag()
{
    return std::to_string(client::AppBase::HashString("TypingTranslator", 0x7fffffff));
}

// Asks the running program for its window state again and again until it answers, because a
// process just started may not listen yet. Asking does not show the pop-up. Gives nothing when the
// time runs out.
std::optional<ui::WindowState> RunningState()
{
    QDeadlineTimer deadline(kPatienceMs);
    while (!deadline.hasExpired()) {
        if (auto state = ui::SingleInstance::AskFirst(ProgramTag(), ui::ActivationRequest::QueryState, 1000))
            return state;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    return std::nullopt;
}

class TypistProgram : public ::testing::Test {
protected:
    // The program speaks English (without a stored choice it would speak Japanese) and uses
    // no hot key: the offscreen platform has none, and the program would say so in an alert.
    TypistProgram()
    {
        // The registry member is constructed before this body runs, so these values land in the
        // test's registry, where the started programs read them.
        client::XQCommonPrefsFile common;
        common.WriteInt(client::kUseOSUserDefaultUILanguageValue, 0);
        common.WriteString(client::kCurrentUILanguageValue, std::string_view("English"));
        IMETransPrefFile().Set(kUseHotKey, false);
    }

    TestRegistry registry;
};

TEST_F(TypistProgram, RegServerWritesTheClassAndUnregServerRemovesIt)
{
    // Registration uses a dash here and removal a slash below, so both prefixes are tried on the
    // real program.
    ASSERT_EQ(RunPeer({"-RegServer"}), 0);
    const std::u16string classKey = u"CLSID\\" + com::FormatGuid(TypistLib::CLSID_TypistApplication);
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"TypingTranslator.Application\\CLSID"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"TypingTranslator.Application.1\\CLSID"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, classKey + u"\\LocalServer32"));
    ASSERT_EQ(RunPeer({"/UnregServer"}), 0);
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"TypingTranslator.Application"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, classKey));
}

TEST_F(TypistProgram, APlainStartShowsThePopupPinnedAndAStartupStartKeepsItHidden)
{
    for (const bool startup : {false, true}) {
        // Released before each start, so a pin found set afterwards was written by that start; the
        // start-up case must leave it released.
        IMETransPrefFile().Set(kWindowPinned, false);
        Peer program(startup ? std::vector<std::string>{"/Startup"} : std::vector<std::string>{});
        const std::optional<ui::WindowState> state = RunningState();
        ASSERT_TRUE(state) << "the program did not start";
        EXPECT_EQ(state->shown, !startup);
        EXPECT_EQ(IMETransPrefFile().Get(kWindowPinned), !startup);
        program.Kill(SIGTERM);
        // Waits for the end, since the next round would otherwise find this program still running
        // and count as a second start.
        program.Wait();
    }
}

TEST_F(TypistProgram, ASecondStartShowsTheRunningPopupPinnedAndEnds)
{
    Peer first({"/Startup"});
    const std::optional<ui::WindowState> state = RunningState();
    ASSERT_TRUE(state) << "the program did not start";
    EXPECT_FALSE(state->shown);
    // Changed only after the first program has answered, so the pin found later comes from the
    // second start and not from the first.
    IMETransPrefFile().Set(kWindowPinned, false);
    Peer second({});
    // The second program hands its request to the first and ends with 0 instead of staying.
    EXPECT_EQ(second.Wait(kPatienceMs), 0);
    EXPECT_TRUE(IMETransPrefFile().Get(kWindowPinned));
    const std::optional<ui::WindowState> after = RunningState();
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->shown);
    first.Kill(SIGTERM);
    first.Wait();
}

std::string ErrorDescription()
{
    com::ComPtr<IErrorInfo> info;
    // Taking the error object also clears it for this thread, so the text can be fetched once,
    // right after the failing call. With none set the result is empty.
    if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) != S_OK || !info)
        return {};
    com::Bstr description;
    info->GetDescription(description.ReleaseAndGetAddressOf());
    return QString::fromStdU16String(description.String()).toStdString();
}

// A late-bound call of `name` with the arguments (given in order) and, for a property put,
// the named argument DISPID_PROPERTYPUT; its result and value.
HRESULT CallByName(IDispatch& object, const char16_t* name, WORD flags, std::vector<VARIANT> arguments,
                   VARIANT* result = nullptr)
{
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    // An unknown name ends here with its own error, before Invoke is reached.
    if (const HRESULT hr = object.GetIDsOfNames(IID_NULL, names, 1, 0, &id); FAILED(hr))
        return hr;
    // Invoke expects the arguments last to first. They were passed by value, so the caller's list
    // stays as it was.
    std::reverse(arguments.begin(), arguments.end());
    // A property put must name its value with this id; other calls have no named argument.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{arguments.data(), flags == DISPATCH_PROPERTYPUT ? &put : nullptr,
                          static_cast<UINT>(arguments.size()), flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
    UINT argumentError = 0;
    return object.Invoke(id, IID_NULL, 0, flags, &parameters, result, nullptr, &argumentError);
}

VARIANT Long(LONG value)
{
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

// The variant only borrows the string, which its owner frees, so it must not be cleared.
VARIANT Text(BSTR text)
{
    VARIANT v{};
    v.vt = VT_BSTR;
    v.bstrVal = text;
    return v;
}

// The members by name as a script calls them, and the refusals of wrong calls.
void ExpectCallsByName(IDispatch& typist)
{
    // Needs a pop-up that is already shown, since the members refuse their service without one.
    com::Bstr word(u"wide");
    com::Bstr typed(u"By name.");
    // The third argument is a word that cannot be turned into a number, while the next call leaves
    // out the fourth argument altogether.
    EXPECT_EQ(CallByName(typist, u"SetWindowRect", DISPATCH_METHOD, {Long(1), Long(2), Text(word.Get()), Long(4)}),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(CallByName(typist, u"SetWindowRect", DISPATCH_METHOD, {Long(1), Long(2), Long(3)}),
              DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(CallByName(typist, u"NoSuchMember", DISPATCH_METHOD, {}), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(CallByName(typist, u"SourceText", DISPATCH_PROPERTYPUT, {Text(typed.Get())}), S_OK);
    VARIANT source{};
    ASSERT_EQ(CallByName(typist, u"SourceText", DISPATCH_PROPERTYGET, {}, &source), S_OK);
    ASSERT_EQ(source.vt, VT_BSTR);
    EXPECT_EQ(std::u16string(source.bstrVal, SysStringLen(source.bstrVal)), u"By name.");
    // The result owns its string, so clearing the variant frees it.
    VariantClear(&source);
    VARIANT visible{};
    ASSERT_EQ(CallByName(typist, u"WindowVisible", DISPATCH_PROPERTYGET, {}, &visible), S_OK);
    EXPECT_EQ(visible.vt, VT_I4);
    // Visibility is a plain long of 1 and not an automation boolean, whose true would be -1.
    EXPECT_EQ(visible.lVal, 1);
}

// Follows a client from creating the object to dropping it: before Command the members fail with
// cleared results, after it they work, and the process must end when the client lets go.
TEST_F(TypistProgram, ForAClientThereIsNoPopupUntilCommandAndTheProgramEndsWithTheLastReference)
{
    ASSERT_EQ(RunPeer({"-RegServer"}), 0);
    com::RegisterInterfaceDescriptions(TypistLib::Library);
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    // Kept outside the block below, because the process is waited for after the references are
    // gone.
    std::optional<pid_t> server;
    {
        // Both interface pointers live in this block, so leaving it drops the last references
        // before the wait and before CoUninitialize.
        com::ComPtr<ITypistApplication> typist;
        ASSERT_EQ(CoCreateInstance(TypistLib::CLSID_TypistApplication, nullptr, CLSCTX_LOCAL_SERVER,
                                   IID_ITypistApplication, typist.ReleaseAndGetVoidAddress()),
                  S_OK);
        com::ComPtr<INemboAppletInterface> applet;
        ASSERT_EQ(typist.As(&applet), S_OK);
        // Outputs start with values the server would not give, so the zeros checked below must
        // come from the call.
        LONG hwnd = -1;
        EXPECT_EQ(applet->GetHwnd(&hwnd), S_OK);
        EXPECT_EQ(hwnd, 0);
        LONG visible = 7;
        EXPECT_EQ(typist->get_WindowVisible(&visible), E_FAIL);
        EXPECT_EQ(visible, 0);
        // The failure also carries a text that names the call the client has to make first.
        EXPECT_THAT(ErrorDescription(), ::testing::HasSubstr("Command"));
        IDispatch* engine = nullptr;
        IDispatch* preferences = nullptr;
        IDispatch* specification = nullptr;
        EXPECT_EQ(typist->GetEngineEtc(&engine, &preferences, &specification), E_FAIL);
        EXPECT_EQ(engine, nullptr);
        BSTR source = nullptr;
        EXPECT_EQ(typist->get_SourceText(&source), E_FAIL);
        EXPECT_EQ(source, nullptr);

        com::Bstr empty(u"");
        // This call creates and shows the pop-up; the same question that failed above now
        // succeeds.
        EXPECT_EQ(applet->Command(0, empty.Get(), empty.Get()), S_OK);
        EXPECT_EQ(typist->get_WindowVisible(&visible), S_OK);
        EXPECT_EQ(visible, 1);
        com::Bstr typed(u"Typed\r\nby a client.");
        EXPECT_EQ(typist->put_SourceText(typed.Get()), S_OK);
        ASSERT_EQ(typist->get_SourceText(&source), S_OK);
        // The line break comes back as CR LF, just as it was put.
        EXPECT_EQ(std::u16string(source, SysStringLen(source)), u"Typed\r\nby a client.");
        SysFreeString(source);
        // A null BSTR stands for an empty string, so this empties the text and the next reading
        // has length 0.
        EXPECT_EQ(typist->put_SourceText(nullptr), S_OK);
        ASSERT_EQ(typist->get_SourceText(&source), S_OK);
        EXPECT_EQ(SysStringLen(source), 0u);
        SysFreeString(source);
        EXPECT_EQ(typist->SetWindowRect(50, 60, 300, 80), S_OK);
        LONG x = 0;
        EXPECT_EQ(typist->get_WindowRectX(&x), S_OK);
        EXPECT_EQ(x, 50);
        BSTR title = nullptr;
        ASSERT_EQ(typist->get_WindowTitle(&title), S_OK);
        EXPECT_EQ(std::u16string(title, SysStringLen(title)), u"Quillmark K MAX 2005 Typist");
        SysFreeString(title);
        ExpectCallsByName(*typist.Get());
        LONG answer = 5;
        EXPECT_EQ(applet->Quit(&answer), S_OK);
        EXPECT_EQ(answer, 0);
        // Looked up while a reference is still held, since the process may be gone once the block
        // is left.
        server = client::testing::ServerStartedFor(std::filesystem::path(REGISTRY_TEST_PEER).filename().string(),
                                                  registry.Folder());
    }
    ASSERT_TRUE(server) << "the object layer started no program";
    const std::optional<bool> ended = WaitForProcessEnd(*server, kPatienceMs);
    // Done before the skip below, which returns from the test.
    CoUninitialize();
    if (!ended)
        GTEST_SKIP() << "the end of the program cannot be followed without pidfd_open";
    EXPECT_TRUE(*ended) << "the program ends with its last reference";
}

} // namespace
} // namespace typing
