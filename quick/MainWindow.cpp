/*
 * Keeps the source text, has an engine translate it in the background and writes the output to the
 * result pane as it arrives. An edit marks a translation as pending; the idle step starts it once
 * the tick count has passed since that edit, and a timer wakes the idle loop for this. The window
 * object can outlive its frame: the source, rectangle and title are carried over in members when
 * the frame is destroyed and made anew. A call to the engine can let other calls in, so members
 * are emptied or set before such a call and checked after it. Stand-alone, the settings come from
 * the preference file; otherwise they live in members.
 */
#include "quick/MainWindow.h"

#include "quick/DictionaryBrowserConnection.h"
#include "quick/ErrorLoggingAlerter.h"
#include "quick/ProgramIdentity.h"

#include "common/services/EngineClientErrors.h"
#include "common/services/LineEnds.h"
#include "common/services/ThrowIfFailed.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "client/engine/widgets/EngineChooserStatusBar.h"
#include "client/framework/ApplicationInfo.h"
#include "client/framework/ExceptionReport.h"
#include "client/framework/ModuleInfoHelper.h"
#include "client/framework/WorkArea.h"
#include "common/prefs/UILanguage.h"
#include "platform/com/Apartment.h"
#include "platform/com/Bstr.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/ProgramMessage.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SplitterWindow.h"
#include "platform/ui/TickClock.h"
#include "platform/ui/TrayIcon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <climits>

namespace quick {
namespace {

// These limits are set on a stand-alone frame; a window that is not stand-alone gets no minimum
// from here.
constexpr int kMinimumWidth = 300;
constexpr int kMinimumHeight = 120;

// Control characters go, but for CR, LF and TAB; CR LF and a lone CR become LF.
std::u16string CleanSourceText(std::u16string_view text)
{
    // CR is kept at this stage because the conversion at the end has to see CR LF as one line end.
    // "a", 0x01, CR LF, "b", CR, "c" loses the 0x01 here and comes out as "a", LF, "b", LF, "c".
    std::u16string kept;
    kept.reserve(text.size());
    for (char16_t c : text) {
        if (c < 0x20 && c != u'\r' && c != u'\n' && c != u'\t')
            continue;
        if (c == 0x7F)
            continue;
        kept.push_back(c);
    }
    client::TextOffsetAdjuster none;
    return client::ConvertLineEndsToLF(kept, none);
}

// The engine gets CR LF while the panes hold LF, so positions in the two forms differ: "a", LF,
// "b" is 3 units in the pane and 4 for the engine.
std::u16string ToCRLF(std::u16string_view text)
{
    client::TextOffsetAdjuster none;
    return client::ConvertLineEndsToCRLF(text, none);
}

std::u16string FromQString(const QString& text)
{
    return text.toStdU16String();
}

QString ToQString(std::u16string_view text)
{
    // The length is passed because a view need not end in a null character.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Asks a background translation to stop and lets it go; a translation that cannot be
// stopped is let go all the same.
void TerminateBackground(const com::ComPtr<IDispatch>& background)
{
    if (!background)
        return;
    // Nothing may escape from here: the destructor of MainWindow reaches this through
    // StopTranslation outside any try block, and an exception leaving a destructor ends the
    // program. A failure code from Terminate is not looked at either.
    try {
        com::ComPtr<IBackgroundTranslation2> running;
        if (SUCCEEDED(background->QueryInterface(IID_IBackgroundTranslation2, running.ReleaseAndGetVoidAddress())))
            running->Terminate();
    } catch (...) {
        // Nothing more can be done for it.
    }
}

// LoadLookupDictionaries takes the component with this ProgID out of the list of look-up
// dictionaries.
constexpr const char* kBrowserProgID = "LexiconBrowser.Application";

// The window's word hover tip: allowed while the window is shown and active, after a rest of
// 750 ms; this program has nothing to show in it.
class WordHoverOwner final : public client::HoverWndOwner {
public:
    using HoverWndOwner::HoverWndOwner;
    bool IsHoverAllowed() override
    {
        const QWidget* window = OwnerWindow();
        return enabled && window != nullptr && window->isVisible() && window->isActiveWindow();
    }
    bool GetHoverInfo(QPoint&, QRect&, std::vector<std::u16string>&) override { return false; }
    std::uint32_t GetHoverDelay() override { return 750; }
};

} // namespace

std::u16string ProductDisplayName()
{
    return CurrentProgramIdentity().productTitle();
}

std::u16string SentencesTooLongText(std::uint32_t count)
{
    const QString number = QString::number(count);
    QString text;
    // English and Spanish have a singular for a count of 1, Japanese has one form for any count.
    // An index other than English or Japanese gets the Spanish text. In English, 3 gives "3
    // sentences were too long to translate."
    switch (client::UILanguageIndex) {
    case client::eUILanguageEnglish:
        text = count == 1 ? QStringLiteral("%1 sentence was too long to translate.")
                          : QStringLiteral("%1 sentences were too long to translate.");
        break;
    case client::eUILanguageJapanese:
        text = QStringLiteral("%1 文が長すぎて翻訳できませんでした。");
        break;
    default:
        text = count == 1 ? QStringLiteral("%1 oración era demasiado larga para traducirla.")
                          : QStringLiteral("%1 oraciones eran demasiado largas para traducirlas.");
        break;
    }
    return FromQString(text.arg(number));
}

// The frame of the window object: hides instead of closing, tells the object when it is
// shown or hidden, takes dropped text as the source, keeps the pane pair at half the size
// when asked to, and routes commands to the pane with the focus first.
class GlanceFrame : public ui::FrameWindow {
public:
    GlanceFrame(MainWindow& window, QWidget* parent) : FrameWindow(parent), window_(window)
    {
        setAcceptDrops(true);
        // The pending mark is cleared after the start, or the idle step would translate the same
        // text a second time when the delay of the last edit runs out.
        OnCommand(ID_TRANSLATE, [this] {
            window_.StartTranslation();
            window_.ClearTranslationPending();
        });
        OnCommand(ID_APP_EXIT, [this] { window_.OnClose(); });
        OnCommand(ID_RESIDENT, [this] { window_.ToggleResident(); });
        window_.AddMenuCommands(*this);
        OnCommand(ID_SHOW_TASK_BAR_MENU, [this] { window_.ShowTaskBarMenu(); });
        OnUpdateCommand(ID_RESIDENT, [](ui::CmdUI& item) {
            item.Enable(true);
            item.SetCheck(MainWindow::IsResident() ? 1 : 0);
        });
        // The pair choices of another menu (the notification-area icon's) come as commands.
        for (unsigned id = client::kFirstChooserEntry; id <= client::kLastChooserEntry; ++id)
            OnCommand(id, [this, id] { ChoosePair(static_cast<int>(id - client::kFirstChooserEntry)); });
        // The status text is pulled from StatusText() when this command is updated, which is why
        // SetStatus just kicks the idle loop and does not write to the bar.
        OnUpdateCommand(ID_STATUS_PANE, [this](ui::CmdUI& item) {
            item.Enable(true);
            item.SetText(ToQString(window_.StatusText()));
        });
    }

    // The pane pointers are null until CreatePanes has run, and DestroyFrame sets them to null
    // again before the widgets go, so commands that arrive in between go straight to the frame. In
    // result-only mode ResultPane() gives the single pane.
    bool OnCmdMsg(const ui::CommandRequest& request) override
    {
        for (MainWindowEditView* pane : {window_.SourcePane(), window_.ResultPane()}) {
            if (pane != nullptr && pane->hasFocus() && pane->OnCmdMsg(request))
                return true;
        }
        return FrameWindow::OnCmdMsg(request);
    }

    void OnInitMenuPopup(QMenu& popup, int index, bool systemMenu) override
    {
        window_.OnInitMenuPopup(popup, index, systemMenu);
    }
    bool event(QEvent* event) override
    {
        // Program messages arrive as Qt events. The two kinds handled here end here; any other
        // event, and a program message with another id, goes on to the base class.
        if (const ui::ProgramMessage* message = ui::AsProgramMessage(*event)) {
            if (message->id == kTaskBarIconMessage) {
                window_.OnTaskBarIconMessage(message->lParam);
                return true;
            }
            if (message->id == ui::kCommand) {
                ui::RunCommand(Route(), static_cast<unsigned>(message->wParam), ui::CommandSource::Posted);
                return true;
            }
        }
        return FrameWindow::event(event);
    }
    QString GetMessageString(unsigned id) const override
    {
        // A prompt can hold several parts divided by line feeds, and the first is the one shown:
        // "Prompt\nTip" gives "Prompt".
        return ToQString(MainWindow::GetCommandPrompt(id)).section(u'\n', 0, 0);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Qt would hide the widget by itself if the event were accepted. Ignoring it leaves the
        // decision to OnClose, and the frame stays owned by the window object.
        event->ignore();
        window_.OnClose();
    }
    void showEvent(QShowEvent* event) override
    {
        FrameWindow::showEvent(event);
        // Qt marks a show or hide event as spontaneous when it comes from the window system, as on
        // minimizing and restoring. Those do not count as the window being shown or hidden by the
        // program.
        if (!event->spontaneous())
            Visibility(true);
    }
    void hideEvent(QHideEvent* event) override
    {
        FrameWindow::hideEvent(event);
        if (!event->spontaneous())
            Visibility(false);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        FrameWindow::resizeEvent(event);
        // In result-only mode the pair is hidden, so there is nothing to divide.
        if (window_.GetAutoResizeCommand() && !window_.ShowsResultOnly())
            window_.ApplyLayout();
    }
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override
    {
        if (!event->mimeData()->hasText())
            return;
        event->acceptProposedAction();
        // The text goes through the same cleaning as other text that is set, and is translated
        // without the delay that typing has. Dropping the text that is already there changes
        // nothing and starts nothing.
        window_.SetSourceText(FromQString(event->mimeData()->text()));
    }

private:
    // A chooser made just for this call carries out the choice on the window. The index counts
    // from 0: the command kFirstChooserEntry + 2 arrives here as 2.
    void ChoosePair(int index)
    {
        client::EngineChooserButton chooser;
        chooser.SetOwner(&window_, false);
        chooser.ChooseIndex(index);
    }

    void Visibility(bool shown)
    {
        // Repeated events of the same kind are dropped, so the listener hears a change once. As
        // shown_ starts as false, a hide before the first show reports nothing. The new state is
        // stored before the calls below, so an event raised by them is compared with it.
        if (shown == shown_)
            return;
        shown_ = shown;
        window_.HideHoverWindow();
        if (window_.IsStandAlone() && window_.onVisibilityChanged)
            window_.onVisibilityChanged(shown);
        if (shown) {
            try {
                window_.GetEngineChecked();
            } catch (...) {
                // Reported when a translation needs the engine.
            }
        }
    }

    MainWindow& window_;
    bool shown_ = false;
};

MainWindow::MainWindow(bool standAlone, client::IdleOwner* idle)
    : standAlone_(standAlone), idle_(idle), showCorrespondence_(true)
{
    // Set ahead of the GetEngineChecked call below, so that the first request for an engine is
    // made with it in place.
    noAutomaticEngine = !standAlone;
    SetPaneUndoCommandNames(client::UILanguageIndex);
    // The engine is started with the window. A failure is noted (the status pane shows it) and
    // the window is made all the same.
    try {
        GetEngineChecked();
    } catch (...) {
    }
    showContextMenu = standAlone;
    wakeUp_.setSingleShot(true);
    // The timer does no work itself. It gets the idle loop going, and DoIdle decides what is due
    // and catches what fails. The lambda captures nothing of the window.
    QObject::connect(&wakeUp_, &QTimer::timeout, [] {
        if (ui::Application* application = ui::Application::Instance())
            application->KickIdle();
    });
}

MainWindow::~MainWindow()
{
    // The watchers are turned off before the teardown starts. The translation is stopped while its
    // engine objects and the frame still exist, then the engine objects are released and the frame
    // goes last. DestroyFrame calls StopTranslation again, which finds the members empty unless a
    // call served meanwhile started something.
    engineOptionsWatcher_.SetWatching(false);
    fontWatcher_.SetWatching(false);
    StopTranslation();
    try {
        DictionaryBrowserConnection::Get().Close(true);
    } catch (...) {
        // A browser that cannot be hidden is let go all the same.
    }
    ReleaseSuiteObjects();
    DestroyFrame();
}

ui::FrameWindow* MainWindow::Frame() const
{
    return frame_.get();
}

// Can be called again while a frame exists, for instance for another parent: the old frame is
// taken down first, and DestroyFrame leaves the source text in the cache for the new one. `parent`
// is a native window handle, 0 for none.
void MainWindow::CreateFrame(std::uintptr_t parent)
{
    DestroyFrame();
    UseProgramResources();
    parent_ = parent;
    // INT_MIN stands for "no position". If either coordinate has that value, both the fitting to
    // the work area and the move below are skipped, and the window system chooses the place; the
    // size is applied in any case.
    QRect rectangle(INT_MIN, INT_MIN, kMainWindowWidth.defaultValue, kMainWindowHeight.defaultValue);
    if (standAlone_) {
        const std::unique_ptr<ProgramPrefFile> prefs = ProgramPreferences();
        LONG left = prefs->Get(kMainWindowLeft);
        LONG top = prefs->Get(kMainWindowTop);
        LONG width = prefs->Get(kMainWindowWidth);
        LONG height = prefs->Get(kMainWindowHeight);
        if (left != INT_MIN && top != INT_MIN)
            client::FitWindowToWorkArea(left, top, width, height);
        rectangle = QRect(left, top, width, height);
        windowTitle_ = ProductDisplayName();
    } else if (keptRectangle_.isValid()) {
        // A rectangle that was never set is not valid, and the default size from above then stays.
        rectangle = keptRectangle_;
    }
    frame_ = std::make_unique<GlanceFrame>(*this, nullptr);
    hover_ = std::make_unique<WordHoverOwner>(frame_.get());
    frame_->setWindowTitle(ToQString(windowTitle_));
    frame_->SetToolWindow(!showSysMenu);
    if (standAlone_ || GetShowMenuBar())
        frame_->setWindowIcon(ProgramIcon(kBigIconId));
    frame_->LoadAccelTable(128);
    if (parent != 0) {
        // winId() makes Qt create the native window now; before that windowHandle() is null and no
        // transient parent could be set.
        frame_->winId();
        if (QWindow* parentWindow = QWindow::fromWinId(static_cast<WId>(parent)))
            frame_->windowHandle()->setTransientParent(parentWindow);
    }
    frame_->resize(rectangle.width(), rectangle.height());
    if (rectangle.x() != INT_MIN && rectangle.y() != INT_MIN)
        frame_->move(rectangle.topLeft());
    if (standAlone_) {
        frame_->setMinimumSize(kMinimumWidth, kMinimumHeight);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            frame_->setMaximumSize(screen->availableGeometry().size());
    }
    // The order matters: LoadPreferences needs the status bar to show or hide it and the panes to
    // point to, so both are made first.
    CreateStatusBar();
    LoadLookupDictionaries();
    CreatePanes();
    if (idle_ != nullptr)
        idle_->AddIdler(this);
    engineOptionsWatcher_.SetWindow(frame_.get());
    fontWatcher_.SetWindow(frame_.get());
    engineOptionsWatcher_.SetWatching(standAlone_);
    fontWatcher_.SetWatching(true);
    LoadPreferences();
    AddTaskBarIcon();
    if (!cachedSource_.empty()) {
        // The cache is emptied before the text is set, because SetSourceText returns at once when
        // the new text equals the cached one, and the new pane would stay empty. With the cache
        // empty it compares with the pane, which has no text yet.
        const std::u16string text = std::exchange(cachedSource_, {});
        SetSourceText(text);
    }
}

// The installed look-up dictionaries in their order, the dictionary browser left out (it is
// reached directly); a component registry that cannot be read leaves the list as it was.
void MainWindow::LoadLookupDictionaries()
{
    client::CModuleInfoHelper components;
    if (!components.Load())
        return;
    // Cleared only after the registry was read, so a failed load keeps the earlier list.
    lookupDictionaries_.clear();
    components.GetModulesOfKind("LookupDictionary", lookupDictionaries_);
    const auto browser = std::find_if(lookupDictionaries_.begin(), lookupDictionaries_.end(),
                                      [](const client::CModuleInfo& module) { return module.progId == kBrowserProgID; });
    if (browser != lookupDictionaries_.end())
        lookupDictionaries_.erase(browser);
}

void MainWindow::DestroyFrame()
{
    if (!frame_)
        return;
    // Called for its effect: it brings the pane's text into the cache while the pane still exists.
    // The copy is needed because NoteSourceChanged, if it is reached during the steps below,
    // empties the cache; the copy is put back at the end.
    GetSourceText();
    const std::u16string kept = cachedSource_;
    // The idler is removed before the rest, so that no idle step runs on a frame that is half
    // taken down.
    if (idle_ != nullptr)
        idle_->RemoveIdler(this);
    UnregisterHotKey();
    RemoveTaskBarIcon();
    WatchClipboard(false);
    StopTranslation();
    keptRectangle_ = frame_->geometry();
    windowTitle_ = FromQString(frame_->windowTitle());
    engineOptionsWatcher_.SetWindow(nullptr);
    fontWatcher_.SetWindow(nullptr);
    // Hidden first, so that whoever counts the visible window hears that it went.
    frame_->hide();
    // frame_ is emptied before the widgets are deleted, so code reached from their destruction
    // finds no frame. The panes and splitters belong to the frame and go with it, and their
    // pointers are set to null before that.
    std::unique_ptr<GlanceFrame> frame = std::move(frame_);
    sourcePane_ = resultPane_ = singleResult_ = nullptr;
    sideBySidePanes_ = stackedPanes_ = nullptr;
    frame.reset();
    cachedSource_ = kept;
    engineSource_ = ToCRLF(kept);
}

// The cast relies on CreateStatusBar having put its own bar on the frame, which CreateFrame has
// done before it makes the panes and loads the preferences. The result is null while there is no
// frame.
client::EngineChooserStatusBar* MainWindow::StatusBar() const
{
    return frame_ ? static_cast<client::EngineChooserStatusBar*>(frame_->statusBar()) : nullptr;
}

void MainWindow::CreateStatusBar()
{
    static constexpr unsigned kIndicators[] = {ui::ID_SEPARATOR, ID_STATUS_PANE, ID_PAIR_CHOOSER_PANE,
                                               ID_STYLE_CHOOSER_PANE};
    auto* bar = new client::EngineChooserStatusBar(-1);
    bar->SetCommandPromptSource([](unsigned id) { return ToQString(GetCommandPrompt(id)); });
    frame_->setStatusBar(bar);
    bar->Create(frame_.get(), nullptr, kIndicators, static_cast<int>(std::size(kIndicators)));
    if (!standAlone_)
        return;
    // Just the stand-alone window connects the bar's choosers to itself. Code that uses the
    // buttons therefore tests both the bar and the button for null.
    try {
        bar->AttachOwner(this, false);
    } catch (...) {
        // The choosers read the styles again when their menus open; the window works without.
    }
}

// Both arrangements are built at once, each with its own source and result view, four views in
// all. Switching hides one pair and points sourcePane_ and resultPane_ at the other. The pairs
// share no text, so LoadPreferences has to carry the source over.
void MainWindow::CreatePanes()
{
    auto* client = new QWidget(frame_.get());
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* stacked = new ui::SplitterWindow(2, 1, *frame_);
    auto* sideBySide = new ui::SplitterWindow(1, 2, *frame_);
    stacked->CreateView(0, 0, new MainWindowEditView(*this, true), 150, 16);
    stacked->CreateView(1, 0, new MainWindowEditView(*this, false), 150, 16);
    sideBySide->CreateView(0, 0, new MainWindowEditView(*this, true), 200, 16);
    sideBySide->CreateView(0, 1, new MainWindowEditView(*this, false), 200, 16);
    // Each pane takes half of the client area.
    stacked->setSizes({1, 1});
    sideBySide->setSizes({1, 1});
    layout->addWidget(stacked);
    layout->addWidget(sideBySide);
    frame_->setCentralWidget(client);
    stackedPanes_ = stacked;
    sideBySidePanes_ = sideBySide;
    sideBySide_ = GetUseSplitterHandV();
    QSplitter* active = sideBySide_ ? sideBySidePanes_ : stackedPanes_;
    // Index 0 is the source and index 1 the result in both pairs, following the order in which the
    // views were created above. LoadPreferences relies on the same order.
    sourcePane_ = static_cast<MainWindowEditView*>(active->widget(0));
    resultPane_ = static_cast<MainWindowEditView*>(active->widget(1));
    for (QSplitter* pair : {stackedPanes_, sideBySidePanes_})
        static_cast<MainWindowEditView*>(pair->widget(1))->SetReadOnlyStyle(true);
    (sideBySide_ ? stackedPanes_ : sideBySidePanes_)->hide();
    ApplyPaneFonts(false);
}

// Output and clearing go through here, because in result-only mode the single pane takes the place
// of the pair's result pane, which stays hidden with older text until ApplyResultOnly copies the
// text back.
MainWindowEditView* MainWindow::ResultPane() const
{
    return singleResult_ != nullptr ? singleResult_ : resultPane_;
}

// Brings a live frame in line with the preferences and can be repeated. Without a frame it does
// nothing; CreateFrame calls it once the panes exist.
void MainWindow::LoadPreferences()
{
    if (!frame_)
        return;
    // An engine changed by another program is started anew and translates the text again.
    if (standAlone_ && ReleaseSuiteIfEngineChanged())
        translationPending_ = true;
    if (standAlone_)
        tickCount_ = ProgramPreferences()->Get(kTickCount);
    const bool wasSideBySide = sideBySide_;
    // Read before the pane pointers move: with an empty cache GetSourceText reads from
    // sourcePane_, and after the switch that would be the other pair's pane.
    const std::u16string kept = GetSourceText();
    sideBySide_ = GetUseSplitterHandV();
    QSplitter* active = sideBySide_ ? sideBySidePanes_ : stackedPanes_;
    (sideBySide_ ? stackedPanes_ : sideBySidePanes_)->hide();
    sourcePane_ = static_cast<MainWindowEditView*>(active->widget(0));
    resultPane_ = static_cast<MainWindowEditView*>(active->widget(1));
    const bool resultOnly = GetTranslationPaneOnly();
    if (!resultOnly) {
        active->show();
        ApplyPaneFonts(true);
        resultPane_->SetReadOnlyStyle(true);
        sourcePane_->setFocus();
        if (wasSideBySide != sideBySide_) {
            StopTranslation();
            RefreshStatus();
            // Emptying first forces the text into the new pane. With "abc" in the cache, a direct
            // SetSourceText("abc") would find it unchanged and leave the new pane blank; after the
            // empty text, "abc" differs, is written and is marked for translation.
            SetSourceText(u"");
            SetSourceText(kept);
        }
    }
    frame_->SetStaysOnTop(GetAppFloats());
    UpdateClipboardObserving();
    UpdateMenuBar();
    RegisterHotKeyFromPreferences();
    if (QStatusBar* bar = frame_->statusBar())
        bar->setVisible(GetShowStatusBar());
    ApplyResultOnly(resultOnly);
}

void MainWindow::ApplyResultOnly(bool resultOnly)
{
    QSplitter* active = sideBySide_ ? sideBySidePanes_ : stackedPanes_;
    if (!resultOnly) {
        if (singleResult_ != nullptr) {
            resultPane_->SetPaneText(singleResult_->GetPaneText());
            // The pointer is set to null before the pane is deleted, so ResultPane() already gives
            // the pair's pane while the destructor runs. The text was copied back one step
            // earlier.
            delete std::exchange(singleResult_, nullptr);
            active->show();
            sourcePane_->setFocus();
        }
        if (GetAutoResizeCommand())
            ApplyLayout();
        return;
    }
    // The single pane is already there; a second one would be added to the layout and the text of
    // the first lost from view.
    if (singleResult_ != nullptr)
        return;
    active->hide();
    singleResult_ = new MainWindowEditView(*this, false);
    frame_->centralWidget()->layout()->addWidget(singleResult_);
    // Read from resultPane_ itself, because ResultPane() already gives the new, still empty pane
    // at this point.
    singleResult_->SetPaneText(resultPane_->GetPaneText());
    singleResult_->SetReadOnlyStyle(true);
    singleResult_->show();
    singleResult_->setFocus();
    // The new pane takes the target language's font.
    targetLanguage_.clear();
    ApplyPaneFonts(false);
}

// Divides the width when the panes are side by side and the height when they are stacked. A whole
// of 400 gives 197 and 203. No pane is asked to be smaller than 16: a whole of 30 gives 16 and 16,
// and the splitter fits that to the space it has.
void MainWindow::ApplyLayout()
{
    QSplitter* active = sideBySide_ ? sideBySidePanes_ : stackedPanes_;
    if (active == nullptr)
        return;
    const int whole = sideBySide_ ? active->width() : active->height();
    const int half = std::max(16, whole / 2 - 3);
    active->setSizes({half, std::max(16, whole - half)});
}

// While the source comes from the clipboard the user cannot type into the source pane; the two
// other conditions lock it as well, whatever the clipboard setting is. Clipboard watching needs a
// frame. Must run after the pane pointers are set, since it acts on the current source pane.
void MainWindow::UpdateClipboardObserving()
{
    const bool fromClipboard = GetSrcFromClipboard();
    if (sourcePane_ != nullptr)
        sourcePane_->SetReadOnlyStyle(sourceReadOnly_ || !allowSourceInput || fromClipboard);
    WatchClipboard(fromClipboard && frame_ != nullptr);
}

void MainWindow::ShowMainWindow()
{
    if (!frame_)
        return;
    // A minimized window has to be restored; SW_SHOW would show it in its current state, which is
    // still minimized.
    if (frame_->isMinimized())
        frame_->ShowWindow(ui::SW_RESTORE);
    else
        frame_->ShowWindow(ui::SW_SHOW);
}

void MainWindow::OnClose()
{
    if (!frame_)
        return;
    // A resident program only hides its window; it stays ready behind the hot key and icon.
    if (standAlone_ && IsResident()) {
        // This path neither stops a running translation nor stores the placement;
        // HideAndSavePlacement does both.
        frame_->hide();
        return;
    }
    // HideAndSavePlacement stores no placement for a minimized window, so the minimized state is
    // taken off first.
    if (!frame_->isActiveWindow() && frame_->isMinimized())
        frame_->setWindowState(frame_->windowState() & ~Qt::WindowMinimized);
    HideAndSavePlacement();
}

void MainWindow::HideAndSavePlacement()
{
    if (!frame_)
        return;
    StopTranslation();
    if (standAlone_ && !frame_->isMinimized()) {
        // The frame's position (with its decoration) and its size, as CreateFrame places it.
        const std::unique_ptr<ProgramPrefFile> prefs = ProgramPreferences();
        prefs->Set(kMainWindowTop, frame_->y());
        prefs->Set(kMainWindowLeft, frame_->x());
        prefs->Set(kMainWindowWidth, frame_->width());
        prefs->Set(kMainWindowHeight, frame_->height());
    }
    frame_->hide();
}

// An empty cache means that the pane has not been read since the last edit: NoteSourceChanged
// empties it, and the next call here reads the pane and refreshes the engine's form with it. An
// empty pane is simply read again at the next call. Without a frame the cache is the source text.
std::u16string MainWindow::GetSourceText()
{
    if (frame_ && sourcePane_ != nullptr && cachedSource_.empty()) {
        cachedSource_ = sourcePane_->GetPaneText();
        engineSource_ = ToCRLF(cachedSource_);
    }
    return cachedSource_;
}

std::u16string MainWindow::GetEngineSourceText()
{
    // Called for its effect: it brings engineSource_ up to date after an edit.
    GetSourceText();
    return engineSource_;
}

void MainWindow::SetSourceText(std::u16string_view text)
{
    const std::u16string cleaned = CleanSourceText(text);
    // The cleaned text is compared, so a text that differs just in its line ends or in dropped
    // control characters counts as unchanged, and the present translation stays.
    if (cleaned == GetSourceText())
        return;
    cachedSource_ = cleaned;
    engineSource_ = ToCRLF(cleaned);
    if (frame_ && sourcePane_ != nullptr) {
        sourcePane_->SetPaneText(cleaned);
        // Stored a second time because NoteSourceChanged, if writing to the pane leads to it,
        // empties the cache.
        cachedSource_ = cleaned;
        engineSource_ = ToCRLF(cleaned);
        if (MainWindowEditView* result = ResultPane())
            result->SetPaneText(u"");
    }
    translationPending_ = true;
    // With 0 as the starting time the delay has long passed, so the next idle step translates at
    // once; typed text waits for the tick count. It is set after the pane was written, so it
    // overrides a time noted by NoteSourceChanged on the way.
    pendingSince_ = 0;
}

// While a translation runs this is the part that has arrived so far; without a result pane it is
// empty.
std::u16string MainWindow::GetTranslatedText() const
{
    const MainWindowEditView* result = ResultPane();
    return result != nullptr ? result->GetPaneText() : std::u16string();
}

// Stops the engine before the text changes, so that output for the old text is not added to the
// result.
void MainWindow::NoteSourceAboutToChange()
{
    StopTranslation();
}

void MainWindow::NoteSourceChanged()
{
    translationPending_ = true;
    // Without a frame the cache is the only copy of the source.
    if (frame_)
        cachedSource_.clear();
    // Each edit starts the delay anew. With a tick count of 1000, edits at 5000 and 5600 lead to
    // one translation, due at 6600.
    pendingSince_ = ui::TickCount64();
    StopTranslation();
    sentencesTooLong_ = 0;
    record_.Clear();
    HideHoverWindow();
    ScheduleWakeUp();
}

void MainWindow::HideHoverWindow()
{
    if (hover_)
        hover_->HideHoverWindow();
}

// Sleeps for what is left of the delay: with an edit at 5000, a tick count of 1000 and the time
// now 5400, the timer gets 600. A due time that has passed gives 0, which fires on the next pass
// of the event loop. The cap is there because the timer takes an int. The tick count is read as
// unsigned, so the due time cannot fall before the edit; RunIdleStep forms the same sum.
void MainWindow::ScheduleWakeUp()
{
    const std::uint64_t now = ui::TickCount64();
    const std::uint64_t due = pendingSince_ + static_cast<std::uint32_t>(tickCount_);
    wakeUp_.start(static_cast<int>(due > now ? std::min<std::uint64_t>(due - now, INT_MAX) : 0));
}

// An engine server that dies or stops sends nothing more: while a translation runs and has
// been silent for a while, the idle step asks it whether it is still there, so the failure
// is reported (a lost server as RPC_E_DISCONNECTED, one that does not answer within the
// GUI thread's bound on its calls as RPC_E_TIMEOUT) instead of the window waiting for ever.
void MainWindow::CheckEngineStillTranslating()
{
    if (!background_ || donePending_)
        return;
    const std::uint64_t now = ui::TickCount64();
    const std::uint64_t due = lastHeardFromEngine_ + kEngineSilenceCheckMs;
    if (now >= due) {
        // Set before the call goes out, so that a slow answer or a failure is followed by a full
        // interval before the engine is asked again.
        lastHeardFromEngine_ = now;
        // A local reference keeps the object alive during the call, since a stop served meanwhile
        // empties background_.
        const com::ComPtr<IDispatch> background = background_;
        com::ComPtr<IBackgroundTranslation2> running;
        HRESULT hr = background->QueryInterface(IID_IBackgroundTranslation2, running.ReleaseAndGetVoidAddress());
        LONG stillRunning = 0;
        if (SUCCEEDED(hr))
            hr = running->get_Running(&stillRunning);
        // The value of stillRunning is not used: a server that answers at all is alive. Other
        // failure codes, such as a missing interface, do not count as a lost engine. DoIdle
        // catches what is thrown here.
        if (hr == RPC_E_DISCONNECTED || hr == RPC_E_TIMEOUT)
            throw hr;
    }
    const std::uint64_t wait = now >= due ? kEngineSilenceCheckMs : due - now;
    // The timer is shared with the delay of a pending translation. It is started here only if it
    // is idle or would fire later than this check needs, so an earlier wake-up is not put off.
    if (!wakeUp_.isActive() || static_cast<std::uint64_t>(wakeUp_.remainingTime()) > wait)
        wakeUp_.start(static_cast<int>(wait));
}

void MainWindow::StartTranslation()
{
    // After a failure nothing is started until the mark is taken back, for instance when another
    // engine is chosen. Otherwise a broken engine would be tried, and its failure alerted, after
    // every pause in typing.
    if (engineFailureNoted)
        return;
    StopTranslation();
    sentencesTooLong_ = 0;
    if (MainWindowEditView* result = ResultPane())
        result->SetPaneText(u"");
    const std::u16string source = GetEngineSourceText();
    // An empty source needs no engine; the result pane has just been cleared, which is the whole
    // answer.
    if (source.empty())
        return;
    const com::ComPtr<IDispatch> engine = GetEngineChecked();
    com::ComPtr<ITranslationEngine3> typed;
    if (FAILED(engine->QueryInterface(IID_ITranslationEngine3, typed.ReleaseAndGetVoidAddress())))
        typed.Reset();
    record_.Start(source);
    const com::ComPtr<ErrorLoggingAlerter> alerter = ErrorLoggingAlerter::Create(frame_.get(), false);
    if (typed) {
        com::ComPtr<IDispatch> alerterDispatch;
        client::ThrowIfFailed(alerter->QueryInterface(IID_IDispatch, alerterDispatch.ReleaseAndGetVoidAddress()));
        client::ThrowIfFailed(typed->put_ErrorInterface(alerterDispatch.Get()));
    }
    plainText_.Apply(GetPreferences().Get());
    const com::ComPtr<MyComboSourceSinkProgressGuy> translation = MyComboSourceSinkProgressGuy::Create(this, source);
    // The notice goes through this translation's callbacks, so that one of a translation
    // stopped or replaced cannot reach the window.
    alerter->onSentencesTooLong = [translation](std::uint32_t count) { translation->NoteSentencesTooLong(count); };
    // Set before the engine is asked to start: calls served during the start may reach
    // StopTranslation, which has to find these callbacks to cut them off, and the comparison below
    // needs them.
    callbacks_ = translation;
    com::ComPtr<IDispatch> callbacks;
    client::ThrowIfFailed(translation->QueryInterface(IID_IDispatch, callbacks.ReleaseAndGetVoidAddress()));
    background_.Reset();
    if (!typed)
        throw E_NOINTERFACE;
    com::ComPtr<IDispatch> background;
    client::ThrowIfFailed(typed->StartTranslation(callbacks.Get(), callbacks.Get(), callbacks.Get(), nullptr,
                                                  background.ReleaseAndGetAddressOf()));
    // A stop served while the engine was asked to start has already let this translation go.
    if (callbacks_ == translation) {
        background_ = background;
        // The silence is counted from the start, so an engine that never sends anything is asked
        // after one interval as well.
        lastHeardFromEngine_ = ui::TickCount64();
    } else {
        // Nobody else holds this translation: StopTranslation ran before `background` was known,
        // so without this call the engine would go on working on text whose callbacks are already
        // cut off.
        TerminateBackground(background);
    }
    RefreshStatus();
}

void MainWindow::StopTranslation()
{
    // The members are emptied before any call goes out: while the engine is asked to stop,
    // the GUI thread serves incoming calls, which may stop or start a translation again.
    // The old translation's callbacks are cut off first, so that none served meanwhile
    // reaches the panes.
    const com::ComPtr<MyComboSourceSinkProgressGuy> callbacks = std::exchange(callbacks_, {});
    if (callbacks)
        callbacks->SetReceiver(nullptr);
    TerminateBackground(std::exchange(background_, {}));
    // Only the translating state can have become wrong, as background_ is now empty; the other
    // states do not depend on it.
    if (status_ == TranslationStatus::eStatusTranslating)
        RefreshStatus();
}

// Output restarts the count of the engine's silence. The record gets the output as it came, while
// the pane gets it with LF line ends, so lengths in the two can differ.
void MainWindow::AppendTranslation(const client::FlatDictSources& words, int consumed, std::u16string_view output)
{
    lastHeardFromEngine_ = ui::TickCount64();
    record_.Append(words, consumed, output);
    client::TextOffsetAdjuster none;
    if (MainWindowEditView* result = ResultPane())
        result->AppendText(client::ConvertLineEndsToLF(output, none));
}

void MainWindow::NoteSentencesTooLong(std::uint32_t count)
{
    // The count replaces the earlier one and is not added to it. Kicking the idle loop brings the
    // new status text to the pane.
    sentencesTooLong_ = count;
    if (frame_)
        if (ui::Application* application = ui::Application::Instance())
            application->KickIdle();
}

// Gives the engine and starts one if there is none. Whether one was there is noted first, so the
// status and the dictionary browser are updated just when the engine is new. A failure is noted
// for StartTranslation and the status text, and still passed on to the caller.
com::ComPtr<IDispatch> MainWindow::GetEngineChecked()
{
    const bool had = HasEngine();
    com::ComPtr<IDispatch> engine;
    try {
        engine = GetEngine();
    } catch (...) {
        engineFailureNoted = true;
        throw;
    }
    if (!had) {
        RefreshStatus();
        HandEngineToDictionaryBrowser();
    }
    return engine;
}

void MainWindow::HandEngineToDictionaryBrowser()
{
    // Without an engine there is nothing to hand over, and no engine is started for it.
    if (!HasEngine())
        return;
    try {
        DictionaryBrowserConnection::Get().UseEngine(GetEngineSpecification(), GetPreferences().Get());
    } catch (...) {
        // The browser follows at the next engine or style change.
    }
}

void MainWindow::SetLanguagePair(std::string_view pair)
{
    StopTranslation();
    SetCurrentLanguagePair(std::string(pair));
    if (engineFailureNoted && ResultPane() != nullptr)
        ResultPane()->SetPaneText(u"");
    RefreshStatus();
    ApplyPaneFonts(false);
}

void MainWindow::SetOptionName(std::string_view name)
{
    StopTranslation();
    SetCurrentOptionName(GetCurrentLanguagePair(), std::string(name));
}

void MainWindow::UseEngineObjects(IDispatch* engine, IDispatch* preferences, IDispatch* specification)
{
    // The running translation belongs to the old engine, so it is stopped before the base class
    // replaces the objects.
    StopTranslation();
    TranslationEngineSuiteOwner::UseEngineObjects(engine, preferences, specification);
    if (engineFailureNoted && ResultPane() != nullptr)
        ResultPane()->SetPaneText(u"");
    RefreshStatus();
    ApplyPaneFonts(false);
}

// Checks the dictionaries one by one, then the preferences as a whole. If B is refused out of A, B
// and C, the list is stored as A and C in that order, and the final Validate sees the shortened
// list. If that fails it throws, and an earlier failure mark stays.
void MainWindow::ValidatePreferences(IDispatch* preferences)
{
    const client::ITranslationPreferences2Helper helper(preferences);
    com::ComPtr<ITranslationPreferences2> typed;
    if (FAILED(preferences->QueryInterface(IID_ITranslationPreferences2, typed.ReleaseAndGetVoidAddress())))
        throw E_NOINTERFACE;
    const com::ComPtr<ErrorLoggingAlerter> alerter = ErrorLoggingAlerter::Create(frame_.get(), false);
    com::ComPtr<IDispatch> alerterDispatch;
    client::ThrowIfFailed(alerter->QueryInterface(IID_IDispatch, alerterDispatch.ReleaseAndGetVoidAddress()));
    std::vector<std::u16string> kept;
    for (const std::u16string& name : helper.GetDictionaries()) {
        com::Bstr bstr(name);
        // A refused dictionary is named to the user, since the shortened list is stored back.
        if (SUCCEEDED(typed->ValidateDictionary(bstr.Get(), alerterDispatch.Get())))
            kept.push_back(name);
    }
    helper.SetDictionaries(kept);
    plainText_.Apply(preferences);
    client::ThrowIfFailed(typed->Validate(alerterDispatch.Get()));
    engineFailureNoted = false;
    RefreshStatus();
}

com::ComPtr<IDispatch> MainWindow::GetOptionPreferences(const std::string& name,
                                                        const client::TranslationEngineSpecificationRef& spec)
{
    com::ComPtr<IDispatch> preferences = TranslationEngineSuiteOwner::GetOptionPreferences(name, spec);
    // The program's plain-text settings are laid over the stored style, but just in the
    // stand-alone window; elsewhere the preferences are returned as the base class gives them.
    if (standAlone_)
        plainText_.Apply(preferences.Get());
    return preferences;
}

void MainWindow::StoreOptionPreferences(const std::string& name, const client::TranslationEngineSpecificationRef& spec,
                                        IDispatch* preferences)
{
    if (!standAlone_)
        return;
    plainText_.Apply(preferences);
    TranslationEngineSuiteOwner::StoreOptionPreferences(name, spec, preferences);
    // The text is the same, but a changed style asks for a new translation, so it is treated like
    // an edit, with the usual delay.
    NoteSourceChanged();
}

void MainWindow::NoteEngineSpecificationChanged(const client::TranslationEngineSpecificationRef& spec)
{
    if (spec.IsEmpty())
        return;
    // If the change of engine throws, the steps below are skipped and an earlier failure mark
    // stays in force.
    ChangeEngine(spec);
    NoteSourceChanged();
    engineFailureNoted = false;
    if (client::EngineChooserStatusBar* bar = StatusBar(); bar != nullptr && bar->EngineButton() != nullptr)
        bar->EngineButton()->Refresh();
    ApplyPaneFonts(false);
    RefreshStatus();
    HandEngineToDictionaryBrowser();
}

void MainWindow::ReapplyOption(const std::string& name, const client::TranslationEngineSpecificationRef& spec)
{
    ApplyPairAndPreferences(name, spec);
}

void MainWindow::ApplyPairAndPreferences(const std::string& name, const client::TranslationEngineSpecificationRef& spec)
{
    if (spec.IsEmpty())
        return;
    // Needed besides the call in StoreOptionPreferences, which returns early when the window is
    // not stand-alone. Stand-alone, the second call just starts the delay anew.
    NoteSourceChanged();
    engineFailureNoted = false;
    RefreshStyleChooser();
    RefreshStatus();
    const com::ComPtr<IDispatch> preferences = GetOptionPreferences(name, spec);
    StoreOptionPreferences(name, spec, preferences.Get());
    RefreshStyleChooser();
    HandEngineToDictionaryBrowser();
}

// Does nothing while there is no frame or the bar has no style button, so callers need not check.
void MainWindow::RefreshStyleChooser()
{
    if (client::EngineChooserStatusBar* bar = StatusBar(); bar != nullptr && bar->StyleButton() != nullptr)
        bar->StyleButton()->Refresh();
}

void MainWindow::SyncStyleChooser()
{
    if (client::EngineChooserStatusBar* bar = StatusBar(); bar != nullptr && bar->StyleButton() != nullptr)
        bar->StyleButton()->SyncCurrentOption();
}

std::unique_ptr<client::PrefFile> MainWindow::CreatePrefFile()
{
    return ProgramPreferences();
}

void MainWindow::SetStatus(TranslationStatus status)
{
    // An unchanged status does not kick the idle loop. DoIdle itself ends in RefreshStatus after a
    // failure and would otherwise wake itself again and again.
    if (status == status_)
        return;
    status_ = status;
    if (frame_)
        if (ui::Application* application = ui::Application::Instance())
            application->KickIdle();
}

// The status is derived from background_ and the engine, so callers change those first and then
// call this. A lost engine is forgotten as soon as there is an engine again.
void MainWindow::RefreshStatus()
{
    if (HasEngine())
        engineLost_ = false;
    if (background_)
        SetStatus(TranslationStatus::eStatusTranslating);
    else
        SetStatus(HasEngine() ? TranslationStatus::eStatusIdle : TranslationStatus::eStatusNoEngine);
}

// The texts go from the most to the least pressing: a lost engine, a noted failure, sentences too
// long, then the plain status. Without an engine a noted failure does not show "Error" but the
// text for no engine. The columns must keep the order of the TranslationStatus values, with
// "Error" after them.
std::u16string MainWindow::StatusText() const
{
    static const std::u16string texts[3][4] = {
        {u"No Translation Engine", u"Idle", u"Translating...", u"Error"},
        {u"翻訳エンジンなし", u"待機中", u"翻訳中...", u"エラー"},
        {u"Sin motor de traducción", u"Inactivo", u"Traduciendo...", u"Error"}};
    // An index outside 0 to 2 gets the Spanish row: 1 is left as it is by the clamp and is used,
    // while 5 is clamped to 2, no longer equals itself and gives 2.
    const int language = std::clamp(client::UILanguageIndex, 0, 2) == client::UILanguageIndex ? client::UILanguageIndex : 2;
    const auto& row = texts[language];
    if (status_ == TranslationStatus::eStatusNoEngine && engineLost_)
        return client::CallFailureMessage(RPC_E_DISCONNECTED).value_or(row[0]);
    if (status_ != TranslationStatus::eStatusNoEngine && engineFailureNoted)
        return row[3];
    if (status_ == TranslationStatus::eStatusIdle && sentencesTooLong_ > 0)
        return SentencesTooLongText(sentencesTooLong_);
    return row[static_cast<int>(status_)];
}

// No exception leaves this method, so a failing engine does not break the idle loop. After a
// failure it returns false and asks for no further pass.
bool MainWindow::DoIdle()
{
    try {
        return RunIdleStep();
    } catch (HRESULT hr) {
        // An engine that does not answer still runs: its translation is let go (the layer
        // fails the calls to it at once now) and nothing more is started until the engine
        // changes. A lost one is let go with its translation (see ReportFailure).
        if (hr == RPC_E_TIMEOUT)
            StopTranslation();
        ReportFailure(std::current_exception());
    } catch (...) {
        ReportFailure(std::current_exception());
    }
    RefreshStatus();
    return false;
}

void MainWindow::ReportFailure(std::exception_ptr error)
{
    try {
        // Thrown again just to sort it by type. A lost engine is not alerted and not marked as a
        // failure; it shows in the status text, and StartTranslation stays open to ask for an
        // engine at the next edit.
        std::rethrow_exception(error);
    } catch (HRESULT hr) {
        if (hr == RPC_E_DISCONNECTED) {
            LetLostEngineGo();
            return;
        }
    } catch (...) {
        // Every other failure is alerted below.
    }
    engineFailureNoted = true;
    client::ReportCaughtException(error);
}

void MainWindow::LetLostEngineGo()
{
    // Released first, so that there is no engine when the status is refreshed: RefreshStatus
    // clears engineLost_ whenever it finds one. Stopping then works on the callbacks and the
    // translation alone, and a call to the dead server that fails is ignored there.
    ReleaseSuiteObjects();
    StopTranslation();
    engineLost_ = true;
    RefreshStatus();
}

// Takes up one changed setting per pass and returns true after it, leaving the rest to a later
// pass. After that come the finished translation, the check on a silent engine, the hover tip and
// last the pending translation.
bool MainWindow::RunIdleStep()
{
    if (engineOptionsWatcher_.TakeChanged()) {
        // The shared styles may have changed under the engine.
        SyncCurrentOption();
        if (client::EngineChooserStatusBar* bar = StatusBar(); bar != nullptr && bar->StyleButton() != nullptr)
            bar->StyleButton()->update();
        return true;
    }
    if (fontWatcher_.TakeChanged()) {
        ApplyPaneFonts(true);
        return true;
    }
    if (donePending_) {
        // Cleared before the stop, because StopTranslation can serve incoming calls, and a mark
        // set by one of them must not be wiped out.
        donePending_ = false;
        StopTranslation();
    }
    CheckEngineStillTranslating();
    if (hover_)
        hover_->OnHoverTimer();
    // Without automatic translation the pending mark stays set until the translate command clears
    // it.
    if (!TranslatesAutomatically() || !translationPending_)
        return false;
    if (ui::TickCount64() >= pendingSince_ + static_cast<std::uint32_t>(tickCount_)) {
        // Cleared before the start: if the start throws, it is not repeated in each pass, and a
        // change of the source during the start can set the mark again without losing it.
        translationPending_ = false;
        StartTranslation();
        return false;
    }
    // The loop was woken for another reason before the delay was over, so the timer is set for
    // what is left.
    ScheduleWakeUp();
    return false;
}

// The stand-alone window reads the file at each call, so a value changed there by others is seen
// at once. Otherwise the member is the setting itself, and nothing is read or written.
bool MainWindow::ReadCached(const BoolPreference& preference, bool& cached)
{
    if (standAlone_)
        cached = ProgramPreferences()->Get(preference);
    return cached;
}

void MainWindow::WriteCached(const BoolPreference& preference, bool& cached, bool value)
{
    cached = value;
    if (standAlone_)
        ProgramPreferences()->Set(preference, value);
}

bool MainWindow::GetSrcFromClipboard() { return ReadCached(kSrcFromClipboard, srcFromClipboard_); }
void MainWindow::SetSrcFromClipboard(bool on) { WriteCached(kSrcFromClipboard, srcFromClipboard_, on); }
bool MainWindow::GetShowStatusBar() { return ReadCached(kShowStatusBar, showStatusBar_); }
void MainWindow::SetShowStatusBar(bool on) { WriteCached(kShowStatusBar, showStatusBar_, on); }
// The stored value has the opposite sense: kShowSrcWindow true means that this returns false. The
// setter turns the value round in the same way.
bool MainWindow::GetTranslationPaneOnly() { return !ReadCached(kShowSrcWindow, showSrcWindow_); }
void MainWindow::SetTranslationPaneOnly(bool on) { WriteCached(kShowSrcWindow, showSrcWindow_, !on); }
bool MainWindow::GetShowMenuBar() { return ReadCached(kShowMenuBar, showMenuBar_); }
// The setters above just store their value, and LoadPreferences puts it into effect; this one also
// updates the frame at once.
void MainWindow::SetShowMenuBar(bool on)
{
    WriteCached(kShowMenuBar, showMenuBar_, on);
    UpdateMenuBar();
}
bool MainWindow::GetAppFloats() { return ReadCached(kAppFloats, appFloats_); }
void MainWindow::SetAppFloats(bool on) { WriteCached(kAppFloats, appFloats_, on); }
bool MainWindow::GetUseSplitterHandV() { return ReadCached(kUseSplitterHandV, useSplitterHandV_); }

bool MainWindow::GetAutoResizeCommand()
{
    // Stored as a number, not as a yes or no, so it does not go through ReadCached; any value but
    // 0 means on.
    if (standAlone_)
        autoResize_ = ProgramPreferences()->Get(kAutoResizeCommand) != 0;
    return autoResize_;
}

// With a frame the live geometry is taken and remembered; without one the last known rectangle is
// returned, which is not valid if none was ever set.
QRect MainWindow::GetWindowRectangle()
{
    if (frame_)
        keptRectangle_ = frame_->geometry();
    return keptRectangle_;
}

void MainWindow::SetWindowRectangle(const QRect& rectangle)
{
    // Kept even without a frame: CreateFrame uses it for a window that is not stand-alone,
    // provided it is valid.
    keptRectangle_ = rectangle;
    if (frame_)
        frame_->setGeometry(rectangle);
}

std::u16string MainWindow::GetWindowTitle()
{
    if (frame_)
        windowTitle_ = FromQString(frame_->windowTitle());
    return windowTitle_;
}

void MainWindow::SetWindowTitle(std::u16string_view title)
{
    // Kept for a frame made later; a stand-alone window replaces it with the product name in
    // CreateFrame.
    windowTitle_ = std::u16string(title);
    if (frame_)
        frame_->setWindowTitle(ToQString(windowTitle_));
}

} // namespace quick
