#include "client/framework/PropertySheetBase.h"

#include "client/framework/AppBase.h"
#include "client/framework/ApplicationInfo.h"
#include "client/framework/WorkArea.h"
#include "common/prefs/PrefFile.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>

namespace client {

RECT PositionSheetRect(RECT sheet, LONG referenceTop, const RECT& workArea)
{
    if (sheet.top <= referenceTop + 25) {
        const LONG height = sheet.bottom - sheet.top;
        sheet.top = referenceTop + 25;
        sheet.bottom = sheet.top + height;
    }
    ClampRectToArea(sheet, workArea.left, workArea.top, workArea.right, workArea.bottom);
    return sheet;
}

struct PropertySheetBase::StateKey {
    PrefFile preferences;
    std::string totalPages;
    std::string activePage;
};

PropertySheetBase::PropertySheetBase(const QString& caption, QWidget* parent, int firstPage, unsigned iconId)
    : ui::PropertySheet(caption, parent, firstPage), reference_(parent), iconId_(iconId)
{
    SetHelpHook([](int) {
        if (AppBase* application = AppBase::Instance())
            application->WinHelp();
    });
}

PropertySheetBase::~PropertySheetBase() = default;

void PropertySheetBase::AddOwnedPage(std::unique_ptr<ui::PropertyPage> page)
{
    ownedPages_.push_back(std::move(page));
}

int PropertySheetBase::DoModal()
{
    if (iconId_ != 0)
        SetIcon(QApplication::windowIcon());
    // The sheet's widgets take over the pages; those not yet added stay owned here.
    for (std::unique_ptr<ui::PropertyPage>& page : ownedPages_)
        AddPage(page.release());
    ownedPages_.clear();
    restored_ = false;
    return ui::PropertySheet::DoModal();
}

std::string PropertySheetBase::GetStateName()
{
    ApplicationInfo* info = ApplicationInfo::Global();
    return info != nullptr ? info->GetInternalName() : std::string();
}

bool PropertySheetBase::OpenStateKey(StateKey& key)
{
    ApplicationInfo* info = ApplicationInfo::Global();
    const std::string state = GetStateName();
    const std::string application = info != nullptr ? info->GetAppKeyName() : std::string();
    if (state.empty() || application.empty())
        return false;
    key.preferences.SetKeyPath(kCompanyKeyName, application, "PropertyPage");
    key.totalPages = state + "_TotalPages";
    key.activePage = state + "_ActivePageIndex";
    return true;
}

void PropertySheetBase::SaveActivePage()
{
    StateKey key;
    if (!OpenStateKey(key))
        return;
    key.preferences.WriteInt(key.totalPages.c_str(), GetPageCount());
    key.preferences.WriteInt(key.activePage.c_str(), GetActiveIndex());
}

void PropertySheetBase::RestoreActivePage()
{
    StateKey key;
    if (!OpenStateKey(key))
        return;
    std::int32_t total = 0;
    std::int32_t active = 0;
    if (!key.preferences.ReadInt(key.totalPages.c_str(), total) || total != GetPageCount())
        return;
    if (key.preferences.ReadInt(key.activePage.c_str(), active) && active >= 0 && active < GetPageCount())
        SetActivePage(active);
}

void PropertySheetBase::PositionSheet()
{
    const QWidget* reference = reference_ != nullptr ? reference_ : parentWidget();
    if (reference == nullptr)
        return;
    const QRect frame = frameGeometry();
    const RECT placed = PositionSheetRect({frame.left(), frame.top(), frame.left() + frame.width(),
                                           frame.top() + frame.height()},
                                          reference->frameGeometry().top(), DesktopWorkArea());
    move(placed.left, placed.top);
    update();
}

void PropertySheetBase::showEvent(QShowEvent* event)
{
    if (!restored_) {
        restored_ = true;
        RestoreActivePage();
    }
    PositionSheet();
    if (hideApply_)
        HideApplyButton();
    ui::PropertySheet::showEvent(event);
}

void PropertySheetBase::OnOK()
{
    BeforeOK();
    SaveActivePage();
    ui::PropertySheet::OnOK();
    if (result() == ui::IDOK)
        AfterOK();
}

void PropertySheetBase::reject()
{
    SaveActivePage();
    ui::PropertySheet::reject();
}

} // namespace client
