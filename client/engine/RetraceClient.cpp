#include "client/engine/RetraceClient.h"

#include "common/services/ThrowIfFailed.h"

#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"

namespace client {

com::ComPtr<IUnknown> CreateRetraceApplication()
{
    CLSID clsid{};
    ThrowIfFailed(CLSIDFromProgID(u"RoundTripTranslator.Application", &clsid));
    com::ComPtr<IUnknown> application;
    ThrowIfFailed(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                   IID_IUnknown, application.ReleaseAndGetVoidAddress()));
    return application;
}

RetraceClient::RetraceClient(IUnknown* application) : application_(application)
{
    if (application != nullptr)
        application->QueryInterface(IID_IRetraceApplication, retrace_.ReleaseAndGetVoidAddress());
}

IRetraceApplication& RetraceClient::Held() const
{
    if (!retrace_)
        throw E_NOINTERFACE;
    return *retrace_;
}

void RetraceClient::PutFlag(FlagSetter setter, bool on)
{
    ThrowIfFailed((Held().*setter)(on ? 1 : 0));
}

void RetraceClient::PutText(TextSetter setter, const std::u16string& text)
{
    IRetraceApplication& held = Held();
    const com::Bstr value(text);
    ThrowIfFailed((held.*setter)(value.Get()));
}

void RetraceClient::SetEngineEtc(IDispatch* engine, IDispatch* preferences, IDispatch* engineSpecification)
{
    ThrowIfFailed(Held().SetEngineEtc(engine, preferences, engineSpecification));
}

void RetraceClient::Select()
{
    ThrowIfFailed(Held().Select());
}

bool RetraceClient::get_WindowVisible()
{
    LONG visible = 0;
    ThrowIfFailed(Held().get_WindowVisible(&visible));
    return visible != 0;
}

void RetraceClient::put_WindowTitle(const std::u16string& title)
{
    PutText(&IRetraceApplication::put_WindowTitle, title);
}

void RetraceClient::put_SourceText(const std::u16string& text)
{
    PutText(&IRetraceApplication::put_SourceText, text);
}

void RetraceClient::put_ClipboardObserverMode(bool on)
{
    PutFlag(&IRetraceApplication::put_ClipboardObserverMode, on);
}

void RetraceClient::put_StatusBarShown(bool shown)
{
    PutFlag(&IRetraceApplication::put_StatusBarShown, shown);
}

void RetraceClient::put_ParentWindow(LONG window)
{
    ThrowIfFailed(Held().put_ParentWindow(window));
}

void RetraceClient::put_ShowTranslationPaneOnly(bool only)
{
    PutFlag(&IRetraceApplication::put_ShowTranslationPaneOnly, only);
}

void RetraceClient::put_AllowUserSrcInput(bool allow)
{
    PutFlag(&IRetraceApplication::put_AllowUserSrcInput, allow);
}

void RetraceClient::put_ShowMenuBar(bool show)
{
    PutFlag(&IRetraceApplication::put_ShowMenuBar, show);
}

void RetraceClient::put_ShowContextMenu(bool show)
{
    PutFlag(&IRetraceApplication::put_ShowContextMenu, show);
}

void RetraceClient::put_ApplicationWindowFloats(bool floats)
{
    PutFlag(&IRetraceApplication::put_ApplicationWindowFloats, floats);
}

void RetraceClient::put_ShowSysMenu(bool show)
{
    PutFlag(&IRetraceApplication::put_ShowSysMenu, show);
}

void RetraceClient::put_HelpFilePath(const std::u16string& path)
{
    PutText(&IRetraceApplication::put_HelpFilePath, path);
}

RECT RetraceClient::GetWindowRect()
{
    IRetraceApplication& held = Held();
    INT x = 0;
    INT y = 0;
    INT width = 0;
    INT height = 0;
    ThrowIfFailed(held.get_WindowRectX(&x));
    ThrowIfFailed(held.get_WindowRectY(&y));
    ThrowIfFailed(held.get_WindowRectWidth(&width));
    ThrowIfFailed(held.get_WindowRectHeight(&height));
    return RECT{x, y, x + width, y + height};
}

void RetraceClient::SetWindowRect(const RECT& rect)
{
    if (!retrace_)
        return;
    ThrowIfFailed(retrace_->SetWindowRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
}

} // namespace client
