#include "platform/storage/GsfLibrary.h"

#include <gsf/gsf-utils.h>

#include <mutex>

namespace storage {

namespace {

void Discard(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

} // namespace

void InitializeGsf()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        // Files are checked before libgsf reads them and refused with a message of their
        // own; what libgsf would add about the parts it tolerates goes nowhere.
        g_log_set_handler("libgsf:msole", static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK), Discard, nullptr);
    });
}

} // namespace storage
