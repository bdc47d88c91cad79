/*
 * Keeps a toolbar's buttons, labels, styles and sizes in step while the resource, the user or the
 * desktop style changes them. Loading a resource measures the labelled buttons and fills the saved
 * set; later changes go through SetButtons or SetButtonStyle, which reapply the drop-down styles
 * and end in ShowTextLabels. That method is the common last step, setting button size, tooltips
 * and event filters from the label mode. Styles and menus are held by command number rather than
 * position, so they follow a button when it moves.
 */
#include "client/framework/CMizuToolBarEx.h"

#include "client/framework/FontPreferences.h"
#include "client/framework/ToolBarCustomizeDialog.h"
#include "platform/ui/Resources.h"

#include <QAction>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenu>
#include <QStyleOptionToolButton>
#include <QToolButton>

#include <algorithm>

namespace client {
namespace {

const QSize kPlainButtonSize(24, 22);

// 9-point "ＭＳ Ｐゴシック" as fontconfig substitutes it when the substitute writes Japanese,
// else the default Japanese face.
QFont ToolBarFont()
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSize(9);
    // QFontInfo tells which family is really used, which may differ from the one asked for, so the
    // test for Japanese is made on that one.
    const QString family = QFontInfo(font).family();
    if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)) {
        const std::u16string face = GetDefaultLogFont(128).faceName;
        if (!face.empty())
            font.setFamily(QString::fromStdU16String(face));
    }
    return font;
}

} // namespace

CMizuToolBarEx::CMizuToolBarEx(QWidget* parent) : ui::ToolBar(parent), font_(ToolBarFont())
{
    setFont(font_);
    setMovable(false);
    SetContextMenuHook([this](const QPoint& at) { ShowContextMenu(at); });
    AddCommands();
}

CMizuToolBarEx::~CMizuToolBarEx() = default;

void CMizuToolBarEx::AddCommands()
{
    OnCommand(ID_TOOLBAR_TEXT_LABELS, [this] { ToggleTextLabels(); });
    OnCommand(ID_TOOLBAR_CUSTOMIZE, [this] { Customize(); });
}

void CMizuToolBarEx::SetContextMenuCommands(unsigned toggleLabels, unsigned customize)
{
    toggleLabelsCommand_ = toggleLabels;
    customizeCommand_ = customize;
    // A command of 0 gets no handler, and it also keeps MakeContextMenu from building a menu.
    if (toggleLabels != 0)
        OnCommand(toggleLabels, [this] { ToggleTextLabels(); });
    if (customize != 0)
        OnCommand(customize, [this] { Customize(); });
}

QSize CMizuToolBarEx::GetItemExtent(int index)
{
    const QList<QAction*> buttons = actions();
    if (index < 0 || index >= buttons.size())
        return {};
    auto* tool = qobject_cast<QToolButton*>(widgetForAction(buttons[index]));
    // Items that are not tool buttons, such as separators, report their own size hint, and an
    // action without a widget gives an invalid size.
    if (tool == nullptr)
        return widgetForAction(buttons[index]) != nullptr ? widgetForAction(buttons[index])->sizeHint() : QSize();
    QSize extent = tool->sizeHint();
    // Only a button with a separate arrow part and a menu is narrowed: a hint 60 wide with an
    // indicator of 12 gives 48.
    if (tool->popupMode() == QToolButton::MenuButtonPopup && tool->menu() != nullptr) {
        QStyleOptionToolButton option;
        option.initFrom(tool);
        extent.rwidth() -= tool->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, tool);
    }
    return extent;
}

bool CMizuToolBarEx::LoadToolBarResource(unsigned id, ui::RouteSource route)
{
    if (!LoadToolBar(id, std::move(route)))
        return false;
    // The order matters. Old styles go first so that they cannot reach commands of the new
    // resource; ToolBarLoaded then lets a derived bar set styles, which SaveButtons copies into
    // the saved set; ShowTextLabels comes last because it needs the labelledSize_ just measured.
    styles_.clear();
    ToolBarLoaded();
    FreeSavedButtons();
    SaveButtons(labelledSize_);
    ShowTextLabels(textLabelsShown_);
    return true;
}

QString CMizuToolBarEx::GetButtonLabel(int index)
{
    const std::vector<unsigned> commands = ButtonCommands();
    if (index < 0 || index >= static_cast<int>(commands.size()) || commands[static_cast<std::size_t>(index)] == 0)
        return {};
    const QString text = ui::LoadStringOrEmpty(commands[static_cast<std::size_t>(index)]);
    // A command string "Open a file\nOpen" gives "Open"; a string without a line feed gives no
    // label at all.
    const qsizetype lineFeed = text.lastIndexOf(QLatin1Char('\n'));
    return lineFeed >= 0 ? text.mid(lineFeed + 1) : QString();
}

void CMizuToolBarEx::SaveButtons(QSize& size)
{
    const Qt::ToolButtonStyle shown = toolButtonStyle();
    // Size hints include the label only in a style that shows text, so the bar is switched to it
    // for measuring and put back at the end, whatever the current mode.
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const std::vector<unsigned> commands = ButtonCommands();
    saved_.clear();
    size = QSize(0, 0);
    for (int index = 0; index < static_cast<int>(commands.size()); ++index) {
        const unsigned command = commands[static_cast<std::size_t>(index)];
        QString label = GetButtonLabel(index);
        if (label.isEmpty())
            label = QStringLiteral(" ");
        SetButtonText(command, label);
        const auto style = styles_.find(command);
        // The style comes from styles_, so one set before this call becomes part of what a reset
        // restores. A separator is saved with an empty label, not the blank.
        saved_.push_back({command, style != styles_.end() ? style->second : DropDown::None, command != 0 ? label : QString()});
        if (command == 0)
            continue;
        const QSize extent = GetItemExtent(index);
        // Width and height grow separately: buttons of 40x38 and 52x36 give 52x38. Separators are
        // left out, and a bar without buttons gives 0x0.
        size = size.expandedTo(extent);
    }
    setToolButtonStyle(shown);
}

void CMizuToolBarEx::FreeSavedButtons()
{
    saved_.clear();
}

std::vector<ToolBarButton> CMizuToolBarEx::GetButtons() const
{
    std::vector<ToolBarButton> buttons;
    // This reads the bar as it stands now, customisation included, unlike the saved set.
    for (unsigned command : ButtonCommands()) {
        const auto style = styles_.find(command);
        const QAction* action = command != 0 ? CommandButton(command) : nullptr;
        buttons.push_back({command, style != styles_.end() ? style->second : DropDown::None,
                           action != nullptr ? action->text() : QString()});
    }
    return buttons;
}

bool CMizuToolBarEx::SetButtons(const std::vector<ToolBarButton>& buttons)
{
    std::vector<unsigned> commands;
    for (const ToolBarButton& button : buttons)
        commands.push_back(button.command);
    // When the commands are refused, the styles stay untouched. Only command and style are taken
    // from each entry; its label is not used here.
    if (!SetButtonCommands(commands))
        return false;
    for (const ToolBarButton& button : buttons)
        if (button.command != 0)
            styles_[button.command] = button.style;
    ApplyStyles();
    ShowTextLabels(textLabelsShown_);
    return true;
}

void CMizuToolBarEx::ApplyStyles()
{
    for (const auto& [command, style] : styles_) {
        // The menu is looked up at this moment. SetButtonMenu merely stores it, so a menu given
        // after the style shows up only at the next SetButtonStyle or SetButtons call.
        const auto menu = menus_.find(command);
        SetButtonDropDown(command, style, menu != menus_.end() ? menu->second : nullptr);
    }
}

void CMizuToolBarEx::RestoreSavedButtons()
{
    SetButtons(saved_);
}

bool CMizuToolBarEx::OnGetButtonInfo(int index, ToolBarButton& button)
{
    if (index < 0 || index >= static_cast<int>(saved_.size()))
        return false;
    button = saved_[static_cast<std::size_t>(index)];
    return true;
}

bool CMizuToolBarEx::OnQueryInsertOrDelete(int)
{
    return true;
}

void CMizuToolBarEx::OnToolBarChange()
{
    updateGeometry();
}

void CMizuToolBarEx::OnToolBarReset()
{
    RestoreSavedButtons();
}

void CMizuToolBarEx::SetButtonStyle(int index, DropDown style)
{
    const std::vector<unsigned> commands = ButtonCommands();
    if (index < 0 || index >= static_cast<int>(commands.size()) || commands[static_cast<std::size_t>(index)] == 0)
        return;
    const unsigned command = commands[static_cast<std::size_t>(index)];
    styles_[command] = style;
    ApplyStyles();
    if (index < static_cast<int>(saved_.size()))
        saved_[static_cast<std::size_t>(index)].style = style;
    // A drop-down arrow can change a button's layout, so sizes and event filters are set again.
    ShowTextLabels(textLabelsShown_);
}

void CMizuToolBarEx::ShowTextLabels(int on)
{
    // Any value but 0 means labels are shown. Tooltips are on exactly when labels are off, and the
    // value is kept as passed, so callers can repeat the current mode with textLabelsShown_.
    SetShowText(on != 0);
    SetSizes(on != 0 ? labelledSize_ : kPlainButtonSize, iconSize());
    updateGeometry();
    toolTips_ = on == 0;
    textLabelsShown_ = on;
    WatchButtons();
}

// Tooltips are held back by a filter on the buttons while labels show.
void CMizuToolBarEx::WatchButtons()
{
    for (QAction* action : actions())
        if (QWidget* widget = widgetForAction(action)) {
            // This runs after every mode change because the bar may have new button widgets by
            // then; removing first keeps a single filter on those already watched.
            widget->removeEventFilter(this);
            widget->installEventFilter(this);
        }
}

bool CMizuToolBarEx::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows the event before the button sees it; everything else goes on to the
    // base class.
    if (event->type() == QEvent::ToolTip && !toolTips_)
        return true;
    return ui::ToolBar::eventFilter(watched, event);
}

void CMizuToolBarEx::changeEvent(QEvent* event)
{
    ui::ToolBar::changeEvent(event);
    // A new style or palette can disturb the button sizes, so the current mode is applied again,
    // with the labelled size measured earlier.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        ShowTextLabels(textLabelsShown_);
}

void CMizuToolBarEx::ToggleTextLabels()
{
    // Any value other than 0 turns to 0, and 0 turns to 1; the hook after it receives the new
    // value.
    ShowTextLabels(GetShowTextLabels() == 0 ? 1 : 0);
    TextLabelsToggled(textLabelsShown_);
}

void CMizuToolBarEx::Customize()
{
    ToolBarCustomizeDialog dialog(*this);
    dialog.exec();
    // The dialog works on this bar directly, so the mode is reapplied to whatever buttons it left
    // before the hook for derived bars runs.
    ShowTextLabels(textLabelsShown_);
    CustomizeDialogClosed();
}

std::unique_ptr<QMenu> CMizuToolBarEx::MakeContextMenu()
{
    if (toggleLabelsCommand_ == 0 || customizeCommand_ == 0)
        return nullptr;
    // The menu has both a Qt parent and a unique_ptr. That is no double deletion, because a
    // destroyed QObject removes itself from its parent.
    auto menu = std::make_unique<QMenu>(this);
    QAction* labels = menu->addAction(QStringLiteral("ボタンの文字を表示する(&B)"));
    labels->setCheckable(true);
    labels->setChecked(textLabelsShown_ != 0);
    labels->setData(toggleLabelsCommand_);
    menu->addSeparator();
    menu->addAction(QStringLiteral("ボタンのカスタマイズ(&E)..."))->setData(customizeCommand_);
    return menu;
}

bool CMizuToolBarEx::ShowContextMenu(const QPoint& at)
{
    std::unique_ptr<QMenu> menu = MakeContextMenu();
    if (menu == nullptr)
        return true;
    // A dismissed menu returns null and runs nothing. Otherwise the number stored in the entry's
    // data is handled like any command of the bar, reaching the handler set by
    // SetContextMenuCommands.
    if (const QAction* chosen = menu->exec(at))
        HandleOwn({chosen->data().toUInt(), ui::CommandRequest::Run, nullptr});
    return true;
}

} // namespace client
