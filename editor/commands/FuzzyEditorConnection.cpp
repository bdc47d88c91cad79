#include "editor/commands/FuzzyEditorConnection.h"

#include "editor/document/DictionaryBrowserConnection.h"
#include "editor/document/DocumentExceptions.h"

#include "client/engine/TranslationEngineObjectSuite.h"
#include "common/services/EngineClientErrors.h"
#include "common/services/ThrowIfFailed.h"

namespace editor {

namespace {

constexpr const char* kAppletName = "Fuzzy Match Editor";

struct ConnectionState {
    com::ComPtr<IUnknown> editor;
    std::string progId;
    LONG parentWindow = 0;
    com::ComPtr<IDispatch> notifier;
    com::ComPtr<IDispatch> preferences;
    com::ComPtr<IDispatch> engine;
    bool wasVisible = false;
};

// The process's connection. The program's end finds its editor let go already when the main
// frame went first; one left then is not released, since its program may be out of reach.
struct StateHolder {
    ConnectionState* state = new ConnectionState();
    ~StateHolder()
    {
        if (!state->editor)
            delete state;
    }
};

ConnectionState& State()
{
    static StateHolder holder;
    return *holder.state;
}

com::ComPtr<IFuzzyEditor2> EditorOf(IUnknown* editor)
{
    com::ComPtr<IFuzzyEditor2> fuzzy;
    if (editor == nullptr || FAILED(editor->QueryInterface(IID_IFuzzyEditor2, fuzzy.ReleaseAndGetVoidAddress())) ||
        !fuzzy)
        throw HRESULT{E_NOINTERFACE};
    return fuzzy;
}

// The dictionary browser the dictionary-browser connection gives for the preferences.
com::ComPtr<IDispatch> BrowserFor(IDispatch* preferences)
{
    const com::ComPtr<IUnknown> browser = DictionaryBrowserConnection::Get().GetBrowser(preferences);
    com::ComPtr<IDispatch> dispatch;
    if (browser)
        browser->QueryInterface(IID_IDispatch, dispatch.ReleaseAndGetVoidAddress());
    return dispatch;
}

com::ComPtr<IUnknown> StartEditor(const std::string& progId)
{
    if (progId.empty())
        throw FeatureNotSupportedBySelectedEngine();
    CLSID clsid{};
    if (!client::FindClassForProgID(progId, clsid))
        throw client::AppletCreationError_CannotBeFound(kAppletName);
    com::ComPtr<IUnknown> editor = client::CreateCompanionObject(clsid);
    if (!editor)
        throw client::AppletCreationError_CannotBeStarted(kAppletName);
    return editor;
}

} // namespace

bool FuzzyEditorConnection::Exists()
{
    return static_cast<bool>(State().editor);
}

bool FuzzyEditorConnection::IsVisible()
{
    if (!Exists())
        return false;
    try {
        LONG visible = 0;
        client::ThrowIfFailed(EditorOf(State().editor.Get())->get_WindowVisible(&visible));
        return visible != 0;
    } catch (...) {
        return Exists();
    }
}

com::ComPtr<IFuzzyEditor2> FuzzyEditorConnection::Get()
{
    if (!Exists())
        return {};
    return EditorOf(State().editor.Get());
}

bool FuzzyEditorConnection::WasVisible()
{
    return State().wasVisible;
}

void FuzzyEditorConnection::Start(IDispatch* preferences)
{
    ConnectionState& state = State();
    if (state.editor) {
        const com::ComPtr<IFuzzyEditor2> editor = EditorOf(state.editor.Get());
        client::ThrowIfFailed(editor->SetEngineEtc(state.engine.Get(), state.preferences.Get(), state.notifier.Get()));
        client::ThrowIfFailed(editor->put_DictionaryBrowser(BrowserFor(preferences).Get()));
        return;
    }
    const com::ComPtr<IUnknown> made = StartEditor(state.progId);
    const com::ComPtr<IFuzzyEditor2> editor = EditorOf(made.Get());
    client::ThrowIfFailed(
        editor->Create(state.parentWindow, state.engine.Get(), state.preferences.Get(), state.notifier.Get()));
    client::ThrowIfFailed(editor->put_DictionaryBrowser(BrowserFor(preferences).Get()));
    state.editor = made;
}

void FuzzyEditorConnection::Configure(LONG mainWindow, const std::string& progId, IDispatch* notifier,
                                      IDispatch* preferences, IDispatch* engine)
{
    ConnectionState& state = State();
    const bool showAgain = state.wasVisible;
    const bool reshow = IsVisible() || showAgain;
    if (progId != state.progId)
        state.editor.Reset();
    state.parentWindow = mainWindow;
    state.progId = progId;
    state.notifier = notifier;
    state.preferences = preferences;
    state.engine = engine;
    if (!reshow)
        return;
    Start(preferences);
    if (showAgain)
        client::ThrowIfFailed(EditorOf(state.editor.Get())->put_WindowVisible(1));
}

void FuzzyEditorConnection::Detach()
{
    ConnectionState& state = State();
    state.wasVisible = IsVisible();
    state.notifier.Reset();
    state.preferences.Reset();
    state.engine.Reset();
    state.parentWindow = 0;
    if (!state.editor)
        return;
    com::ComPtr<IFuzzyEditor2> editor;
    state.editor->QueryInterface(IID_IFuzzyEditor2, editor.ReleaseAndGetVoidAddress());
    if (!editor) {
        state.editor.Reset();
        return;
    }
    Start(nullptr);
    state.wasVisible = false;
}

void FuzzyEditorConnection::Drop()
{
    State() = ConnectionState();
}

} // namespace editor
