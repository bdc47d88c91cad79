// The editor's own per-language resources (its alert and dialog templates), made searchable
// once.
#pragma once

#include "platform/xml/Node.h"

namespace editor {

void UseEditorResources();

// The editor's dialog template `id` in the interface language; the editor's dialogs exist in
// English and Japanese, and English stands in for the others. Empty when there is none.
xml::Node EditorDialogTemplate(unsigned id);

} // namespace editor
