/*
 * Points the shared preference class at this program's own key.
 */
#include "roundtrip/RetracePrefFile.h"

namespace roundtrip {

RetracePrefFile::RetracePrefFile()
{
    SetKeyPath(client::kCompanyKeyName, "Retrace", "Preferences");
}

} // namespace roundtrip
