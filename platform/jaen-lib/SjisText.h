// The library's edge between code page 932 and its UTF-8 inside. The two unassigned codes
// 81 B2 and 81 B3 are the protected-span markers: they cross as U+FDD0 and U+FDD1.
#pragma once

#include <string>
#include <string_view>

namespace jaenlib {

// Throws LibraryError(kInvalidText) for bytes that are not code page 932, for the single
// bytes it leaves unassigned (80, A0, FD to FF) and for control bytes other than tab, CR
// and LF.
std::string SjisToUtf8(std::string_view sjis);

// Characters code page 932 lacks become "?".
std::string Utf8ToSjis(std::string_view utf8);

// Half-width letters, digits, signs and katakana in their full-width forms, the form the
// library analyses and reports source words in.
std::string ToFullWidthText(std::string_view utf8);

} // namespace jaenlib
