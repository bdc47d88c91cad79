// The pop-up's frame and view, its place and size, its look, its hiding and its push pin.
#include "typing/MainWindow.h"

#include "typing/CommandPrompts.h"
#include "typing/IMETransPrefFile.h"
#include "typing/TypistResources.h"
#include "typing/TypistTexts.h"

#include "client/framework/WorkArea.h"
#include "platform/desktop/GlobalHotKey.h"
#include "platform/desktop/TopLevelWindows.h"
#include "common/prefs/UILanguage.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/ProgramMessage.h"
#include "platform/ui/TrayIcon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace typing {

bool MainWindow::busy = false;

namespace {

constexpr Size kStartSize{100, 50};
constexpr QPoint kStartPlace{400, 400};

QString ToQString(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

} // namespace

class PopupFrame : public ui::FrameWindow {
public:
    explicit PopupFrame(MainWindow& window) : FrameWindow(nullptr), window_(window)
    {
        setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    }

    bool OnCmdMsg(const ui::CommandRequest& request) override
    {
        // The typing area takes the edit commands first.
        if (MainWindowEditView* edit = window_.EditView(); edit != nullptr && edit->OnCmdMsg(request))
            return true;
        return FrameWindow::OnCmdMsg(request);
    }
    void OnInitMenuPopup(QMenu& popup, int, bool) override { window_.OnInitMenuPopup(popup); }
    QString GetMessageString(unsigned id) const override { return QString::fromStdU16String(CommandPrompt(id)); }

protected:
    bool event(QEvent* event) override
    {
        if (const ui::ProgramMessage* message = ui::AsProgramMessage(*event)) {
            if (message->id == kSizeToTextMessage) {
                window_.SizeToText(message->wParam == 1);
                return true;
            }
            if (message->id == kHotKeyMessage) {
                window_.OnHotKey();
                return true;
            }
            if (message->id == kActiveWindowMessage) {
                window_.OnActiveWindowChanged(message->wParam);
                return true;
            }
            if (message->id == kNotificationMessage) {
                window_.OnNotificationIcon(message->lParam);
                return true;
            }
            if (message->id == ui::kCommand) {
                ui::RunCommand(Route(), static_cast<unsigned>(message->wParam), ui::CommandSource::Posted);
                return true;
            }
        }
        if (event->type() == QEvent::WindowActivate)
            window_.OnPopupActivated();
        return FrameWindow::event(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        window_.OnClose();
    }
    void showEvent(QShowEvent* event) override
    {
        FrameWindow::showEvent(event);
        if (event->spontaneous())
            return;
        window_.SizeToText(false);
        try {
            window_.EnsureEngine();
        } catch (...) {
            // A translation reports it when it needs the engine.
        }
    }
    void hideEvent(QHideEvent* event) override
    {
        if (!event->spontaneous() && window_.IsPinned())
            window_.StorePlace();
        FrameWindow::hideEvent(event);
    }

private:
    MainWindow& window_;
};

MainWindowView::MainWindowView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
}

void MainWindowView::Place(IconBar* bar, MainWindowEditView* edit)
{
    bar_ = bar;
    edit_ = edit;
    LayOut();
}

void MainWindowView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void MainWindowView::LayOut()
{
    if (bar_ == nullptr || edit_ == nullptr)
        return;
    const int barWidth = bar_->Layout().width;
    edit_->setGeometry(barWidth, 0, std::max(0, width() - barWidth), height());
}

MainWindow::MainWindow(client::IdleOwner* idle, bool createdByProgram)
    : idle_(idle), createdByProgram_(createdByProgram)
{
    beep = [] { QApplication::beep(); };
}

MainWindow::~MainWindow()
{
    if (idle_ != nullptr)
        idle_->RemoveIdler(this);
    engineOptionsWatcher_.SetWatching(false);
    CancelTranslation();
    try {
        ReleaseSuiteObjects();
    } catch (...) {
        // The engine's objects are let go whatever they answer.
    }
    trayIcon_.reset();
    DestroyPopupWindow();
}

ui::FrameWindow* MainWindow::Frame() const
{
    return frame_.get();
}

void MainWindow::CreatePopupWindow()
{
    DestroyPopupWindow();
    UseProgramResources();
    QRect place(kStartPlace, QSize(kStartSize.width, kStartSize.height));
    if (createdByProgram_) {
        IMETransPrefFile prefs;
        if (prefs.ReadPinnedWritingDefault()) {
            LONG left = prefs.Get(kMainWindowLeft);
            LONG top = prefs.Get(kMainWindowTop);
            LONG width = place.width();
            LONG height = place.height();
            client::FitWindowToWorkArea(left, top, width, height);
            place.moveTo(left, top);
        }
    }
    frame_ = std::make_unique<PopupFrame>(*this);
    frame_->setWindowIcon(ProgramIcon(kBigIcon));
    // The ways in come first: the engine's choosers below may wait for other programs, and
    // the pop-up is to be reachable meanwhile.
    AddNotificationIcon();
    RegisterHotKeyFromPreferences();
    frame_->LoadAccelTable(128);
    view_ = new MainWindowView(frame_.get());
    frame_->setCentralWidget(view_);
    editView_ = new MainWindowEditView(this, view_);
    editView_->setObjectName(QStringLiteral("typing"));
    iconBar_ = new IconBar(frame_.get(), *this, view_);
    iconBar_->Menu().onPressed = [this](QPoint at) { ShowMainMenu(at); };
    view_->Place(iconBar_, editView_);
    frame_->setFocusProxy(editView_);
    AddCommands();
    frame_->resize(place.size());
    frame_->move(place.topLeft());
    frame_->setWindowTitle(ToQString(ProgramTitle(client::UILanguageIndex)));
    if (idle_ != nullptr)
        idle_->AddIdler(this);
    engineOptionsWatcher_.SetWindow(frame_.get());
    engineOptionsWatcher_.SetWatching(true);
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, frame_.get(),
                     [this](Qt::ApplicationState state) { OnApplicationStateChanged(state == Qt::ApplicationActive); });
    UpdateTextAppearance();
    ApplyPinFromPreferences();
    RefreshChoosers();
    SizeToText(false);
    if (source_ && !source_->stored.empty())
        editView_->SetTextQuietly(source_->engine);
}

void MainWindow::DestroyPopupWindow()
{
    if (!frame_)
        return;
    if (idle_ != nullptr)
        idle_->RemoveIdler(this);
    engineOptionsWatcher_.SetWatching(false);
    UnregisterHotKey();
    activeWindowWatch_.reset();
    editView_ = nullptr;
    iconBar_ = nullptr;
    view_ = nullptr;
    frame_.reset();
}

Size MainWindow::FrameExtra(bool scrolls) const
{
    if (!frame_ || editView_ == nullptr || iconBar_ == nullptr)
        return kFrameBeforeEditView;
    const QMargins margins = frame_->contentsMargins();
    const QSize pin = iconBar_->PushPin().GetBitmapSize();
    const int bar = LayoutIconBar({std::max(0, pin.width()), std::max(0, pin.height())}).reported.width;
    const int border = 2 * editView_->frameWidth();
    const int scrollBar = scrolls ? editView_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, editView_) : 0;
    return {margins.left() + margins.right() + bar + border + scrollBar, margins.top() + margins.bottom() + border};
}

void MainWindow::SizeToText(bool keepZOrder)
{
    if (!frame_ || editView_ == nullptr)
        return;
    int fullHeight = 0;
    const Size wanted = editView_->MeasureFittedSize(&fullHeight);
    const bool scrolls = fullHeight > wanted.height;
    // The scroll bar shows exactly when the text is taller than the tallest pop-up, so that
    // it never narrows a text that fits.
    editView_->SetScrollBarMode(scrolls ? textkit::WordWrappedTextInteractor::ScrollBarMode::Always
                                        : textkit::WordWrappedTextInteractor::ScrollBarMode::Never);
    const Size extra = FrameExtra(scrolls);
    const SizeLimits limits = PopupSizeLimits(extra);
    frame_->SetTrackingSizes({limits.minimum.width, limits.minimum.height},
                             {limits.maximum.width, limits.maximum.height});
    frame_->resize(wanted.width + extra.width, wanted.height + extra.height);
    if (!keepZOrder && frame_->isVisible())
        frame_->raise();
}

void MainWindow::PostSizeToText()
{
    if (frame_)
        ui::PostProgramMessage(frame_.get(), {kSizeToTextMessage, 1, 0});
}

void MainWindow::HidePopup(bool force)
{
    if (!frame_ || (!force && (IsPinned() || busy)))
        return;
    awaitingActivation_ = false;
    frame_->hide();
}

bool MainWindow::IsPinned() const
{
    return iconBar_ != nullptr && iconBar_->PushPin().IsPinned();
}

void MainWindow::SetPinned(bool pinned)
{
    if (iconBar_ != nullptr)
        iconBar_->PushPin().SetPinned(pinned);
}

void MainWindow::StorePlace()
{
    if (!frame_)
        return;
    IMETransPrefFile prefs;
    const QRect place = frame_->frameGeometry();
    prefs.Set(kMainWindowTop, place.top());
    prefs.Set(kMainWindowLeft, place.left());
    prefs.Set(kMainWindowWidth, place.width());
}

void MainWindow::ApplyPinFromPreferences()
{
    IMETransPrefFile prefs;
    const bool pinned = prefs.ReadPinnedWritingDefault();
    if (iconBar_ == nullptr)
        return;
    // The state comes from the preferences: nothing is stored back.
    iconBar_->PushPin().ShowPinned(pinned);
}

bool MainWindow::HasContent()
{
    return commitMode_ || !GetSourceText().empty();
}

void MainWindow::OnApplicationStateChanged(bool active)
{
    if (active) {
        ApplyPinFromPreferences();
        UpdateTextAppearance();
    } else if (!awaitingActivation_) {
        HidePopup(false);
    }
}

void MainWindow::OnPopupActivated()
{
    awaitingActivation_ = false;
}

void MainWindow::UpdateTextAppearance()
{
    if (sourceLanguage_.empty()) {
        try {
            if (HasEngine() || !noAutomaticEngine) {
                EnsureEngine();
                const client::TranslationEngineSpecificationRef spec = GetEngineSpecification();
                sourceLanguage_ = spec.GetSourceLanguage();
                targetLanguage_ = spec.GetTargetLanguage();
            }
        } catch (...) {
            // The names stay empty until an engine can be had.
        }
    }
    if (editView_ == nullptr)
        return;
    const std::size_t start = editView_->GetSelectionStart();
    const std::size_t end = editView_->GetSelectionEnd();
    editView_->SetFontPreferenceName(commitMode_ ? targetLanguage_ : sourceLanguage_);
    editView_->SetTextColour(commitMode_);
    editView_->SetSelection(start, end);
}

void MainWindow::ShowProgressInTitle(int percent)
{
    if (!frame_)
        return;
    const QString title = ToQString(ProgressTitle(client::UILanguageIndex, percent));
    if (frame_->windowTitle() != title)
        frame_->setWindowTitle(title);
}

void MainWindow::RequestIdle()
{
    if (ui::Application* application = ui::Application::Instance())
        application->KickIdle();
}

void MainWindow::RefreshChoosers()
{
    if (iconBar_ == nullptr)
        return;
    iconBar_->PairButton().SyncCurrentPair();
    try {
        iconBar_->StyleButton().Refresh();
    } catch (...) {
        // The style button shows its old choices until the engine can be asked.
    }
}

} // namespace typing
