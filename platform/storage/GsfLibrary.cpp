#include "platform/storage/GsfLibrary.h"

#include <gsf/gsf-utils.h>

#include <mutex>

namespace storage {

void InitializeGsf()
{
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

} // namespace storage
