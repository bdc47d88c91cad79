/*
 * Runs one template over UTF-16 and narrow names, so both overloads apply the same rules.
 */
#include "platform/base/PlainName.h"

namespace base {

namespace {

template <typename Char>
bool IsPlain(std::basic_string_view<Char> name)
{
    if (name.empty())
        return false;
    // Stops "." and ".." only; "..." and ".a" go on to the character loop.
    if (name.size() <= 2 && name.find_first_not_of(Char('.')) == std::basic_string_view<Char>::npos)
        return false;
    for (Char c : name)
        if (c == Char('/') || c == Char('\\') || c == Char(0))
            return false;
    return true;
}

} // namespace

bool IsPlainName(std::u16string_view name) { return IsPlain(name); }

bool IsPlainName(std::string_view name) { return IsPlain(name); }

} // namespace base
