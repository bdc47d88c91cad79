// The order of stored user-dictionary entries, field by field in the record's order: two
// entries are the same entry when no field tells them apart. A look-up delivers each
// user-dictionary entry once by it.
#pragma once

#include "engine/enja/userdict/UDEntryInOSS_EX.h"

namespace enja {

bool UDEntryLess(const UDEntryInOSS_EX& a, const UDEntryInOSS_EX& b);

} // namespace enja
