// The base of the options dialogs: a property sheet that owns its pages, shows the
// program's icon, never shows Apply, reopens on the page the user left (kept per program
// under "PropertyPage"), keeps itself below its parent's top edge and inside the work
// area, and sends the Help key to the program's help.
#pragma once

#include "client/engine/Rect.h"
#include "platform/ui/PropertySheet.h"

#include <memory>
#include <string>
#include <vector>

namespace client {

// Where a sheet goes: at least 25 pixels below the reference window's top edge, then
// inside the work area.
RECT PositionSheetRect(RECT sheet, LONG referenceTop, const RECT& workArea);

class PropertySheetBase : public ui::PropertySheet {
public:
    PropertySheetBase(const QString& caption, QWidget* parent, int firstPage, unsigned iconId);
    ~PropertySheetBase() override;

    // The sheet takes the page; pages are added to the sheet in this order when it opens.
    void AddOwnedPage(std::unique_ptr<ui::PropertyPage> page);
    int DoModal();

    virtual void SaveActivePage();
    virtual void RestoreActivePage();
    virtual void BeforeOK() {}
    virtual void AfterOK() {}
    // The program's internal name.
    virtual std::string GetStateName();
    virtual void PositionSheet();

    void SetHideApply(bool hide) { hideApply_ = hide; }
    unsigned GetIconId() const { return iconId_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void OnOK() override;

private:
    // The preference file of the sheet state and the value names, or nothing.
    struct StateKey;
    bool OpenStateKey(StateKey& key);

    std::vector<std::unique_ptr<ui::PropertyPage>> ownedPages_;
    QWidget* reference_;
    bool hideApply_ = true;
    unsigned iconId_;
    bool restored_ = false;
};

} // namespace client
