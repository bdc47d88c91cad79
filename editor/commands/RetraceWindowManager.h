// The program's one owner of the back-translation window: the window of the back-translation
// program, started on demand through its automation object and set up as a bare translation
// pane floating over the editor. It holds the engine, preferences and description to
// back-translate with and the text, handing them over as soon as the window exists, and
// keeps the window's last place in the editor's preferences.
#pragma once

#include "client/engine/RetraceClient.h"
#include "platform/com/ComPtr.h"

#include <memory>
#include <string>
#include <string_view>

namespace editor {

class RetraceWindowManager {
public:
    // The longest text handed to the program.
    static constexpr std::size_t kMaxTextLength = 64000;

    // The manager, made empty on first use.
    static RetraceWindowManager& Instance();
    static bool Exists();
    // With a window: its placement stored; then the window, the context and the text let go
    // and the manager deleted.
    static void Destroy();
    // True when the manager has a window that the program reports visible, or whose
    // visibility the program fails to tell.
    static bool IsVisible();

    // With a window, hands the three to the program (a refusal is ignored); else keeps them
    // for the window to come. Any of them may be null.
    void SetContext(IDispatch* engine, IDispatch* preferences, IDispatch* specification);
    // Keeps the text's first 64000 characters and, with a window, hands them to the program,
    // whose failing HRESULT is thrown.
    void SetText(std::u16string_view text);
    // Makes the window when there is none, then brings it up. A program that is not
    // installed is AppletCreationError_CannotBeFound, one that does not start
    // AppletCreationError_CannotBeStarted; the manager then stays without a window.
    void Show();
    void EnsureWindow();
    // With a window, hands it "ShowStatusBarInRetraceWindow" (true unless stored false).
    void ApplyStatusBarPreference();

    bool HasWindow() const { return !client_.IsEmpty(); }
    const std::u16string& Text() const { return text_; }

private:
    RetraceWindowManager() = default;
    void ConfigureNewWindow();
    void StorePlacement();

    com::ComPtr<IDispatch> engine_;
    com::ComPtr<IDispatch> preferences_;
    com::ComPtr<IDispatch> specification_;
    std::u16string text_;
    client::RetraceClient client_;

    friend struct std::default_delete<RetraceWindowManager>;
};

} // namespace editor
