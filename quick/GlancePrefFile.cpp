/*
 * Binds the preference object to its registry key when constructed.
 */
#include "quick/GlancePrefFile.h"

namespace quick {

GlancePrefFile::GlancePrefFile()
{
    SetKeyPath(client::kCompanyKeyName, "Glance", "Glance Preferences");
}

} // namespace quick
