// An engine's options editor in a program of its own, for the quick translator's tests.
// Started with "-Embedding" by the object layer, it serves the test editor. Asked to show its
// dialog, it answers at once; then, from a thread of its own as a user closing the dialog
// would, it changes the preferences it was handed when the title is "Changed" and tells the
// notifier through IPreferencesEditorNotifier that the dialog closed. It quits once its
// editor is let go, after those threads have ended.
#include "client/engine/test/TestEngineObjects.h"
#include "platform/com/Apartment.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassObject.h"
#include "platform/com/LocalServer.h"
#include "platform/com/Marshal.h"
#include "platform/com/test/LocalTestServer.h"
#include "quick/GlanceLib.h"
#include "quick/test/OptionsEditorClass.h"

#include <mutex>
#include <thread>
#include <vector>

namespace {

using client::testing::TestOptionsEditor;

std::mutex closingLock;
std::vector<std::thread> closing;

void CloseDialog(com::ComPtr<IDispatch> preferences, com::ComPtr<IDispatch> notifier, bool change)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    com::ComPtr<ITranslationPreferences2> values;
    if (change && preferences &&
        SUCCEEDED(preferences->QueryInterface(IID_ITranslationPreferences2, values.ReleaseAndGetVoidAddress())))
        values->put_Preference(com::Bstr(u"ChangedByEditor").Get(), com::Bstr(u"1").Get());
    com::ComPtr<IPreferencesEditorNotifier> finished;
    if (notifier &&
        SUCCEEDED(notifier->QueryInterface(IID_IPreferencesEditorNotifier, finished.ReleaseAndGetVoidAddress())))
        finished->NoteShowPreferencesDialogFinished(nullptr);
    values.Reset();
    finished.Reset();
    notifier.Reset();
    preferences.Reset();
    CoUninitialize();
}

class EditorFactory final : public com::ComObject<EditorFactory, IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        *object = nullptr;
        if (outer != nullptr)
            return CLASS_E_NOAGGREGATION;
        com::ComPtr<TestOptionsEditor> editor = TestOptionsEditor::Create();
        TestOptionsEditor* self = editor.Get();
        editor->whenShown = [self](const TestOptionsEditor::Showing& showing) {
            std::lock_guard hold(closingLock);
            closing.emplace_back(CloseDialog, self->editing, showing.notifier, showing.styleName == u"Changed");
        };
        editor->whenGone = [] {
            CoSuspendClassObjects();
            std::lock_guard hold(closingLock);
            for (std::thread& thread : closing)
                thread.join();
            closing.clear();
            com::PostQuitMainLoop();
        };
        return editor->QueryInterface(riid, object);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

} // namespace

int main()
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    com::RegisterInterfaceDescriptions(GlanceLib::Library);
    com::RegisterInterfaceDescriptions(com::declared::CompanionInterfaces);
    return ServeUntilQuit({{quick::testing::kOptionsEditorClass, EditorFactory::Create()}});
}
