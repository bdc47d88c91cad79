#include "platform/ui/PropertySheet.h"

#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace ui {

bool PropertyPage::Make()
{
    if (!made_) {
        made_ = Build();
    }
    return made_;
}

void PropertyPage::SetModified(bool changed)
{
    if (changed && sheet_ != nullptr) {
        sheet_->PageChanged();
    }
}

PropertySheet::PropertySheet(const QString& caption, QWidget* parent, int startPage)
    : QDialog(parent), tabs_(new QTabBar(this)), stack_(new QStackedWidget(this)), startPage_(startPage)
{
    setWindowTitle(caption);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    apply_ = buttons->button(QDialogButtonBox::Apply);
    apply_->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(stack_);
    layout->addWidget(buttons);
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, [this] { RunGuarded([this] { OnOK(); }); });
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &PropertySheet::reject);
    connect(apply_, &QPushButton::clicked, this, [this] { RunGuarded([this] { Apply(); }); });
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) { SetActivePage(index); });
}

void PropertySheet::AddPage(PropertyPage* page)
{
    page->sheet_ = this;
    page->setParent(stack_, Qt::Widget);
    pages_.push_back(page);
    tabs_->addTab(page->windowTitle());
    stack_->addWidget(page);
}

bool PropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount() || index == active_) {
        tabs_->setCurrentIndex(active_);
        return index == active_;
    }
    if (active_ >= 0 && !pages_[static_cast<std::size_t>(active_)]->OnKillActive()) {
        tabs_->setCurrentIndex(active_);
        return false;
    }
    PropertyPage* page = pages_[static_cast<std::size_t>(index)];
    page->Make();
    tabs_->setTabText(index, page->windowTitle());
    active_ = index;
    tabs_->setCurrentIndex(index);
    stack_->setCurrentWidget(page);
    page->OnSetActive();
    return true;
}

void PropertySheet::HideApplyButton()
{
    apply_->hide();
}

int PropertySheet::DoModal()
{
    for (int index = 0; index < GetPageCount(); ++index) {
        tabs_->setTabText(index, pages_[static_cast<std::size_t>(index)]->windowTitle());
    }
    active_ = -1;
    SetActivePage(startPage_ < GetPageCount() ? startPage_ : 0);
    endCode_ = IDCANCEL;
    exec();
    return endCode_;
}

bool PropertySheet::Apply()
{
    if (active_ >= 0 && !pages_[static_cast<std::size_t>(active_)]->OnKillActive()) {
        return false;
    }
    for (PropertyPage* page : pages_) {
        if (page->IsMade() && !page->OnApply()) {
            return false;
        }
    }
    apply_->setEnabled(false);
    return true;
}

void PropertySheet::PageChanged()
{
    apply_->setEnabled(true);
}

void PropertySheet::OnOK()
{
    if (Apply()) {
        EndSheet(IDOK);
    }
}

void PropertySheet::EndSheet(int code)
{
    endCode_ = code;
    done(code);
}

void PropertySheet::reject()
{
    for (PropertyPage* page : pages_) {
        if (page->IsMade()) {
            RunGuarded([page] { page->OnReset(); });
        }
    }
    endCode_ = IDCANCEL;
    done(IDCANCEL);
}

void PropertySheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && help_) {
        RunGuarded([this] { help_(active_); });
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace ui
