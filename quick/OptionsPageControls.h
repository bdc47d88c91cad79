// What the options sheet and its pages share: their resources (pages and texts in the three
// interface languages), following a check box's clicks with the page's update of its
// dependent controls, and enabling a control the template may lack.
#pragma once

#include "client/framework/PropertyPageBase.h"

#include "platform/xml/Node.h"

#include <QString>

namespace quick {

// Makes the sheet's pages and texts known to the window layer (once).
void UseOptionsResources();
// A text of the sheet's in the interface language; empty when there is none.
QString OptionsString(unsigned id);
// A dialog of the sheet's in the interface language, or in English where that language has
// none; a null node when there is none at all.
xml::Node OptionsDialogTemplate(unsigned id);

// Runs the page's UpdateControls whenever the check box `checkBoxId` is clicked.
void UpdateOnClick(client::PropertyPageBase& page, int checkBoxId);
// Enables or disables the control; nothing when the template has none.
void EnableControl(const client::PropertyPageBase& page, int id, bool enabled);

} // namespace quick
