// The quick translator's own preferences, under HKEY_CURRENT_USER in
// Software\Quillmark_Corp\KMaxV4\Glance\Glance Preferences.
#pragma once

#include "quick/ProgramPrefFile.h"

namespace quick {

class GlancePrefFile : public ProgramPrefFile {
public:
    // Names the key and creates it when missing.
    GlancePrefFile();
};

} // namespace quick
