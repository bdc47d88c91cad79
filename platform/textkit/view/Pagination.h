// Cutting rows into pages for printing: a page starts with the first row that did not fit on
// the page before it; a row taller than a page has a page of its own.
#pragma once

#include <QtGlobal>

#include <cstddef>
#include <vector>

namespace textkit {

// The index of each page's first row; none when there are no rows.
std::vector<std::size_t> PaginateRows(const std::vector<qreal>& rowHeights, qreal pageHeight);

} // namespace textkit
