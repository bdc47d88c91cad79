// The back-translation program's preferences, under HKEY_CURRENT_USER in
// Software\Quillmark_Corp\KMaxV4\Retrace\Preferences: the quick translator's values under the
// same names, read and written only by the window the program made for the user.
#pragma once

#include "quick/ProgramPrefFile.h"

namespace roundtrip {

class RetracePrefFile : public quick::ProgramPrefFile {
public:
    // Names the key and creates it when missing.
    RetracePrefFile();
};

} // namespace roundtrip
