/*
 * Tests text for the two address prefixes, strips them and builds file addresses, with the narrow
 * and wide forms sharing the same prefix constants.
 */
#include "common/services/URLPrefixes.h"

namespace client {
namespace {

constexpr std::string_view kFilePrefix = "file:///";
constexpr std::string_view kBuiltinPrefix = "builtin://";

// The prefixes are ASCII, so a wide text matches when its first units equal their bytes.
bool StartsWithAscii(std::u16string_view text, std::string_view prefix)
{
    // Without this test the loop would index past the end of a text shorter than the prefix.
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (text[i] != static_cast<char16_t>(prefix[i]))
            return false;
    return true;
}

} // namespace

bool IsFileURL(std::string_view text)
{
    return text.starts_with(kFilePrefix);
}

bool IsFileURL(std::u16string_view text)
{
    return StartsWithAscii(text, kFilePrefix);
}

bool IsBuiltinURL(std::string_view text)
{
    return text.starts_with(kBuiltinPrefix);
}

bool IsBuiltinURL(std::u16string_view text)
{
    return StartsWithAscii(text, kBuiltinPrefix);
}

// The result is a view into the caller's text and must not outlive it.
std::u16string_view StripFileURLPrefix(std::u16string_view text)
{
    return IsFileURL(text) ? text.substr(kFilePrefix.size()) : text;
}

std::u16string_view StripBuiltinURLPrefix(std::u16string_view text)
{
    return IsBuiltinURL(text) ? text.substr(kBuiltinPrefix.size()) : text;
}

std::u16string ToFileURL(std::u16string_view path)
{
    if (IsFileURL(path))
        return std::u16string(path);
    const std::u16string_view prefix = path.starts_with(u'/') ? u"file://" : u"file:///";
    return std::u16string(prefix) + std::u16string(path);
}

} // namespace client
