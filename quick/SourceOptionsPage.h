// The options sheet's "Source" page (template 207): whether the source comes from the
// clipboard (and the window then comes forward), whether it is translated as it is typed, and
// the pause in typing before that translation starts.
#pragma once

#include "client/framework/PropertyPageBase.h"

namespace quick {

// The pause is stored between these bounds, in milliseconds.
inline constexpr int kShortestTypingPause = 500;
inline constexpr int kLongestTypingPause = 5000;

class SourceOptionsPage : public client::PropertyPageBase {
public:
    SourceOptionsPage();

    bool OnInitDialog() override;
    void LoadFromPreferences() override;
    // The pause is written as typed, brought within its bounds; a text that is no number
    // counts as 0.
    void SaveToPreferences() override;
    // Bringing the window forward follows the clipboard box; the pause follows the
    // translate-as-typed box.
    void UpdateControls() override;
};

} // namespace quick
