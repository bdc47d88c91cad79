#include "client/framework/ToolBarCustomizeDialog.h"

#include "client/framework/CMizuToolBarEx.h"
#include "common/prefs/UILanguage.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace client {
namespace {

enum Text { kTitle, kAvailable, kCurrent, kAdd, kRemove, kMoveUp, kMoveDown, kReset, kClose, kSeparator, kHelp, kTextCount };

using Texts = std::array<const char*, kTextCount>;

const Texts& TextsOf(int language)
{
    static const Texts english{"Customize Toolbar", "A&vailable buttons:", "&Toolbar buttons:", "&Add ->",
                               "<- &Remove", "Move &Up", "Move &Down", "R&eset", "&Close", "Separator", "&Help"};
    static const Texts japanese{"ツール バーのカスタマイズ", "利用できるボタン(&V):", "現在のボタン(&T):", "追加(&A) ->",
                                "<- 削除(&R)", "上へ移動(&U)", "下へ移動(&D)", "リセット(&E)", "閉じる(&C)", "区切り", "ヘルプ(&H)"};
    static const Texts spanish{"Personalizar barra de herramientas", "Botones &disponibles:",
                               "Botones de la &barra:", "&Agregar ->", "<- &Quitar", "&Subir", "Ba&jar",
                               "&Restablecer", "&Cerrar", "Separador", "Ay&uda"};
    return language == 1 ? japanese : language == 2 ? spanish : english;
}

QString TextOf(Text text)
{
    return QString::fromUtf8(TextsOf(UILanguageIndex)[text]);
}

QListWidgetItem* MakeItem(const ToolBarButton& button, QIcon icon)
{
    const QString text = button.command == 0 ? TextOf(kSeparator) : button.label.trimmed();
    auto* item = new QListWidgetItem(icon, text);
    item->setData(Qt::UserRole, button.command);
    return item;
}

} // namespace

ToolBarCustomizeDialog::ToolBarCustomizeDialog(CMizuToolBarEx& toolBar, QWidget* parent)
    : QDialog(parent != nullptr ? parent : toolBar.window()), toolBar_(toolBar), available_(new QListWidget(this)),
      current_(new QListWidget(this))
{
    setWindowTitle(TextOf(kTitle));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(TextOf(kAvailable), this), 0, 0);
    layout->addWidget(new QLabel(TextOf(kCurrent), this), 0, 2);
    layout->addWidget(available_, 1, 0);
    layout->addWidget(current_, 1, 2);
    auto* middle = new QVBoxLayout;
    auto* side = new QVBoxLayout;
    const auto addButton = [this](QVBoxLayout* column, Text text, void (ToolBarCustomizeDialog::*action)()) {
        auto* button = new QPushButton(TextOf(text), this);
        connect(button, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        column->addWidget(button);
    };
    addButton(middle, kAdd, &ToolBarCustomizeDialog::Add);
    addButton(middle, kRemove, &ToolBarCustomizeDialog::Remove);
    middle->addStretch();
    auto* close = new QPushButton(TextOf(kClose), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    side->addWidget(close);
    addButton(side, kReset, &ToolBarCustomizeDialog::Reset);
    addButton(side, kMoveUp, &ToolBarCustomizeDialog::MoveUp);
    addButton(side, kMoveDown, &ToolBarCustomizeDialog::MoveDown);
    addButton(side, kHelp, &ToolBarCustomizeDialog::Help);
    side->addStretch();
    layout->addLayout(middle, 1, 1);
    layout->addLayout(side, 1, 3);
    Fill();
}

// The available list: a separator, then each saved button that is not on the bar.
void ToolBarCustomizeDialog::Fill()
{
    available_->clear();
    current_->clear();
    const std::vector<ToolBarButton> buttons = toolBar_.GetButtons();
    available_->addItem(MakeItem({}, {}));
    ToolBarButton saved;
    for (int index = 0; toolBar_.OnGetButtonInfo(index, saved); ++index) {
        const bool onBar = std::any_of(buttons.begin(), buttons.end(),
                                       [&](const ToolBarButton& button) { return button.command == saved.command; });
        if (saved.command != 0 && !onBar)
            available_->addItem(MakeItem(saved, toolBar_.CommandButton(saved.command)->icon()));
    }
    for (const ToolBarButton& button : buttons) {
        const QAction* action = button.command != 0 ? toolBar_.CommandButton(button.command) : nullptr;
        current_->addItem(MakeItem(button, action != nullptr ? action->icon() : QIcon()));
    }
}

void ToolBarCustomizeDialog::Apply(const std::vector<ToolBarButton>& buttons, int chosen)
{
    toolBar_.SetButtons(buttons);
    toolBar_.OnToolBarChange();
    Fill();
    current_->setCurrentRow(std::min(chosen, current_->count() - 1));
}

void ToolBarCustomizeDialog::Add()
{
    const QListWidgetItem* item = available_->currentItem();
    if (item == nullptr)
        return;
    std::vector<ToolBarButton> buttons = toolBar_.GetButtons();
    const int at = current_->currentRow() >= 0 ? current_->currentRow() : static_cast<int>(buttons.size());
    if (!toolBar_.OnQueryInsertOrDelete(at))
        return;
    const unsigned command = item->data(Qt::UserRole).toUInt();
    ToolBarButton button{command, ui::ToolBar::DropDown::None, {}};
    ToolBarButton saved;
    for (int index = 0; toolBar_.OnGetButtonInfo(index, saved); ++index)
        if (command != 0 && saved.command == command)
            button = saved;
    buttons.insert(buttons.begin() + at, button);
    Apply(buttons, at);
}

void ToolBarCustomizeDialog::Remove()
{
    const int at = current_->currentRow();
    if (at < 0 || !toolBar_.OnQueryInsertOrDelete(at))
        return;
    std::vector<ToolBarButton> buttons = toolBar_.GetButtons();
    buttons.erase(buttons.begin() + at);
    Apply(buttons, at);
}

void ToolBarCustomizeDialog::MoveUp()
{
    const int at = current_->currentRow();
    if (at <= 0)
        return;
    std::vector<ToolBarButton> buttons = toolBar_.GetButtons();
    std::swap(buttons[static_cast<std::size_t>(at)], buttons[static_cast<std::size_t>(at - 1)]);
    Apply(buttons, at - 1);
}

void ToolBarCustomizeDialog::MoveDown()
{
    const int at = current_->currentRow();
    if (at < 0 || at + 1 >= current_->count())
        return;
    std::vector<ToolBarButton> buttons = toolBar_.GetButtons();
    std::swap(buttons[static_cast<std::size_t>(at)], buttons[static_cast<std::size_t>(at + 1)]);
    Apply(buttons, at + 1);
}

void ToolBarCustomizeDialog::Help()
{
    toolBar_.OnCustomizeHelp();
}

void ToolBarCustomizeDialog::Reset()
{
    toolBar_.OnToolBarReset();
    Fill();
}

} // namespace client
