// Language names, GDI character sets and code pages, the code pages this machine converts,
// decimal texts, and the start-up step that leaves the system folder.
#pragma once

#include "platform/base/Types.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace client {

// "Japanese" 128, "Korean" 129, "Arabic" 178, "Chinese" 136, "Russian" 204, "English" 128
// (exact, case-sensitive); any other name 0.
BYTE CharsetFromLanguageName(std::string_view languageName);
// The character set's ANSI code page; 1252 for a set without its own.
int CodePageFromCharset(BYTE charset);
int CodePageFromLanguageName(std::string_view languageName);
int CodePageFromWideLanguageName(std::u16string_view languageName);

// True only for 1200, little-endian UTF-16.
bool IsUTF16LECodePage(int codePage);

std::string IntToString(int value);
// The number at the start of the text as atoi reads it (blanks, a sign, digits; 0 for no
// number), without the C locale, held at the 32-bit limits.
int StringToInt(std::string_view text);

// The code pages, as decimal texts, that have a display name and that the text layer
// converts on this machine. Filled once per process.
std::vector<std::string> GetInstalledCodePages();
// EUC-JP (51932) and ISO-2022-JP (50220) count as installed when 932 is: they are converted
// through Shift-JIS.
bool IsCodePageInstalled(std::string_view codePage);
bool IsCodePageInstalled(int codePage);

// Moves the current folder to the user's documents folder when it is the system folder "/".
void LeaveSystemDirectory();
// The same decision with the folders given: the current folder changes to `documents` when
// it equals `system` as text without regard to ASCII case.
void LeaveSystemDirectory(const std::filesystem::path& current, const std::filesystem::path& system,
                          const std::filesystem::path& documents);

} // namespace client
