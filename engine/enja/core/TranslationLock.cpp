#include "engine/enja/core/TranslationLock.h"

namespace enja {

std::recursive_mutex& TranslationLock()
{
    static std::recursive_mutex lock;
    return lock;
}

} // namespace enja
