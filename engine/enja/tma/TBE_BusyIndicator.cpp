/*
 * Provides the engine's one shared indicator, built on first use.
 */
#include "engine/enja/tma/TBE_BusyIndicator.h"

namespace enja {

MortarTBE_BusyIndicator& TheMortarTBE_BusyIndicator()
{
    static MortarTBE_BusyIndicator indicator;
    return indicator;
}

} // namespace enja
