// The client of the back-translation program's automation object: creating it, and one
// throwing call per member the client programs use. An empty client (no interface) is a
// valid state in which every call throws E_NOINTERFACE, except SetWindowRect, which then does
// nothing. A failing call throws its HRESULT and the client keeps its pointers.
#pragma once

#include "client/engine/Rect.h"
#include "client/engine/RetraceInterfaces.h"
#include "platform/com/ComPtr.h"

#include <string>

namespace client {

// A new back-translation object ("RoundTripTranslator.Application") as IUnknown; the failing
// HRESULT of the class look-up or the creation is thrown.
com::ComPtr<IUnknown> CreateRetraceApplication();

class RetraceClient {
public:
    RetraceClient() = default;
    // Holds the object and asks it for its interface; empty when it has none.
    explicit RetraceClient(IUnknown* application);

    bool IsEmpty() const { return !retrace_; }

    void SetEngineEtc(IDispatch* engine, IDispatch* preferences, IDispatch* engineSpecification);
    void Select();
    bool get_WindowVisible();
    void put_WindowTitle(const std::u16string& title);
    void put_SourceText(const std::u16string& text);
    void put_ClipboardObserverMode(bool on);
    void put_StatusBarShown(bool shown);
    void put_ParentWindow(LONG window);
    void put_ShowTranslationPaneOnly(bool only);
    void put_AllowUserSrcInput(bool allow);
    void put_ShowMenuBar(bool show);
    void put_ShowContextMenu(bool show);
    void put_ApplicationWindowFloats(bool floats);
    void put_ShowSysMenu(bool show);
    void put_HelpFilePath(const std::u16string& path);
    // The window's rectangle from its position and size; the first failing read is thrown.
    RECT GetWindowRect();
    void SetWindowRect(const RECT& rect);

private:
    using FlagSetter = HRESULT (IRetraceApplication::*)(LONG);
    using TextSetter = HRESULT (IRetraceApplication::*)(BSTR);
    IRetraceApplication& Held() const;
    void PutFlag(FlagSetter setter, bool on);
    void PutText(TextSetter setter, const std::u16string& text);

    com::ComPtr<IUnknown> application_;
    com::ComPtr<IRetraceApplication> retrace_;
};

} // namespace client
