/*
 * Walks both texts in step, returning at the first byte that decides their order.
 */
#include "engine/enja/dict/Collation.h"

#include "platform/text/CaseFold.h"
#include "platform/text/ShiftJis.h"

#include <limits>

namespace enja {

int CompareHeadwordsN(const char* a, const char* b, std::size_t n)
{
    bool trail = false;
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<BYTE>(a[i]);
        const auto cb = static_cast<BYTE>(b[i]);
        // When a ends, b's byte decides: 0 if b ends too, otherwise negative.
        if (ca == 0)
            return -static_cast<int>(cb);
        if (ca != cb) {
            if (trail)
                return ca - cb;
            const int difference = static_cast<BYTE>(text::AsciiToLower(a[i])) - static_cast<BYTE>(text::AsciiToLower(b[i]));
            if (difference != 0)
                return difference;
        }
        // One flag serves both texts, because bytes reaching this line are equal or differ only in
        // ASCII case.
        trail = !trail && text::IsSjisLeadByte(ca);
    }
    return 0;
}

int CompareHeadwords(const char* a, const char* b)
{
    return CompareHeadwordsN(a, b, std::numeric_limits<std::size_t>::max());
}

} // namespace enja
