/*
 * Keeps one process-wide connection to a chooser object running in another program, together with
 * the context last handed over for it. Most calls pass through Ensure, which either starts and
 * initializes the chooser or sends the stored context to the one already there. Callers that
 * change the context therefore write the shared state first and call Ensure afterwards. COM
 * failures surface as exceptions, except in Open and IsVisible, which absorb them.
 */
#include "editor/commands/AltSentChooser.h"

#include "client/engine/TranslationEngineObjectSuite.h"
#include "common/services/EngineClientErrors.h"
#include "common/services/ThrowIfFailed.h"
#include "platform/com/Marshal.h"

namespace editor {

namespace {

constexpr const char* kProgID = "Z5AlternateSentenceChooser.Application";
// What the chooser is given once after its start.
constexpr LONG kChooserNumber = 500;

struct ChooserState {
    com::ComPtr<IUnknown> chooser;
    LONG ownerWindow = 0;
    com::ComPtr<IDispatch> engine;
    com::ComPtr<IDispatch> preferences;
    com::ComPtr<IDispatch> notifier;
};

// The process's chooser. The program's end finds it let go already when the main frame
// went first; one left then is not released, since its program may be out of reach by then.
struct StateHolder {
    // Held by plain pointer so that the destructor can choose to leave it alone; a member object
    // would always release its references at program end.
    ChooserState* state = new ChooserState();
    ~StateHolder()
    {
        if (!state->chooser)
            delete state;
    }
};

ChooserState& State()
{
    static StateHolder holder;
    return *holder.state;
}

com::ComPtr<IAlternateSentenceChooserCommands> CommandsOf(IUnknown* chooser)
{
    com::ComPtr<IAlternateSentenceChooserCommands> commands;
    // A null object, a failed query and a successful query that yields no pointer all end in the
    // same E_NOINTERFACE.
    if (chooser == nullptr ||
        FAILED(chooser->QueryInterface(IID_IAlternateSentenceChooserCommands, commands.ReleaseAndGetVoidAddress())) ||
        !commands)
        throw HRESULT{E_NOINTERFACE};
    return commands;
}

com::ComPtr<IUnknown> StartChooser()
{
    CLSID clsid{};
    if (!client::FindClassForProgID(kProgID, clsid))
        throw client::AppletCreationError_CannotBeFound();
    // The chooser runs in a program of its own: its interfaces are described for their proxies.
    com::RegisterInterfaceDescriptions(com::declared::AltSentChooserInterfaces);
    com::ComPtr<IUnknown> chooser = client::CreateCompanionObject(clsid);
    if (!chooser)
        throw client::AppletCreationError_CannotBeStarted();
    return chooser;
}

} // namespace

bool AltSentChooser::Exists()
{
    return static_cast<bool>(State().chooser);
}

void AltSentChooser::Ensure()
{
    ChooserState& state = State();
    if (state.chooser) {
        // The owner window is not part of this call: it goes only to Initialize, so a new one
        // takes effect when a chooser is next started.
        client::ThrowIfFailed(
            CommandsOf(state.chooser.Get())->SetContext(state.engine.Get(), state.preferences.Get(), state.notifier.Get()));
        return;
    }
    const com::ComPtr<IUnknown> chooser = StartChooser();
    const com::ComPtr<IAlternateSentenceChooserCommands> commands = CommandsOf(chooser.Get());
    client::ThrowIfFailed(
        commands->Initialize(state.ownerWindow, state.engine.Get(), state.preferences.Get(), state.notifier.Get()));
    client::ThrowIfFailed(commands->SetNumber(kChooserNumber));
    // Stored only after every step has succeeded. If one throws, the local reference is dropped
    // and the next Ensure starts afresh instead of sending SetContext to a half-prepared chooser.
    state.chooser = chooser;
}

void AltSentChooser::SetContext(LONG ownerWindow, IDispatch* engine, IDispatch* preferences, IDispatch* notifier)
{
    ChooserState& state = State();
    state.ownerWindow = ownerWindow;
    state.engine = engine;
    state.preferences = preferences;
    state.notifier = notifier;
    Ensure();
}

void AltSentChooser::ClearContext()
{
    ChooserState& state = State();
    state.ownerWindow = 0;
    state.engine.Reset();
    state.preferences.Reset();
    state.notifier.Reset();
    // Without this test, Ensure would start the program merely to give it an empty context.
    if (state.chooser)
        Ensure();
}

void AltSentChooser::Open()
{
    try {
        Ensure();
        client::ThrowIfFailed(CommandsOf(State().chooser.Get())->Open());
    } catch (...) {
        try {
            // If Ensure itself failed there may be no chooser; CommandsOf then throws and the
            // inner catch ends the attempt.
            client::ThrowIfFailed(CommandsOf(State().chooser.Get())->put_WindowVisible(1));
        } catch (...) {
        }
    }
}

bool AltSentChooser::IsVisible()
{
    if (!Exists())
        return false;
    try {
        LONG visible = 0;
        client::ThrowIfFailed(CommandsOf(State().chooser.Get())->get_WindowVisible(&visible));
        return visible != 0;
    } catch (...) {
        return true;
    }
}

com::ComPtr<IAlternateSentenceChooserCommands> AltSentChooser::Get()
{
    if (!Exists())
        return {};
    return CommandsOf(State().chooser.Get());
}

void AltSentChooser::Release()
{
    State() = ChooserState();
}

} // namespace editor
