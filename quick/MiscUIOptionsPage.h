// The options sheet's "Miscellaneous" page (template 206): whether the window floats, stays
// in place, shows the source pane (and how the panes are laid out), the menu bar and the
// status bar.
#pragma once

#include "client/framework/PropertyPageBase.h"

namespace quick {

class MiscUIOptionsPage : public client::PropertyPageBase {
public:
    MiscUIOptionsPage();

    bool OnInitDialog() override;
    void LoadFromPreferences() override;
    void SaveToPreferences() override;
    // The two pane-layout boxes are enabled only while the source pane is shown.
    void UpdateControls() override;
};

} // namespace quick
