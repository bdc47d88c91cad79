#include "editor/frame/TranslatorAssistantApplication.h"

#include "editor/frame/CommandErrorGuard.h"
#include "editor/frame/TranslatorAssistantApp.h"

#include "client/framework/ProgramClassFactory.h"
#include "platform/com/Bstr.h"
#include "platform/ui/Application.h"

#include <QCoreApplication>

namespace editor {
namespace {

client::ComModule* serverModule = nullptr;

std::u16string Text(BSTR text)
{
    return text == nullptr ? std::u16string() : std::u16string(text, SysStringLen(text));
}

} // namespace

TranslatorAssistantApplication::TranslatorAssistantApplication()
{
    if (ui::Application* application = ui::Application::Instance())
        application->LockApp();
    if (serverModule != nullptr) {
        serverModule->Lock();
        serverModule->Lock();
    }
}

TranslatorAssistantApplication::~TranslatorAssistantApplication()
{
    // A program started for its objects, which the user never took over, ends with the
    // last of them.
    if (ui::Application* application = ui::Application::Instance())
        application->ReleaseAppLock();
    if (serverModule != nullptr)
        serverModule->Unlock();
}

void TranslatorAssistantApplication::SetServer(client::ComModule* module)
{
    serverModule = module;
}

HRESULT TranslatorAssistantApplication::TranslateText(BSTR bstrEnginePair, BSTR bstrStyleName, BSTR bstrSourceText)
{
    // A request keeps the editor running from now on, also when its client goes away
    // before the work below has run.
    if (ui::Application* application = ui::Application::Instance())
        application->SetUserControl(true);
    // The work runs once the call has returned, so that a message it shows in the editor
    // (inside the guard, never reported to the caller) does not hold the caller up.
    QMetaObject::invokeMethod(
        qApp,
        [pair = Text(bstrEnginePair), style = Text(bstrStyleName), text = Text(bstrSourceText)] {
            CommandErrorGuard([&] {
                if (TranslatorAssistantApp* app = TranslatorAssistantApp::Instance())
                    app->TranslateTextForClient(pair, style, text);
            });
        },
        Qt::QueuedConnection);
    return S_OK;
}

HRESULT TranslatorAssistantApplication::GetTranslatedText(BSTR* bstrTranslatedText)
{
    if (bstrTranslatedText == nullptr)
        return E_POINTER;
    const TranslatorAssistantApp* app = TranslatorAssistantApp::Instance();
    return com::Bstr(app != nullptr ? app->GetTranslatedTextForClient() : std::u16string()).CopyTo(bstrTranslatedText);
}

HRESULT TranslatorAssistantApplication::InterfaceSupportsErrorInfo(REFIID)
{
    return S_FALSE;
}

HRESULT CreateTranslatorAssistantClassObject(IUnknown** classObject)
{
    const auto make = [](REFIID riid, void** object) {
        return TranslatorAssistantApplication::Instantiate(nullptr, riid, object);
    };
    return client::CreateProgramClassObject(classObject, make, serverModule);
}

} // namespace editor
