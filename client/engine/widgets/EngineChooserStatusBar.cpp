/*
 * Hosts two chooser buttons on top of status-bar panes. Create finds the panes by indicator, and
 * AttachOwner then sizes them, makes a missing button once there is an owner, and hands the owner
 * on. The pane indexes and button pointers are the shared state: -1 or null means "not there", and
 * each later step tests for it. Tool tips are read from the prompt source only inside AttachOwner,
 * so the source has to be set before that call to have an effect.
 */
#include "client/engine/widgets/EngineChooserStatusBar.h"

#include <QEvent>

namespace client {

namespace {

constexpr int kDefaultEnginePaneWidth = 23;
constexpr int kDefaultStylePaneWidth = 59;
constexpr QSize kEngineButtonSize(28, 16);
constexpr QSize kStyleButtonSize(64, 16);
constexpr qsizetype kLongestToolTip = 80;
// A pane is this much wider than the width it is given (its borders), so that the default
// panes are exactly as wide as their buttons.
constexpr int kPaneBorders = 5;

void PlaceButton(QWidget* button, const QRect& pane, const QSize& size)
{
    // Only the pane's corner is used; the button keeps its own size even when the pane is wider or
    // narrower.
    if (button != nullptr) {
        button->setGeometry(QRect(pane.topLeft(), size));
    }
}

} // namespace

EngineChooserStatusBar::EngineChooserStatusBar(int paneWidth) : paneWidth_(paneWidth)
{
    setProperty("controlId", ui::ID_VIEW_STATUS_BAR);
}

bool EngineChooserStatusBar::Create(QWidget* parent, OptionChooser_::Owner* owner, const unsigned* indicators, int count)
{
    // An empty bar may come with a null array; a negative count or a null array with a positive
    // count is refused before anything is changed.
    if (count < 0 || (count > 0 && indicators == nullptr)) {
        return false;
    }
    if (parent != nullptr) {
        setParent(parent);
    }
    SetIndicators(std::vector<unsigned>(indicators, indicators + count));
    if (count > 0) {
        // The first pane gives up four fifths of its width. This comes before AttachOwner, so a
        // chooser pane at index 0 still ends up with its chooser width.
        SetPaneWidth(0, GetPaneWidth(0) / 5);
    }
    enginePane_ = FindIndicatorIndex(kEngineChooserIndicator, indicators, count);
    stylePane_ = FindIndicatorIndex(kStyleChooserIndicator, indicators, count);
    AttachOwner(owner, false);
    // Qt hides a widget when its parent is set, so the bar has to be shown explicitly.
    show();
    return true;
}

void EngineChooserStatusBar::PreparePane(int index, int defaultWidth)
{
    if (index >= 0) {
        SetPaneText(index, QString());
        // With -1 the panes become 23 + 5 = 28 and 59 + 5 = 64 pixels wide, the widths of the
        // buttons; a given width of 40 makes both 45.
        SetPaneWidth(index, (paneWidth_ == -1 ? defaultWidth : paneWidth_) + kPaneBorders);
    }
}

void EngineChooserStatusBar::AttachOwner(OptionChooser_::Owner* owner, bool force)
{
    PreparePane(enginePane_, kDefaultEnginePaneWidth);
    PreparePane(stylePane_, kDefaultStylePaneWidth);
    if (owner != nullptr) {
        // A button is made at most once and only over an existing pane, so later calls merely
        // re-target it.
        if (engineButton_ == nullptr && enginePane_ >= 0) {
            engineButton_ = CreateEngineButton();
            engineButton_->setParent(this);
            engineButton_->setProperty("controlId", kEngineChooserButtonId);
            engineButton_->show();
        }
        if (styleButton_ == nullptr && stylePane_ >= 0) {
            styleButton_ = CreateStyleButton();
            styleButton_->setParent(this);
            styleButton_->setProperty("controlId", kStyleChooserButtonId);
            styleButton_->show();
        }
        RepositionButtons();
    }
    if (engineButton_ != nullptr) {
        engineButton_->setToolTip(GetCommandToolTipText(kEngineChooserButtonId));
        // A null owner also counts as a different one, so attaching none detaches existing buttons
        // from their former owner.
        if (force || engineButton_->GetOwner() != owner) {
            engineButton_->SetOwner(owner, force);
        }
    }
    if (styleButton_ != nullptr) {
        styleButton_->setToolTip(GetCommandToolTipText(kStyleChooserButtonId));
        if (force || styleButton_->GetOwner() != owner) {
            styleButton_->SetOwner(owner, force);
        }
    }
}

EngineChooserButton* EngineChooserStatusBar::CreateEngineButton()
{
    return new EngineChooserButton;
}

OptionChooserButton_SupportEngineOptions* EngineChooserStatusBar::CreateStyleButton()
{
    return new OptionChooserButton_SupportEngineOptions;
}

int EngineChooserStatusBar::FindIndicatorIndex(unsigned id, const unsigned* indicators, int count) const
{
    for (int index = 0; index < count; ++index) {
        if (indicators[index] == id) {
            return index;
        }
    }
    return -1;
}

void EngineChooserStatusBar::RepositionButtons()
{
    if (engineButton_ != nullptr && enginePane_ >= 0) {
        PlaceButton(engineButton_, GetItemRect(enginePane_), kEngineButtonSize);
    }
    if (styleButton_ != nullptr && stylePane_ >= 0) {
        PlaceButton(styleButton_, GetItemRect(stylePane_), kStyleButtonSize);
    }
}

void EngineChooserStatusBar::SetPaneTextFitted(int index, const QString& text, int minimumWidth)
{
    SetPaneWidth(index, std::max(minimumWidth, fontMetrics().horizontalAdvance(text)));
}

QString EngineChooserStatusBar::GetCommandToolTipText(unsigned id) const
{
    if (id == 0 || !prompts_) {
        return {};
    }
    const QString prompt = prompts_(id);
    const qsizetype lineFeed = prompt.indexOf(QLatin1Char('\n'));
    if (lineFeed < 0) {
        return {};
    }
    // "Status\nTip" gives "Tip". The limit counts UTF-16 units, so the cut can fall inside a
    // surrogate pair; the stranded first half is then dropped and 79 units remain.
    QString tip = prompt.mid(lineFeed + 1, kLongestToolTip);
    if (tip.size() == kLongestToolTip && tip.back().isHighSurrogate()) {
        tip.chop(1);
    }
    return tip;
}

bool EngineChooserStatusBar::event(QEvent* event)
{
    // The base class handles the event first, so that the buttons are placed by the pane
    // rectangles as they stand afterwards.
    const bool handled = ui::StatusBar::event(event);
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) {
        RepositionButtons();
    }
    return handled;
}

} // namespace client
