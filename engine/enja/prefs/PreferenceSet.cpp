/*
 * Reads and writes named preferences as narrow text through the helper held in preferences_;
 * GetBool rests on GetString and PreferenceNumber, so a missing or non-numeric value counts as
 * off.
 */
#include "engine/enja/prefs/PreferenceSet.h"

#include "common/services/StringConversion.h"

#include <algorithm>
#include <limits>

namespace enja {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

std::int32_t PreferenceNumber(std::string_view value)
{
    std::size_t at = 0;
    while (at < value.size() && IsBlank(value[at]))
        ++at;
    const bool negative = at < value.size() && value[at] == '-';
    if (at < value.size() && (value[at] == '-' || value[at] == '+'))
        ++at;
    std::int64_t number = 0;
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    // The cap is applied after each digit, so a long run of digits cannot overflow 64 bits:
    // "99999999999" stops at 2147483648, which gives -2147483648 with a minus sign and 2147483647
    // without one.
    for (; at < value.size() && value[at] >= '0' && value[at] <= '9'; ++at)
        number = std::min(number * 10 + (value[at] - '0'), kLimit);
    if (negative)
        return static_cast<std::int32_t>(-number);
    return static_cast<std::int32_t>(std::min(number, kLimit - 1));
}

std::string PreferenceSet::GetString(std::string_view name) const
{
    return client::WideToNarrow(preferences_.GetPreference(client::NarrowToWideString(name)));
}

bool PreferenceSet::GetBool(std::string_view name) const
{
    return PreferenceNumber(GetString(name)) != 0;
}

void PreferenceSet::Put(std::string_view name, std::string_view value) const
{
    preferences_.SetPreference(name, value);
}

} // namespace enja
