// The resources of the editor's application and frame (menus, keys, bars, dialogs and
// strings) in English and Japanese; every other interface language takes the Japanese ones.
#pragma once

namespace editor {

// Makes the frame's resources and the document's searchable, the frame's first; once.
void UseFrameResources();

} // namespace editor
