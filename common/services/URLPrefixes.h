// Recognising the two address prefixes that name dictionaries and files: "file:///" and
// "builtin://", and taking them off. The comparison is exact, letter case included.
#pragma once

#include <string>
#include <string_view>

namespace client {

bool IsFileURL(std::string_view text);
bool IsFileURL(std::u16string_view text);
bool IsBuiltinURL(std::string_view text);
bool IsBuiltinURL(std::u16string_view text);

// The text without its leading "file:///" or "builtin://"; the whole text without one.
std::u16string_view StripFileURLPrefix(std::u16string_view text);
std::u16string_view StripBuiltinURLPrefix(std::u16string_view text);

// The path as a "file:///" address: a text that is one already stays as it is; an absolute
// path ("/home/...") gets "file://" before its own slash, any other text "file:///". No
// character of the path is changed.
std::u16string ToFileURL(std::u16string_view path);

} // namespace client
