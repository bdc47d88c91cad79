// The editor frame's own per-language resources, in English and Japanese; Japanese stands in
// for the other interface languages.
#pragma once

#include "platform/ui/Resources.h"

namespace editor {

// The set, made searchable on first use.
const ui::ResourceSet& FrameResources();

} // namespace editor
