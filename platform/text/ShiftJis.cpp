#include "platform/text/ShiftJis.h"

namespace text {

namespace {

bool IsLead(char c) { return IsSjisLeadByte(static_cast<BYTE>(c)); }

} // namespace

const char* SjisNext(const char* p)
{
    if (*p == '\0')
        return p;
    if (IsLead(*p) && p[1] != '\0')
        return p + 2;
    return p + 1;
}

const char* SjisPrev(const char* start, const char* p)
{
    if (p <= start)
        return start;
    // Every byte without a lead-byte value ends a character, so characters restart right
    // after the last such byte before p - 1; the lead-byte values from there pair up.
    const char* q = p - 1;
    while (q > start && IsLead(q[-1]))
        --q;
    const auto leadRun = (p - 1) - q;
    return leadRun % 2 == 1 ? p - 2 : p - 1;
}

std::size_t SjisCharLength(std::string_view s, std::size_t offset)
{
    if (offset >= s.size())
        return 0;
    const bool pair = IsLead(s[offset]) && offset + 1 < s.size() && s[offset + 1] != '\0';
    return pair ? 2 : 1;
}

} // namespace text
