/*
 * Adapts the quick translator's window for back-translation: start-up state, hot key, closing,
 * preference checking and switching the language pair. Most overrides steer helpers inherited from
 * quick::MainWindow rather than doing the work themselves. A grabbed selection and a new pair both
 * go through NoteSourceChanged, which restarts the typing delay. ValidatePreferences and
 * ApplyPairAndPreferences both clear engineFailureNoted before RefreshStatus, so the status is
 * redrawn without the earlier failure mark. The free functions fit a client's rectangle into the
 * work area and word the failed-dictionary alert.
 */
#include "roundtrip/MainWindow.h"

#include "roundtrip/RetraceAboutDlg.h"
#include "roundtrip/RetraceApplication.h"
#include "roundtrip/RetraceInfo.h"

#include "quick/ErrorLoggingAlerter.h"

#include "common/prefs/UILanguage.h"
#include "common/services/ThrowIfFailed.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "client/framework/Alerts.h"
#include "client/framework/WorkArea.h"
#include "platform/com/Bstr.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Resources.h"

#include <QString>

#include <algorithm>
#include <climits>

namespace roundtrip {
namespace {

// The plain alert that names a damaged or missing dictionary, and the error alert.
constexpr int kPlainAlert = 302;
constexpr int kErrorAlert = 304;

constexpr std::u16string_view kFilePrefix = u"file:///";
constexpr std::u16string_view kBuiltinPrefix = u"builtin://";

std::u16string_view WithoutPrefix(std::u16string_view text, std::u16string_view prefix)
{
    return text.starts_with(prefix) ? text.substr(prefix.size()) : text;
}

// Two interface pointers to one COM object may differ in value, so both are queried for IUnknown,
// which COM guarantees to be the same pointer for the same object. A null on either side counts as
// different, even null against null.
bool SameObject(IUnknown* a, IUnknown* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    com::ComPtr<IUnknown> first;
    com::ComPtr<IUnknown> second;
    return SUCCEEDED(a->QueryInterface(IID_IUnknown, first.ReleaseAndGetVoidAddress())) &&
           SUCCEEDED(b->QueryInterface(IID_IUnknown, second.ReleaseAndGetVoidAddress())) && first.Get() == second.Get();
}

// The program's menus, in front of the quick translator's resources it shares.
void UseRetraceResources()
{
    // The initializer of a function-local static runs once per process, so making further windows
    // does not add the resource set again.
    static const bool added = [] {
        quick::UseProgramResources();
        ui::AddResourceSet(std::make_shared<const ui::ResourceSet>(
            QStringLiteral(":/resources/roundtrip"),
            ui::LanguageFallback{{ui::kEnglish, ui::kJapanese, ui::kSpanish}, ui::kEnglish}));
        return true;
    }();
    (void)added;
}

} // namespace

QRect FitClientRectangle(int x, int y, int width, int height)
{
    // All arithmetic is in long long, because differences of extreme client coordinates or
    // work-area edges could overflow int.
    const client::RECT area = client::DesktopWorkArea();
    const long long areaWidth = static_cast<long long>(area.right) - area.left;
    const long long areaHeight = static_cast<long long>(area.bottom) - area.top;
    long long w = std::max<long long>(width, kMinimumClientWidth);
    long long h = std::max<long long>(height, kMinimumClientHeight);
    // Without a usable work area the position is passed through and only the size is bounded, so
    // that it fits an int.
    if (areaWidth <= 0 || areaHeight <= 0)
        return QRect(x, y, static_cast<int>(std::min<long long>(w, INT_MAX / 2)),
                     static_cast<int>(std::min<long long>(h, INT_MAX / 2)));
    // The minimum wins over the work area: on an area 200 wide the width stays 300 and the window
    // sticks out on the right.
    w = std::min(w, std::max<long long>(areaWidth, kMinimumClientWidth));
    h = std::min(h, std::max<long long>(areaHeight, kMinimumClientHeight));
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. With an area from 0 to 1920, x = 1800 and width = 100, w becomes 300 and left
    // becomes 1620, so the window ends at the right edge.
    const long long left = std::clamp<long long>(x, area.left, std::max<long long>(area.left, area.right - w));
    const long long top = std::clamp<long long>(y, area.top, std::max<long long>(area.top, area.bottom - h));
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(w), static_cast<int>(h));
}

std::u16string ShownDictionaryName(std::u16string_view name)
{
    return std::u16string(WithoutPrefix(WithoutPrefix(name, kFilePrefix), kBuiltinPrefix));
}

std::u16string DictionaryFailedText(std::u16string_view name)
{
    const std::u16string shown = ShownDictionaryName(name);
    switch (client::UILanguageIndex) {
    case client::eUILanguageJapanese:
        return u"辞書 " + shown + u" のロードに失敗しました。この辞書は壊れているか、あるいは存在しません。";
    case client::eUILanguageEnglish:
        return u"Attempt to load dictionary " + shown + u" failed. It is damaged or missing.";
    default:
        return u"Falló el intento de cargar el diccionario " + shown + u". Falta o está dañado.";
    }
}

MainWindow::MainWindow(RetraceApplication& owner, bool usesPreferences, client::IdleOwner* idle)
    : quick::MainWindow(usesPreferences, idle), owner_(owner)
{
    UseRetraceResources();
    if (usesPreferences)
        return;
    // A client's window starts bare; the client turns on what it wants.
    SetShowStatusBar(false);
    SetShowMenuBar(false);
    SetShowCorrespondence(false);
}

void MainWindow::OnHotKey()
{
    if (!HasFrame())
        return;
    // The grab must precede showing and activating, since afterwards this window would be the
    // foreground one and no longer the window holding the selection.
    const bool grabbed = GrabForegroundSelection();
    if (grabbed) {
        // The typing delay runs from the grab, as from a change the user typed.
        NoteSourceChanged();
        PlaceNearCaret(true);
    }
    ShowMainWindow();
    Frame()->raise();
    Frame()->activateWindow();
    if (!grabbed)
        client::ShowAlert(kErrorAlert, quick::SelectionGrabberMissingText(), u"");
}

void MainWindow::SetOwnerResident(bool resident)
{
    owner_.SetResident(resident, true, true);
}

void MainWindow::OnClose()
{
    if (!HasFrame())
        return;
    if (IsStandAlone() && IsResident()) {
        Frame()->hide();
        return;
    }
    HideAndSavePlacement();
}

void MainWindow::ShowSettingsSheet(int page)
{
    RunSettingsSheet(QString::fromStdU16String(RetraceOptionsSheetCaption()), page, false);
}

void MainWindow::ShowAbout()
{
    RetraceAboutDlg(Frame()).DoModal();
}

void MainWindow::UpdateDictionaryLookup(ui::CmdUI& item)
{
    item.Enable(!GetSelectedWord().empty());
}

void MainWindow::ValidatePreferences(IDispatch* preferences)
{
    // The pointer is dereferenced without a test below, so callers must pass a preferences object.
    const client::ITranslationPreferences2Helper helper(preferences);
    com::ComPtr<ITranslationPreferences2> typed;
    if (FAILED(preferences->QueryInterface(IID_ITranslationPreferences2, typed.ReleaseAndGetVoidAddress())))
        typed.Reset();
    // Compared by COM identity, because the caller may hold a different interface of the suite's
    // preferences than the suite does.
    if (SameObject(preferences, Suite().preferences.Get())) {
        std::vector<std::u16string> kept;
        for (const std::u16string& name : helper.GetDictionaries()) {
            const com::Bstr bstr(name);
            if (typed && SUCCEEDED(typed->ValidateDictionary(bstr.Get(), nullptr)))
                kept.push_back(name);
            else
                client::ShowAlertEx(kPlainAlert, Frame(), DictionaryFailedText(name), u"");
        }
        // The list is written back once, after the loop, with the accepted names in their former
        // order. Order matters because DictionaryNameOf uses a word's dictionary number as an
        // index into this list.
        helper.SetDictionaries(kept);
    }
    PlainText().Apply(preferences);
    // Throws the HRESULT itself, not an exception class, so a handler for std::exception would not
    // catch it.
    if (!typed)
        throw E_NOINTERFACE;
    const com::ComPtr<quick::ErrorLoggingAlerter> alerter = quick::ErrorLoggingAlerter::Create(Frame(), false);
    com::ComPtr<IDispatch> alerterDispatch;
    client::ThrowIfFailed(alerter->QueryInterface(IID_IDispatch, alerterDispatch.ReleaseAndGetVoidAddress()));
    client::ThrowIfFailed(typed->Validate(alerterDispatch.Get()));
    // Reached only when the engine accepted the preferences; a failed Validate has already thrown
    // and leaves the flag as it was.
    engineFailureNoted = false;
    RefreshStatus();
}

void MainWindow::ApplyPairAndPreferences(const std::string& name, const client::TranslationEngineSpecificationRef& spec)
{
    // An empty specification skips everything that needs an engine description, including reading
    // and storing the pair's preferences.
    if (!spec.IsEmpty()) {
        NoteSourceChanged();
        engineFailureNoted = false;
        SyncStyleChooser();
        RefreshStatus();
        const com::ComPtr<IDispatch> preferences = GetOptionPreferences(name, spec);
        StoreOptionPreferences(name, spec, preferences.Get());
    }
    HandEngineToDictionaryBrowser();
}

} // namespace roundtrip
