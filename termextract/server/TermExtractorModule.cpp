/*
 * Keeps the one module object, made on first use.
 */
#include "termextract/server/TermExtractorModule.h"

namespace termextract {

com::Module& TermExtractorModule()
{
    static com::Module module;
    return module;
}

} // namespace termextract
