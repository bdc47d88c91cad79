/*
 * Holds the one shared set of companion hooks, created on first use.
 */
#include "editor/document/CompanionHooks.h"

namespace editor {

CompanionHooks& GetCompanionHooks()
{
    static CompanionHooks hooks;
    return hooks;
}

} // namespace editor
