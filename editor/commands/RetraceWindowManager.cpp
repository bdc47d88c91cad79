/*
 * Keeps one back-translation window for the process and drives it through the client of another
 * program. Context and text set before there is a window are kept in the manager; EnsureWindow
 * then starts the program, places its window and hands them over. Calls after that go straight to
 * the program. Settings the window can do without run through Attempt, so that a refusal costs
 * only that setting, while failures to start the program or to take a new text reach the caller.
 * Destroy saves the place before letting the client go.
 */
#include "editor/commands/RetraceWindowManager.h"

#include "editor/commands/ForegroundWindow.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/engine/TranslationEngineObjectSuite.h"
#include "common/prefs/UILanguage.h"
#include "common/services/EngineClientErrors.h"
#include "platform/com/Marshal.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"

#include <QCoreApplication>

#include <functional>

namespace editor {

namespace {

constexpr const char* kProgID = "RoundTripTranslator.Application";
constexpr const char* kLeftValue = "RetraceWinX";
constexpr const char* kTopValue = "RetraceWinY";
constexpr const char* kWidthValue = "RetraceWinWidth";
constexpr const char* kHeightValue = "RetraceWinHeight";
constexpr const char* kStatusBarValue = "ShowStatusBarInRetraceWindow";

// The process's one manager. The program's end finds it gone already when the main frame
// went first; one left then is not destroyed, since its program may be out of reach by then.
struct ManagerHolder {
    std::unique_ptr<RetraceWindowManager> manager;
    ~ManagerHolder() { static_cast<void>(manager.release()); }
};

std::unique_ptr<RetraceWindowManager>& TheManager()
{
    // Made at the first call; the reference returned lets Instance() fill the holder and Destroy()
    // empty it.
    static ManagerHolder holder;
    return holder.manager;
}

QWidget* MainWindowOrNull()
{
    ui::Application* app = ui::Application::Instance();
    return app != nullptr ? app->MainWindow() : nullptr;
}

// Where a window without a stored place goes: a quarter of the main window's width in from
// its left, 60 pixels below its top, half as wide and 80 pixels high.
struct Placement {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

Placement ComputedPlacement()
{
    QWidget* main = MainWindowOrNull();
    const QRect frame = main != nullptr ? main->frameGeometry() : QRect();
    // A frame at 100, 50 that is 1200 wide gives left 400, top 110, width 600 and height 80.
    // Without a main window the rectangle is empty, which gives 0, 60, 0 and 80.
    return {frame.left() + frame.width() / 4, frame.top() + 60, frame.width() / 2, 80};
}

// The stored place when "RetraceWinX" is there; a value missing beside it is the computed one.
Placement ReadPlacement()
{
    Placement placement = ComputedPlacement();
    TranslatorAssistantPrefFile preferences;
    if (!preferences.ReadInt(kLeftValue, placement.left))
        return placement;
    preferences.ReadInt(kTopValue, placement.top);
    preferences.ReadInt(kWidthValue, placement.width);
    preferences.ReadInt(kHeightValue, placement.height);
    return placement;
}

// The sum as the window system's 32-bit arithmetic wraps it, so that a right edge made from
// any stored left and width gives that width back.
LONG WrappedSum(std::int32_t a, std::int32_t b)
{
    // Added as unsigned numbers because overflow of signed ones is undefined. A left of 2147483647
    // and a width of 1 give -2147483648, and WrappedDifference of the two gives 1 again.
    return static_cast<LONG>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

LONG WrappedDifference(std::int32_t a, std::int32_t b)
{
    return static_cast<LONG>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Runs one step and drops whatever it throws. Callers wrap each property by itself, so that a
// refused one does not keep those after it from being set.
void Attempt(const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
    }
}

com::ComPtr<IUnknown> StartProgram()
{
    CLSID clsid{};
    if (!client::FindClassForProgID(kProgID, clsid))
        throw client::AppletCreationError_CannotBeFound();
    // The program runs in a process of its own: its interface is described for its proxy.
    com::RegisterInterfaceDescriptions(com::declared::RetraceInterfaces);
    com::ComPtr<IUnknown> program = client::CreateCompanionObject(clsid);
    if (!program)
        throw client::AppletCreationError_CannotBeStarted();
    return program;
}

} // namespace

RetraceWindowManager& RetraceWindowManager::Instance()
{
    if (!TheManager())
        TheManager().reset(new RetraceWindowManager());
    return *TheManager();
}

bool RetraceWindowManager::Exists()
{
    return static_cast<bool>(TheManager());
}

void RetraceWindowManager::Destroy()
{
    if (!Exists())
        return;
    // The place is asked of the program, so it has to be stored while the client still holds the
    // window.
    if (TheManager()->HasWindow())
        TheManager()->StorePlacement();
    TheManager().reset();
}

bool RetraceWindowManager::IsVisible()
{
    if (!Exists() || !TheManager()->HasWindow())
        return false;
    try {
        return TheManager()->client_.get_WindowVisible();
    } catch (...) {
        // A window that cannot be asked counts as showing, so that the toggle command lets it go
        // instead of trying to show it again.
        return true;
    }
}

void RetraceWindowManager::SetContext(IDispatch* engine, IDispatch* preferences, IDispatch* specification)
{
    if (HasWindow()) {
        // The fields are left as they are here: they serve only the setup of a new window, and
        // this manager already has one.
        Attempt([&] { client_.SetEngineEtc(engine, preferences, specification); });
        return;
    }
    engine_ = engine;
    preferences_ = preferences;
    specification_ = specification;
}

void RetraceWindowManager::SetText(std::u16string_view text)
{
    // Kept before the program is called, so Text() gives the new text even when the call below
    // throws. The limit counts UTF-16 units.
    text_ = std::u16string(text.substr(0, kMaxTextLength));
    if (HasWindow())
        client_.put_SourceText(text_);
}

void RetraceWindowManager::Show()
{
    EnsureWindow();
    client_.Select();
}

void RetraceWindowManager::EnsureWindow()
{
    if (HasWindow())
        return;
    const Placement placement = ReadPlacement();
    client::RetraceClient started(StartProgram().Get());
    if (started.IsEmpty())
        throw client::AppletCreationError_CannotBeStarted();
    // Taken over only once the program has started; a throw above leaves client_ empty and a later
    // call tries again. From here on HasWindow() is true, which ApplyStatusBarPreference relies on
    // during the setup.
    client_ = std::move(started);
    const bool english = client::UILanguageIndex == client::eUILanguageEnglish;
    Attempt([&] { client_.put_WindowTitle(english ? u"Retrace Window" : u"rivo"); });
    Attempt([&] {
        // The stored values are a width and a height while the program takes edges: left 400 and
        // width 600 make a right edge of 1000.
        client_.SetWindowRect(client::RECT{placement.left, placement.top, WrappedSum(placement.left, placement.width),
                                           WrappedSum(placement.top, placement.height)});
    });
    ConfigureNewWindow();
}

void RetraceWindowManager::ConfigureNewWindow()
{
    // These are the pointers SetContext kept while there was no window; they may still be null.
    Attempt([&] { client_.SetEngineEtc(engine_.Get(), preferences_.Get(), specification_.Get()); });
    Attempt([&] { client_.put_ClipboardObserverMode(false); });
    Attempt([&] { client_.put_ShowSysMenu(false); });
    Attempt([&] { client_.put_ParentWindow(NativeMainWindowId()); });
    Attempt([&] { client_.put_ShowTranslationPaneOnly(true); });
    Attempt([&] { client_.put_AllowUserSrcInput(false); });
    Attempt([&] { client_.put_ShowMenuBar(false); });
    Attempt([&] { client_.put_ShowContextMenu(false); });
    Attempt([&] { client_.put_ApplicationWindowFloats(false); });
    ApplyStatusBarPreference();
    // Hands over the text kept so far, which is empty when SetText has not been called.
    Attempt([&] { client_.put_SourceText(text_); });
    Attempt([&] {
        client_.put_HelpFilePath((QCoreApplication::applicationDirPath() + QStringLiteral("/")).toStdU16String());
    });
}

void RetraceWindowManager::ApplyStatusBarPreference()
{
    if (!HasWindow())
        return;
    // Stands when the preference has not been stored.
    bool shown = true;
    TranslatorAssistantPrefFile().ReadBool(kStatusBarValue, shown);
    Attempt([&] { client_.put_StatusBarShown(shown); });
}

void RetraceWindowManager::StorePlacement()
{
    Attempt([&] {
        // Asked for before the first write: if the program fails here, the place stored earlier
        // stays untouched.
        const client::RECT rect = client_.GetWindowRect();
        TranslatorAssistantPrefFile preferences;
        preferences.WriteInt(kLeftValue, rect.left);
        preferences.WriteInt(kTopValue, rect.top);
        preferences.WriteInt(kWidthValue, WrappedDifference(rect.right, rect.left));
        preferences.WriteInt(kHeightValue, WrappedDifference(rect.bottom, rect.top));
    });
}

} // namespace editor
