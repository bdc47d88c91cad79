/*
 * Puts registry names into the form in which they are compared, cuts key paths into segments and
 * refuses names that are too long or hold a NUL, keeping no state of its own.
 */
#include "platform/registry/Names.h"

#include "platform/base/HResult.h"
#include "platform/registry/Registry.h"

#include <unicode/uchar.h>

namespace registry {

namespace {

char16_t UpcaseUnit(char16_t c)
{
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
    if (c >= 0xD800 && c <= 0xDFFF)
        return c;
    // u_toupper can answer with a code point above 0xFFFF, which one unit cannot hold; such a
    // character stays as it is, so the result has as many units as the name.
    const UChar32 upper = u_toupper(c);
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : c;
}

} // namespace

std::u16string UpcaseName(std::u16string_view name)
{
    std::u16string upper(name);
    for (char16_t& c : upper)
        c = UpcaseUnit(c);
    return upper;
}

LONG SplitKeyPath(std::u16string_view path, std::vector<std::u16string_view>& segments)
{
    segments.clear();
    if (path.empty())
        return ERROR_SUCCESS;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find(u'\\', start);
        const std::u16string_view segment =
            path.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
        // A path of A and a trailing backslash yields A and then an empty segment, so it is
        // refused with A already stored.
        if (segment.empty() || segment.size() > REG_MAX_KEY_NAME || segment.find(u'\0') != std::u16string_view::npos)
            return ERROR_INVALID_PARAMETER;
        // These are views into the caller's path, which must outlive them.
        segments.push_back(segment);
        if (end == std::u16string_view::npos)
            return ERROR_SUCCESS;
        start = end + 1;
    }
}

LONG CheckValueName(std::u16string_view name)
{
    if (name.size() > REG_MAX_VALUE_NAME || name.find(u'\0') != std::u16string_view::npos)
        return ERROR_INVALID_PARAMETER;
    return ERROR_SUCCESS;
}

std::u16string_view ViewOf(const char16_t* s) { return s == nullptr ? std::u16string_view() : std::u16string_view(s); }

} // namespace registry
