// The term extractor library's module: the lock count that every live object, server lock
// and running thread of the library holds, which DllCanUnloadNow answers from.
#pragma once

#include "platform/com/Module.h"

namespace termextract {

com::Module& TermExtractorModule();

} // namespace termextract
