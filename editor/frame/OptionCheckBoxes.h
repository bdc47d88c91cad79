// What the editor's option pages share: a page's check boxes as a table of the editor's
// boolean preferences, loaded (writing missing defaults back) and saved by the rules of the
// options pages, and the page templates of the interface language from the frame's
// resources.
#pragma once

#include "platform/xml/Node.h"

#include <span>

namespace ui {
class Dialog;
}

namespace editor {

// One check box of a page and the preference of the editor's preference file it shows.
struct CheckBoxPreference {
    const char* name;
    int checkBox;
    bool defaultValue;
};

// Checks every box by its preference; a missing preference is written with its default,
// whether or not the page's template holds the box.
void LoadCheckBoxes(ui::Dialog& page, std::span<const CheckBoxPreference> boxes);
// Stores the state of every box the template holds where it differs from the stored value;
// the preference of a box the template lacks is left as it is.
void SaveCheckBoxes(const ui::Dialog& page, std::span<const CheckBoxPreference> boxes);

// The option page template `id` by its name in the interface language, or where the frame's
// resources lack that language, the copy they give in its place; a null node when there is
// none.
xml::Node OptionPageTemplate(unsigned id);

} // namespace editor
