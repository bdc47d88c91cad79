// What the document needs of its host views before the editor's frame and views exist: a
// view shows the document in one of the named layouts ("SideBySide" and the others), which
// the document reads and sets by name.
#pragma once

#include "platform/ui/View.h"

#include <string>

namespace editor {

class TranslatorAssistantViewBase : public ui::View {
public:
    using ui::View::View;

    virtual std::string GetLayoutName() const = 0;
    // A layout the view does not offer leaves it as it is.
    virtual void SetLayoutByName(const std::string& name) = 0;
};

} // namespace editor
