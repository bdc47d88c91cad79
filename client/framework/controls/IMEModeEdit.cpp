/*
 * Sets the input method on focus and connects the standard edit commands to the line edit's own
 * slots. The update handlers decide whether a menu item is enabled, and the command handlers do
 * the work.
 */
#include "client/framework/controls/IMEModeEdit.h"

#include "client/framework/controls/EditCommands.h"
#include "platform/ui/CmdUI.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace client {

void IMEModeEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (imeMode_ == eIMEModeOn)
        IMEControl::Instance().OpenIME(*this);
    else if (imeMode_ == eIMEModeOff)
        IMEControl::Instance().CloseIME(*this);
}

IMEModeEditWithCommands::IMEModeEditWithCommands(QWidget* parent) : IMEModeEdit(parent)
{
    // Cut, Copy and Clear share this condition because each acts on the selection.
    const auto enableWithSelection = [this](ui::CmdUI& item) { item.Enable(hasSelectedText()); };
    OnUpdateCommand(ID_EDIT_CUT, enableWithSelection);
    OnUpdateCommand(ID_EDIT_COPY, enableWithSelection);
    OnUpdateCommand(ID_EDIT_CLEAR, enableWithSelection);
    OnUpdateCommand(ID_EDIT_PASTE, [](ui::CmdUI& item) {
        // The clipboard may give no data object at all, hence the null test before the text test.
        const QMimeData* package = QApplication::clipboard()->mimeData();
        item.Enable(package != nullptr && package->hasText());
    });
    OnUpdateCommand(ID_EDIT_SELECT_ALL, [](ui::CmdUI& item) { item.Enable(true); });
    OnUpdateCommand(ID_EDIT_UNDO, [this](ui::CmdUI& item) { item.Enable(isUndoAvailable()); });
    OnCommand(ID_EDIT_CUT, [this] { cut(); });
    OnCommand(ID_EDIT_COPY, [this] { copy(); });
    OnCommand(ID_EDIT_PASTE, [this] { paste(); });
    OnCommand(ID_EDIT_CLEAR, [this] {
        // Without a selection del() would remove the character to the right of the cursor, so
        // Clear then does nothing.
        if (hasSelectedText())
            del();
    });
    OnCommand(ID_EDIT_SELECT_ALL, [this] { selectAll(); });
    OnCommand(ID_EDIT_UNDO, [this] { undo(); });
}

} // namespace client
