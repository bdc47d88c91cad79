// The font of each language that all programs share ("CommonPreferences\Fonts", one 60-byte
// LOGFONT record per language name), and the default when none is stored: the installed
// face that scores best for the language's character set, two points larger than the
// general user-interface font (8 to 14 points).
#pragma once

#include "platform/base/Types.h"
#include "platform/textkit/core/FontSpecification.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace client {

// ReadLogFontPreference with stored records allowed.
textkit::LogFont GetLogFontPreference(const std::string& languageName);
// The stored record when allowed and exactly 60 bytes of binary, else the default for the
// language's character set. Throws RegistryEntryNotFound when the fonts key cannot be made.
textkit::LogFont ReadLogFontPreference(const std::string& languageName, bool useStored);
// All zero but the height (the size in pixels of the screen), the character set and the face
// of GetDefaultLogFont.
textkit::LogFont GetDefaultFontPreference(BYTE charSet);
// The best installed face for the character set; a set without any falls back to the
// default set (1), and with no face at all the all-zero record.
textkit::LogFont GetDefaultLogFont(BYTE charSet);
// A font's size in points on the screen.
std::int16_t FontPointSize(const textkit::LogFont& font);
// How much the suite prefers a face for a character set.
int FontFacePreference(BYTE charSet, std::u16string_view faceName);
// The platform gives every font's signature, as the NT family of the system did.
bool IsWindowsNT();

} // namespace client
