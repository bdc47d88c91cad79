/*
 * Appends whole pieces to a bounded text; after one misfit, even fitting pieces fail.
 */
#include "engine/jaen/WideTextStream.h"

namespace jaen {

bool WideTextWriter::Put(std::u16string_view text)
{
    if (failed_ || text.size() > capacity_ - text_.size()) {
        failed_ = true;
        return false;
    }
    text_ += text;
    return true;
}

} // namespace jaen
