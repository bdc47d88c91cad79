// The process-wide translation lock: every chain pulls each token through its stages
// under it, after re-applying its own settings to the engine-wide state, and a request
// that needs the engine to itself holds it for its whole run. It may be taken again by
// the thread that holds it.
#pragma once

#include <mutex>

namespace enja {

std::recursive_mutex& TranslationLock();

} // namespace enja
