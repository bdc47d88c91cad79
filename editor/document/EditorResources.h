// The editor's own per-language resources (its alert templates), made searchable once.
#pragma once

namespace editor {

void UseEditorResources();

} // namespace editor
