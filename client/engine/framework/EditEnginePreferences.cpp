#include "client/engine/framework/EditEnginePreferences.h"

#include "client/engine/CompanionInterfaces.h"
#include "client/engine/PreferencesEditorRef.h"
#include "client/engine/framework/MyNotifier.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/Bstr.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>

#include <functional>
#include <memory>

namespace client {

namespace {

void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

void TellMarkupSupport(IUnknown* editor)
{
    const PreferencesEditorRef reference(editor);
    for (const char* feature : {"SupportSGML", "SupportHTML"}) {
        try {
            reference.SetFeatureSupported(feature, true);
        } catch (...) {
            // An editor that does not know the feature offers what it has.
        }
    }
}

UINT ChangeCountOf(IDispatch* preferences)
{
    com::ComPtr<ITranslationPreferences2> translation;
    if (preferences == nullptr)
        throw E_POINTER;
    ThrowIfFailed(preferences->QueryInterface(IID_ITranslationPreferences2, translation.ReleaseAndGetVoidAddress()));
    UINT count = 0;
    ThrowIfFailed(translation->get_ChangeCount(&count));
    return count;
}

// Native window ids are shared only on X11; elsewhere the editor gets none.
LONG NativeHandleOf(QWidget* window)
{
    if (window == nullptr || QGuiApplication::platformName() != QStringLiteral("xcb"))
        return 0;
    return static_cast<LONG>(window->window()->winId());
}

// Runs Qt's loop until `finished` holds, asked each time the loop is about to sleep, or until
// the application tells its loops to end.
void RunLoopUntil(const std::function<bool()>& finished)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (finished() || QCoreApplication::instance() == nullptr || dispatcher == nullptr)
        return;
    QEventLoop loop;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
        if (finished())
            loop.quit();
    });
    loop.exec();
}

} // namespace

bool EditEnginePreferences(QWidget* parent, IUnknown* editor, IDispatch* preferences, const std::u16string& title,
                           bool tellMarkupSupport, IDispatch* extra)
{
    com::ComPtr<IPreferencesEditing> editing;
    if (editor != nullptr && FAILED(editor->QueryInterface(IID_IPreferencesEditing, editing.ReleaseAndGetVoidAddress())))
        editing.Reset();
    if (editing && tellMarkupSupport)
        TellMarkupSupport(editor);
    auto finished = std::make_shared<bool>(false);
    com::ComPtr<MyNotifier> notifier = MyNotifier::Create(parent, finished);
    notifier->SetEnabled(false);
    if (!editing)
        throw E_NOINTERFACE;
    ThrowIfFailed(editing->EditPreferences(preferences));
    const UINT before = ChangeCountOf(preferences);
    const com::Bstr caption(title);
    const HRESULT shown = editing->ShowPreferencesDialogModeless(
        NativeHandleOf(parent), caption.Get(), static_cast<IPreferencesEditorNotifier*>(notifier.Get()), extra);
    if (FAILED(shown)) {
        // No dialog is up, even if the editor kept the notifier.
        notifier->SetEnabled(true);
        throw shown;
    }
    // From here the editor holds the notifier: an editor that lets it go without a word (its
    // program ended, say) ends the wait as its closing call would, and the window is enabled.
    // The notifier lives exactly as long as it shares the flag.
    MyNotifier* const held = notifier.Get();
    notifier.Reset();
    RunLoopUntil([&finished] { return *finished || finished.use_count() == 1; });
    // A wait ended by the application quitting leaves the editor holding the notifier with
    // the window still disabled: the window is given back all the same.
    if (finished.use_count() > 1)
        held->SetEnabled(true);
    return ChangeCountOf(preferences) != before;
}

} // namespace client
