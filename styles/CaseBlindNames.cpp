/*
 * Compares two UTF-16 names by ICU's full case folding, with explicit lengths, so neither view
 * needs a terminating null.
 */
#include "styles/CaseBlindNames.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace styles {

bool NamesEqualIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    UErrorCode status = U_ZERO_ERROR;
    const int order = u_strCaseCompare(reinterpret_cast<const UChar*>(a.data()), static_cast<int32_t>(a.size()),
                                       reinterpret_cast<const UChar*>(b.data()), static_cast<int32_t>(b.size()),
                                       U_FOLD_CASE_DEFAULT, &status);
    // A comparison that ICU reports as failed counts as unequal.
    return U_SUCCESS(status) && order == 0;
}

} // namespace styles
