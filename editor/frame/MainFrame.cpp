/*
 * Builds the editor's main window, puts back its stored placement and bar layout, and keeps the
 * status bar in step with the active document. The constructor registers command and pane handlers
 * before any bar exists; Create then reads the components, loads the resources, places the window
 * and makes the bars, in that order. After that, control arrives through pane updates and the
 * workspace's activation signal. Pane handlers look up the active document on every call, so no
 * document pointer is kept here. The bar pointers stay null until Create has made the bars, which
 * is why the methods that use them test for null first.
 */
#include "editor/frame/MainFrame.h"

#include "editor/frame/ChildFrame.h"
#include "editor/frame/CustomizableToolbar.h"
#include "editor/frame/FrameCommands.h"
#include "editor/frame/FrameResources.h"
#include "editor/frame/FrameTexts.h"
#include "editor/frame/StatusBar.h"

#include "editor/document/CompanionHooks.h"
#include "editor/document/DictionaryBrowserConnection.h"
#include "editor/document/TradosHelper.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/framework/AppBase.h"
#include "client/framework/WorkArea.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Resources.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>

namespace editor {

namespace {

constexpr const char* kLookupDictionaryKind = "LookupDictionary";
constexpr const char* kDictionaryBrowserProgID = "LexiconBrowser.Application";
constexpr const char* kElectronicDictionaryViewerProgID = "MizuXQDictionaryViewerExe.Application";

// The placement of the main window in the editor's preferences, and its first size.
constexpr const char* kMainWindowTop = "MainWindowTop";
constexpr const char* kMainWindowLeft = "MainWindowLeft";
constexpr const char* kMainWindowWidth = "MainWindowWidth";
constexpr const char* kMainWindowHeight = "MainWindowHeight";
constexpr const char* kDockStateValue = "DocBarState";
constexpr std::int32_t kDefaultWidth = 802;
constexpr std::int32_t kDefaultHeight = 400;
// The smallest size the user can drag the frame to.
constexpr int kMinimumTrackWidth = 360;
constexpr int kMinimumTrackHeight = 135;
// The narrowest a status pane becomes when it fits its text.
constexpr int kMinimumPaneWidth = 16;

bool HasProgID(const std::vector<client::CModuleInfo>& modules, const char* progId)
{
    return std::any_of(modules.begin(), modules.end(),
                       [progId](const client::CModuleInfo& module) { return module.progId == progId; });
}

} // namespace

// The handlers are registered here, before Create makes the bars, so they capture the frame and
// read its bar pointers when they run.
MainFrame::MainFrame()
{
    UseFrameResources();
    const QString title = MainFrameTitle();
    setWindowTitle(title);
    SetTitle(title);
    connect(&Workspace(), &QMdiArea::subWindowActivated, this, &MainFrame::OnChildActivated);
    AddPaneHandlers();
    AddWindowCommands();
    AddToolbarCommands();
}

// The companions go with the frame, whatever their windows show.
MainFrame::~MainFrame()
{
    // Disconnected first, because the workspace belongs to the base class and outlives this
    // destructor's body: an activation signal sent during teardown would otherwise reach a frame
    // that is already partly destroyed.
    disconnect(&Workspace(), nullptr, this, nullptr);
    const CompanionHooks& hooks = GetCompanionHooks();
    hooks.altSentChooser.Release();
    hooks.fuzzyEditor.Release();
    hooks.retraceWindow.Release();
    DictionaryBrowserConnection::Release();
    if (hooks.destroyUndefinedWordsDialogs)
        hooks.destroyUndefinedWordsDialogs();
}

bool MainFrame::Create()
{
    ReadComponents();
    // Must be known before CreateToolbars, which makes the TRADOS bar, and counts its failure,
    // only when this flag is set.
    hasTradosToolbar_ = TradosHelper().IsAvailable();
    if (!LoadFrame(kFrameResourceId))
        return false;
    if (auto* application = client::AppBase::Instance())
        setProperty(kMainWindowTagProperty, application->GetMainWindowTag());
    PlaceFromPreferences();
    // The larger value wins on each axis: a minimum size of 400 × 100 becomes 400 × 135.
    const QSize minimum = minimumSize().expandedTo(QSize(kMinimumTrackWidth, kMinimumTrackHeight));
    SetTrackingSizes(minimum, maximumSize());
    CreateStatusBar();
    if (!CreateToolbars())
        return false;
    // The layout is restored after the bars are made, since restoreState can only arrange bars
    // that already exist. Each bar's own state follows.
    RestoreBarState();
    for (const auto& [bar, value] : Toolbars())
        bar->RestoreState(value);
    return true;
}

bool MainFrame::LoadFrame(unsigned resourceId)
{
    // Two ids are at work: the menu comes from kMainMenuId, while the title, icon, keys and help
    // id come from resourceId. A missing title string keeps the title set earlier, and a failed
    // menu does not stop the remaining steps; the failure shows in the result.
    helpId_ = resourceId;
    const bool menuLoaded = ui::MdiFrame::LoadFrame(kMainMenuId);
    if (const std::optional<QString> text = ui::LoadString(resourceId))
        SetTitle(text->section(QLatin1Char('\n'), 0, 0));
    OnUpdateFrameTitle();
    setWindowIcon(FrameIcon(resourceId));
    const bool keysLoaded = LoadAccelTable(resourceId);
    return menuLoaded && keysLoaded;
}

// The look-up components stay with the frame; the reader's own list is not kept.
void MainFrame::ReadComponents()
{
    // When the registry cannot be loaded, the module list stays empty and both flags stay false,
    // so the companions count as not installed; Create carries on.
    if (!Load())
        return;
    GetModulesOfKind(kLookupDictionaryKind, lookupModules_);
    Clear();
    hasDictionaryBrowser_ = HasProgID(lookupModules_, kDictionaryBrowserProgID);
    hasElectronicDictionaryViewer_ = HasProgID(lookupModules_, kElectronicDictionaryViewerProgID);
}

void MainFrame::PlaceFromPreferences()
{
    // These starting values stand where the preferences hold no number. INT_MIN lies far outside
    // any screen, so the fitting below moves such a window to the work area's corner.
    std::int32_t top = INT_MIN;
    std::int32_t left = INT_MIN;
    std::int32_t width = kDefaultWidth;
    std::int32_t height = kDefaultHeight;
    TranslatorAssistantPrefFile prefs;
    prefs.ReadInt(kMainWindowTop, top);
    prefs.ReadInt(kMainWindowLeft, left);
    prefs.ReadInt(kMainWindowWidth, width);
    prefs.ReadInt(kMainWindowHeight, height);
    LONG fittedLeft = left;
    LONG fittedTop = top;
    // A negative stored size counts as zero before fitting: a width of -5 becomes 0.
    LONG fittedWidth = std::max(width, 0);
    LONG fittedHeight = std::max(height, 0);
    client::FitWindowToWorkArea(fittedLeft, fittedTop, fittedWidth, fittedHeight);
    SetPlacement(QRect(fittedLeft, fittedTop, fittedWidth, fittedHeight));
}

void MainFrame::SavePlacement() const
{
    const QRect placed = frameGeometry();
    TranslatorAssistantPrefFile prefs;
    prefs.WriteInt(kMainWindowTop, placed.top());
    prefs.WriteInt(kMainWindowLeft, placed.left());
    prefs.WriteInt(kMainWindowWidth, placed.width());
    prefs.WriteInt(kMainWindowHeight, placed.height());
}

void MainFrame::SaveBarState() const
{
    // Two layers are stored: each bar's own state under its own value, then the frame's
    // arrangement of all bars as one block of bytes. A failed write of that block is ignored.
    for (const auto& [bar, value] : Toolbars())
        bar->SaveState(value);
    const QByteArray state = saveState();
    TranslatorAssistantPrefFile prefs;
    (void)prefs.WriteBinary(kDockStateValue, std::span(reinterpret_cast<const BYTE*>(state.constData()),
                                                        static_cast<std::size_t>(state.size())));
}

// A damaged or missing state leaves the bars as they were made.
void MainFrame::RestoreBarState()
{
    std::vector<BYTE> bytes;
    if (TranslatorAssistantPrefFile().ReadBinary(kDockStateValue, bytes))
        restoreState(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

void MainFrame::CreateStatusBar()
{
    // setStatusBar hands ownership to the main window, so the raw pointer is never deleted here.
    statusBar_ = new StatusBar;
    setStatusBar(statusBar_);
    SetBarId(*statusBar_, ui::ID_VIEW_STATUS_BAR);
    statusBar_->Create(this);
}

void MainFrame::AddPaneHandlers()
{
    // Not forced, as this runs with every update of the pane; the forced attach is kept for
    // explicit calls.
    OnUpdateCommand(ID_PANE_ENGINE_CHOOSER, [this](ui::CmdUI&) { AttachChoosers(false); });
    OnUpdateCommand(ID_PANE_STYLE_CHOOSER, [](ui::CmdUI&) {});
    OnUpdateCommand(ID_PANE_BACKGROUND_STATE, [this](ui::CmdUI& item) {
        // Without a document the text is empty, which clears what the last document left in the
        // pane.
        TranslatorAssistantDoc* document = GetActiveTranslatorAssistantDoc();
        SetStatusPaneText(item, document != nullptr ? QString::fromStdString(document->GetBackgroundStatusText()) : QString(),
                          1);
    });
    OnUpdateCommand(ID_PANE_SELECTION_SIDE, [this](ui::CmdUI& item) {
        const TranslatorAssistantDoc* document = GetActiveTranslatorAssistantDoc();
        const std::int32_t side = document != nullptr ? document->GetCurrentSelection().side : eSelectionNone;
        SetStatusPaneText(item, SelectionSideText(side), 2);
    });
    OnUpdateCommand(ID_PANE_SELECTION_LINE, [this](ui::CmdUI& item) {
        const TranslatorAssistantDoc* document = GetActiveTranslatorAssistantDoc();
        QString text;
        if (document != nullptr) {
            const SentenceSelection selection = document->GetCurrentSelection();
            // The first number is index plus count: a selection at index 4 with 3 sentences passes
            // 7. Any other side leaves the pane empty.
            if (selection.side == eSelectionSource || selection.side == eSelectionTranslation)
                text = SelectionLineText(selection.sentenceIndex + selection.sentenceCount,
                                         document->database.GetSentenceCount());
        }
        SetStatusPaneText(item, text, 3);
    });
}

void MainFrame::SetStatusPaneText(ui::CmdUI& item, const QString& text, int index)
{
    // The index must be 0 to 3; at() throws beyond that. The remembered texts start empty, so a
    // first empty text counts as already shown and is not written. Setting the same new text twice
    // raises paneWrites_ by one.
    QString& shown = paneTexts_.at(static_cast<std::size_t>(index));
    if (shown == text && shown.size() == text.size())
        return;
    shown = text;
    ++paneWrites_;
    item.SetText(text);
    item.Enable(true);
    if (statusBar_ != nullptr)
        statusBar_->SetPaneTextFitted(index, text, kMinimumPaneWidth);
}

void MainFrame::RepaintOptionChooser()
{
    if (statusBar_ != nullptr && statusBar_->StyleButton() != nullptr)
        statusBar_->StyleButton()->update();
}

void MainFrame::AttachStatusBarToActiveDocument()
{
    AttachChoosers(true);
}

void MainFrame::DetachStatusBarFromDocument()
{
    if (statusBar_ != nullptr)
        statusBar_->AttachOwner(nullptr, true);
}

// A document whose engines cannot be listed (no locator) leaves the choosers empty; they
// read the engines and styles again when their menus open.
void MainFrame::AttachChoosers(bool force)
{
    if (statusBar_ == nullptr)
        return;
    try {
        // Caught here so that a failing document cannot throw out of a pane update or of the
        // caller's attach.
        statusBar_->AttachOwner(GetActiveTranslatorAssistantDoc(), force);
    } catch (...) {
        statusBar_->AttachOwner(nullptr, false);
    }
}

void MainFrame::BringToForeground()
{
    ShowWindow(ui::SW_SHOWNORMAL);
    ui::MdiFrame::BringToForeground();
}

// The window left and the window activated each tell their documents.
void MainFrame::OnChildActivated()
{
    // Null when no window is active or the active one is not a ChildFrame; the window left is
    // still told.
    auto* child = qobject_cast<ChildFrame*>(MDIGetActive());
    // Repeated signals for the same window end here, so a document is not told twice.
    if (child == activeChild_)
        return;
    // activeChild_ is a QPointer, which turns null when its window is destroyed, so a closed
    // window is not called. The old window is told before the new one.
    if (activeChild_)
        activeChild_->OnActivate(false);
    activeChild_ = child;
    if (child != nullptr)
        child->OnActivate(true);
}

// False also when there is no application or document manager yet. OnQueryEndSession relies on
// this answer to refuse the end of the session.
bool AnyDocumentOpen()
{
    ui::Application* application = ui::Application::Instance();
    const ui::DocManager* manager = application != nullptr ? application->GetDocManager() : nullptr;
    if (manager == nullptr)
        return false;
    return std::any_of(manager->Templates().begin(), manager->Templates().end(),
                       [](const std::unique_ptr<ui::DocTemplate>& docTemplate) { return !docTemplate->Documents().empty(); });
}

} // namespace editor
