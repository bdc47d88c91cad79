// The StyleProfileManager program started as a real process in the test's own registry:
// registration, a second start, and a start for a client through the applet interface.
#include "styles/TranslationStyleManagerLib.h"

#include "client/framework/AppBase.h"
#include "platform/com/Activation.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Guid.h"
#include "platform/com/Marshal.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/NamedLock.h"
#include "platform/ui/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace styles {
namespace {

// Bounds both the wait for the first instance's answer and the wait for the second process to end.
constexpr int kPatienceMs = 30000;

// The decimal text of the program name's hash. AskFirst reaches the running program by this tag,
// so the name and the modulus here have to agree with the program's own.
std::string ProgramTag()
{
    return std::to_string(client::AppBase::HashString("TranslationStyleManager", 0x7fffffff));
}

// The first instance's window state, once it answers (at most the patience).
std::optional<ui::WindowState> FirstInstanceState()
{
    // Each try waits up to a second for an answer and then handles pending events for at most 100
    // ms. The deadline is checked between tries, so the last one can run slightly past it.
    const QDeadlineTimer deadline(kPatienceMs);
    while (!deadline.hasExpired()) {
        if (auto state = ui::SingleInstance::AskFirst(ProgramTag(), ui::ActivationRequest::QueryState, 1000))
            return state;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    return std::nullopt;
}

// The unnamed value of a key below HKEY_CLASSES_ROOT. A missing key, a missing value, a type other
// than REG_SZ or a text too long for the buffer all give nullopt.
std::optional<std::u16string> DefaultValue(const std::u16string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    // The buffer is zeroed so that the text ends properly even where the stored value has no
    // terminator; its size is passed in bytes, 1024 for 512 units.
    char16_t text[512] = {};
    DWORD size = sizeof text;
    DWORD type = 0;
    const LONG rc = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS && type == REG_SZ ? std::optional<std::u16string>(text) : std::nullopt;
}

class Program : public ::testing::Test {
protected:
    // A registry for each test: what one test registers is gone for the next, so a test that needs
    // the class registered runs -RegServer itself.
    TestRegistry registry;
};

TEST_F(Program, RegServerWritesTheClassUnderItsProgIdsAndUnregServerRemovesThem)
{
    ASSERT_EQ(RunPeer({"-RegServer"}), 0);
    const std::u16string classKey = u"CLSID\\" + com::FormatGuid(TranslationStyleManagerLib::CLSID_TranslationStyleManagerApplication);
    // Spells the class id out, so that a changed constant fails here instead of agreeing with
    // itself in the checks below.
    EXPECT_EQ(classKey, u"CLSID\\{B5C56713-DF0A-4C4B-8486-58BFCDA4F68F}");
    const std::u16string description = u"Quillmark K MAX 2005 TranslationStyleManager Application Class";
    EXPECT_EQ(DefaultValue(u"StyleProfileManager.Application"), description);
    EXPECT_EQ(DefaultValue(u"StyleProfileManager.Application.1"), description);
    // Dropping the six characters of CLSID and its backslash leaves the id in braces, the form the
    // CLSID subkey holds.
    EXPECT_EQ(DefaultValue(u"StyleProfileManager.Application\\CLSID"), classKey.substr(6));
    EXPECT_EQ(DefaultValue(u"StyleProfileManager.Application.1\\CLSID"), classKey.substr(6));
    EXPECT_EQ(DefaultValue(classKey), description);
    EXPECT_EQ(DefaultValue(classKey + u"\\ProgID"), u"StyleProfileManager.Application.1");
    EXPECT_EQ(DefaultValue(classKey + u"\\VersionIndependentProgID"), u"StyleProfileManager.Application");
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, classKey + u"\\LocalServer32"));

    // The other switch character and lower case, so both spellings of a switch are tried.
    ASSERT_EQ(RunPeer({"/unregserver"}), 0);
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"StyleProfileManager.Application"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"StyleProfileManager.Application.1"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, classKey + u"\\LocalServer32"));
}

TEST_F(Program, ASecondStartShowsTheFirstAndEndsWithoutAWindowOfItsOwn)
{
    Peer first({});
    // Waiting for the answer settles which process is the first; without it the two starts could
    // race.
    const std::optional<ui::WindowState> state = FirstInstanceState();
    ASSERT_TRUE(state) << "the program did not start";
    EXPECT_TRUE(state->shown);
    EXPECT_TRUE(ui::NamedLock::IsHeld("StyleProfileManager"));
    Peer second({});
    EXPECT_EQ(second.Wait(kPatienceMs), 0);
    const std::optional<ui::WindowState> after = FirstInstanceState();
    ASSERT_TRUE(after) << "the first instance ended";
    EXPECT_TRUE(after->shown);
    // The first instance goes on running after the second start, so it is ended and waited for
    // here, before the test's registry goes.
    first.Kill(SIGTERM);
    first.Wait();
}

TEST_F(Program, StartedForAClientItShowsNoWindowUntilCommandAndAnswersEveryCall)
{
    // CoCreateInstance finds the program to start through the LocalServer32 key that this writes.
    ASSERT_EQ(RunPeer({"-RegServer"}), 0);
    // The applet's calls cross a process boundary, and the marshalling needs the interface's
    // description before the first of them.
    com::RegisterInterfaceDescriptions(TranslationStyleManagerLib::Library);
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    {
        // The inner scope releases the applet before CoUninitialize ends the use of COM on this
        // thread.
        com::ComPtr<INemboAppletInterface> applet;
        ASSERT_EQ(CoCreateInstance(TranslationStyleManagerLib::CLSID_TranslationStyleManagerApplication, nullptr,
                                   CLSCTX_LOCAL_SERVER, IID_INemboAppletInterface, applet.ReleaseAndGetVoidAddress()),
                  S_OK);
        // Starts at -1 so that a call which succeeds without writing its result is told apart from
        // a true 0.
        LONG hwnd = -1;
        EXPECT_EQ(applet->GetHwnd(&hwnd), S_OK);
        EXPECT_EQ(hwnd, 0) << "no window before Command";
        // A missing answer is replaced by a default WindowState, so the check does not insist that
        // the instance already answers.
        EXPECT_FALSE(ui::SingleInstance::AskFirst(ProgramTag(), ui::ActivationRequest::QueryState, 1000).value_or(
                         ui::WindowState{}).shown);
        EXPECT_EQ(applet->Command(0, nullptr, nullptr), S_OK);
        const std::optional<ui::WindowState> shown = FirstInstanceState();
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->shown);
        LONG result = -1;
        EXPECT_EQ(applet->Quit(&result), S_OK);
        EXPECT_EQ(result, 0);
    }
    CoUninitialize();
}

} // namespace
} // namespace styles
