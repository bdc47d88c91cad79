/*
 * Tests the end of a name's last path component against one extension, folding ASCII letters only.
 */
#include "engine/jaen/dictservice/UserDictionaryName.h"

namespace jaen {

namespace {

constexpr std::u16string_view kUserDictionaryExtension = u".WQUJE";

char16_t UpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

} // namespace

bool IsUserDictionaryFileName(std::u16string_view name)
{
    const std::size_t slash = name.find_last_of(u"/\\");
    const std::u16string_view file = slash == std::u16string_view::npos ? name : name.substr(slash + 1);
    if (file.size() <= kUserDictionaryExtension.size())
        return false;
    const std::u16string_view extension = file.substr(file.size() - kUserDictionaryExtension.size());
    for (std::size_t i = 0; i < extension.size(); ++i)
        if (UpperAscii(extension[i]) != kUserDictionaryExtension[i])
            return false;
    return true;
}

} // namespace jaen
