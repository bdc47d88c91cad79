// The editor's automation object, "BilingualEditor.Application": other programs hand it a
// text with an engine pair and style, which the editor translates in a document of its own
// (the client document) in the background, and read that document's translation so far.
// The object has no state; each request is a new object. It lives in the GUI thread's
// apartment, so its calls come in between the editor's own events; a text handed over is
// taken up once the call has returned.
#pragma once

#include "editor/TranslatorAssistantLib.h"

#include "platform/com/ComObject.h"
#include "platform/com/ErrorInterfaces.h"

#include <functional>

namespace client {
class ComModule;
}

namespace editor {

class TranslatorAssistantApplication final
    : public com::ComObject<TranslatorAssistantApplication, IMTWorkbenchApplication, ISupportErrorInfo> {
public:
    // Takes the application lock and one server lock; the server lock is never given back,
    // so that the editor does not end when the last object goes while the user may work
    // on the translation shown.
    TranslatorAssistantApplication();
    ~TranslatorAssistantApplication() override;

    // The server whose lock count the objects raise.
    static void SetServer(client::ComModule* module);

    IMTWorkbenchApplication_METHODS
    ISupportErrorInfo_METHODS
};

// The class object that makes TranslatorAssistantApplication objects for clients.
HRESULT CreateTranslatorAssistantClassObject(IUnknown** classObject);

} // namespace editor
