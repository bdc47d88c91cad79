// The strings a client hands a markup translation with its start context: those of an
// IStringArrayTranslationContext, in order, or none.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"

#include <string>
#include <vector>

namespace server {

// The context's strings; none when it is null, is no string array or fails a call.
std::vector<std::u16string> StartContextStrings(IDispatch* startContext);

} // namespace server
