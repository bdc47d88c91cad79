#include "engine/enja/dict/DictionaryNames.h"

namespace enja {

namespace {

template <class Char>
std::basic_string<Char> WithPrefix(std::basic_string_view<Char> name, std::basic_string_view<Char> prefix)
{
    std::basic_string<Char> url(prefix);
    url += name;
    return url;
}

template <class Char>
std::basic_string<Char> WithoutPrefix(std::basic_string_view<Char> name, std::basic_string_view<Char> prefix)
{
    // substr stops at the name's end, so a name shorter than the prefix compares unequal and stays
    // whole.
    if (name.substr(0, prefix.size()) == prefix)
        name.remove_prefix(prefix.size());
    return std::basic_string<Char>(name);
}

} // namespace

std::string ToBuiltinURL(std::string_view name) { return WithPrefix(name, std::string_view("builtin://")); }

std::u16string ToBuiltinURL(std::u16string_view name) { return WithPrefix(name, std::u16string_view(u"builtin://")); }

std::string FromBuiltinURL(std::string_view name) { return WithoutPrefix(name, std::string_view("builtin://")); }

std::u16string FromBuiltinURL(std::u16string_view name)
{
    return WithoutPrefix(name, std::u16string_view(u"builtin://"));
}

} // namespace enja
