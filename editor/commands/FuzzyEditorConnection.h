// The editor's one connection to the engine's fuzzy-match editor, a companion program the
// engine's description names: made by the first fuzzy translation and kept for the process,
// it follows the active document's engine, preferences and notifier, and remembers whether
// its window showed when the last document was left so that the next one shows it again.
#pragma once

#include "editor/TranslatorAssistantLib.h"

#include "platform/com/ComPtr.h"

#include <string>

namespace editor {

inline constexpr unsigned ID_FUZZY_TRANSLATE = 5008;

class FuzzyEditorConnection {
public:
    static bool Exists();
    // Whether the editor says its window shows; false without one, and when it cannot tell,
    // whether it exists.
    static bool IsVisible();
    // The editor's interface (null without an editor, E_NOINTERFACE when it has none).
    static com::ComPtr<IFuzzyEditor2> Get();
    // With an editor: it gets the engine, these preferences and the notifier, and the
    // dictionary browser for the preferences. Without one it is made first
    // (FeatureNotSupportedBySelectedEngine without a ProgID, the applet errors naming
    // "Fuzzy Match Editor" when it cannot be found or started) and created with the parent
    // window, the engine, the preferences and the notifier. Failing calls throw.
    static void Start(IDispatch* preferences);
    // The active document's context: an editor of another ProgID is dropped, and an editor
    // that shows, or showed when the last document was left, is started again (and shown
    // again in the latter case).
    static void Configure(LONG mainWindow, const std::string& progId, IDispatch* notifier, IDispatch* preferences,
                          IDispatch* engine);
    // The document is left: its context let go, and the editor handed the empty one.
    static void Detach();
    // Lets go of the editor and everything held.
    static void Drop();

    // Whether the editor showed when the last document was left (kept only when it was
    // dropped then).
    static bool WasVisible();
};

} // namespace editor
