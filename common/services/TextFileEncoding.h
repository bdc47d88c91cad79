// Picks the code page of an imported text file's bytes (byte-order mark, UTF-8, the
// language's code page or a Japanese encoding found in the bytes) and decodes the bytes to
// UTF-16, EUC-JP and 7-bit JIS through Shift_JIS.
#pragma once

#include <string>
#include <string_view>

namespace client {

// The code page of the bytes: 1200 or 1201 for UTF-16 with a mark, 65001 for UTF-8 with a
// mark or for valid UTF-8 with bytes above 0x7F, otherwise the language's code page (Shift_JIS
// for "English" or none), turned into EUC-JP or 7-bit JIS when the bytes say so. Throws
// CodePageNotInstalledException when that code page is not installed.
int DetectTextEncodingFromBOM(std::string_view bytes, std::string_view languageName);

// Decodes the bytes in the code page, dropping a byte-order mark; UTF-16 big-endian with its
// mark is decoded whatever the code page. Every byte is decoded: a zero is a character of
// the text, never its end.
std::u16string DecodeTextWithCodePage(std::string_view bytes, int codePage);
std::u16string DecodeBytesWithCodePage(std::string_view bytes, int codePage);

// True when the bytes are well-formed UTF-8 and hold at least one byte above 0x7F.
bool IsUTF8WithHighBytes(std::string_view bytes);

} // namespace client
