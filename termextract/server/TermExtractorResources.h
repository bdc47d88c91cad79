// The library's own resource set: its dialog templates, in Japanese only, looked up here
// rather than among the host program's resources, whose ids may be the same.
#pragma once

#include "platform/xml/Node.h"

namespace termextract {

// The dialog template `id`, or a null node.
xml::Node TermExtractorDialogTemplate(unsigned id);

} // namespace termextract
