// The main frame's three toolbars in one row at the top, each with its gripper (a bar dragged
// off floats with the UI layer's window menu): made from their resources, shown,
// hidden and customised by the View menu's commands, and the lists their buttons open.
#include "editor/frame/MainFrame.h"

#include "editor/frame/CustomizableToolbar.h"

#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandActions.h"

#include <QMenu>

#include <array>
#include <memory>

namespace editor {

namespace {

// The buttons that open a list, and the command of the list's first item where it differs.
constexpr std::array<unsigned, 6> kDropDownCommands{30100, 30301, 30401, 30601, 30701, 33001};

unsigned FirstItemOfList(unsigned command)
{
    switch (command) {
    case 30100:
        return 30101;
    case 33001:
        return 35200;
    default:
        return command;
    }
}

} // namespace

template <typename Bar>
Bar* MainFrame::CreateToolbar()
{
    auto bar = std::make_unique<Bar>(*this, [this]() -> ui::CommandTarget& { return Route(); });
    SetBarId(*bar, Bar::kKind.barId);
    bar->SetCustomizeCommand(Bar::kKind.customizeCommand);
    for (unsigned command : kDropDownCommands) {
        auto* menu = new QMenu(bar.get());
        connect(menu, &QMenu::aboutToShow, this, [this, menu, command] { PrepareToolbarDropDownMenu(*menu, command); });
        ui::RouteMenu(*menu, [this]() -> ui::CommandTarget& { return Route(); });
        bar->SetButtonMenu(command, menu);
    }
    if (!bar->LoadToolBarResource(Bar::kKind.resourceId, [this]() -> ui::CommandTarget& { return Route(); }))
        return nullptr;
    bar->ShowTextLabels(0);
    bar->SetGripperHidden(false);
    addToolBar(Qt::TopToolBarArea, bar.get());
    return bar.release();
}

bool MainFrame::CreateToolbars()
{
    generalToolbar_ = CreateToolbar<GeneralToolbar>();
    translationToolbar_ = CreateToolbar<TranslationToolbar>();
    if (hasTradosToolbar_)
        tradosToolbar_ = CreateToolbar<TradosToolbar>();
    return generalToolbar_ != nullptr && translationToolbar_ != nullptr && (!hasTradosToolbar_ || tradosToolbar_ != nullptr);
}

std::vector<std::pair<CustomizableToolbar*, const char*>> MainFrame::Toolbars() const
{
    std::vector<std::pair<CustomizableToolbar*, const char*>> bars;
    if (generalToolbar_ != nullptr)
        bars.emplace_back(generalToolbar_, GeneralToolbar::kKind.stateValue);
    if (translationToolbar_ != nullptr)
        bars.emplace_back(translationToolbar_, TranslationToolbar::kKind.stateValue);
    if (tradosToolbar_ != nullptr)
        bars.emplace_back(tradosToolbar_, TradosToolbar::kKind.stateValue);
    return bars;
}

// The TRADOS bar's commands act only when it exists, and its item is left alone otherwise.
void MainFrame::AddToolbarCommands()
{
    const std::array<std::pair<CustomizableToolbar* MainFrame::*, ToolbarKind>, 3> kinds{{
        {&MainFrame::generalToolbar_, GeneralToolbar::kKind},
        {&MainFrame::translationToolbar_, TranslationToolbar::kKind},
        {&MainFrame::tradosToolbar_, TradosToolbar::kKind},
    }};
    for (const auto& [member, kind] : kinds) {
        const unsigned show = kind.showCommand;
        OnCommand(show, [this, member] {
            if (CustomizableToolbar* bar = this->*member)
                bar->setVisible(!bar->isVisible());
        });
        OnUpdateCommand(show, [this, member](ui::CmdUI& item) {
            if (const CustomizableToolbar* bar = this->*member) {
                item.Enable(true);
                item.SetCheck(bar->isVisible() ? ui::CmdUI::Checked : ui::CmdUI::Unchecked);
            }
        });
        OnCommand(kind.customizeCommand, [this, member] {
            if (CustomizableToolbar* bar = this->*member)
                bar->Customize();
        });
        OnUpdateCommand(kind.customizeCommand, [](ui::CmdUI& item) { item.Enable(true); });
    }
}

void MainFrame::PrepareToolbarDropDownMenu(QMenu& menu, unsigned command)
{
    menu.clear();
    menu.addAction(ui::MakeCommandAction(FirstItemOfList(command), QString(), &menu));
    FillDocumentMenus(menu);
}

void MainFrame::ShowToolbarDropDownMenu(unsigned command, const QRect& button)
{
    QMenu menu;
    PrepareToolbarDropDownMenu(menu, command);
    // Just below the button: the point under its last row of pixels.
    TrackPopupMenu(menu, QPoint(button.left(), button.top() + button.height()));
}

} // namespace editor
