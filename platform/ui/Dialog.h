// Dialogs from dialog templates in the class library's manner. A template gives the
// caption, the font (in points) whose size sets the dialog units, and the controls by id
// with their places in dialog units: static texts and icons, push and default buttons,
// check boxes (three-state ones too), radio buttons (a "group" one starts a new group), group boxes, edits, combo boxes,
// list boxes, list views, progress bars and hot-key fields. A dialog ends with a code: 1
// (OK), 2 (Cancel) or the id given to EndDialog; OK and Cancel run OnOK and OnCancel,
// and another button runs the dialog's handler of its id. A control the template lacks
// answers none, and a program may put its own widget in place of one.
//   <dialog id="300" caption="Confirm" font="9" width="186" height="60">
//     <static id="-1" text="Go on?" x="7" y="7" width="120" height="8"/>
//     <button id="1" text="OK" default="1" x="129" y="7" width="50" height="14"/>
//   </dialog>
#pragma once

#include "platform/ui/CommandTarget.h"
#include "platform/xml/Node.h"

#include <QDialog>

#include <map>

class QButtonGroup;

namespace ui {

class Dialog : public QDialog, public CommandTarget {
    Q_OBJECT

public:
    // The dialog of template `templateId` in the interface language.
    explicit Dialog(unsigned templateId, QWidget* parent = nullptr);
    Dialog(const xml::Node& dialogTemplate, QWidget* parent = nullptr);

    // Shows the dialog modally, centred on its parent; its end code, or -1 when the
    // template is missing or is no dialog.
    int DoModal();
    // Shows the dialog without waiting; false when the template is missing.
    bool Create();
    void EndDialog(int code);

    // Once the controls exist; true gives the focus to the first control that takes it.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // The control with `id`, or null when the template has none.
    QWidget* GetDlgItem(int id) const;
    // Puts `replacement` (which the dialog takes) where control `id` was, under the same id;
    // false when there is no such control.
    bool ReplaceControl(int id, QWidget* replacement);
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    // 0 unchecked, 1 checked, 2 indeterminate; -1 for no check box or radio button.
    int IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, int state);

    // Pixels of `units` horizontal and vertical dialog units in the dialog's font.
    QPoint DialogUnitsToPixels(QPoint units) const;
    bool HasTemplate() const { return bool(template_); }

protected:
    // Builds the controls from the template once (a property page builds when first shown).
    bool Build();
    void reject() override;
    bool event(QEvent* event) override;

private:
    void AddControl(const xml::Node& element);
    void OnButton(int id);

    xml::Node template_;
    bool built_ = false;
    int endCode_ = 2;
    QSize unit_{1, 1};
    std::map<int, QWidget*> controls_;
    QButtonGroup* radioGroup_ = nullptr;
};

} // namespace ui
