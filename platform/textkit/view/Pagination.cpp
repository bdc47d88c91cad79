/*
 * Fills pages greedily in one pass.
 */
#include "platform/textkit/view/Pagination.h"

namespace textkit {

std::vector<std::size_t> PaginateRows(const std::vector<qreal>& rowHeights, qreal pageHeight)
{
    std::vector<std::size_t> starts;
    qreal used = 0;
    for (std::size_t row = 0; row < rowHeights.size(); ++row) {
        // Heights 60, 50, 120 on a page of 100 give starts 0, 1, 2. Zero-height rows alone never
        // force a break.
        if (starts.empty() || (used > 0 && used + rowHeights[row] > pageHeight)) {
            starts.push_back(row);
            used = 0;
        }
        used += rowHeights[row];
    }
    return starts;
}

} // namespace textkit
