#include "platform/text/PagedCodeTable.h"

#include <algorithm>
#include <stdexcept>

namespace text::codecs {

PagedCodeTable::PagedCodeTable(const std::vector<std::uint16_t>& whole)
{
    if (whole.size() != kKeys)
        throw std::invalid_argument("a paged code table is made from 65,536 values");
    Page page;
    for (std::size_t high = 0; high < pageOf_.size(); ++high) {
        std::copy_n(whole.begin() + static_cast<std::ptrdiff_t>(high * page.size()), page.size(), page.begin());
        pageOf_[high] = StoredPageOf(page);
    }
    pages_.shrink_to_fit();
}

// The index of a stored page equal to the given one, stored now if there is none yet.
std::uint16_t PagedCodeTable::StoredPageOf(const Page& page)
{
    const auto stored = std::find(pages_.begin(), pages_.end(), page);
    if (stored != pages_.end())
        return static_cast<std::uint16_t>(stored - pages_.begin());
    pages_.push_back(page);
    return static_cast<std::uint16_t>(pages_.size() - 1);
}

} // namespace text::codecs
