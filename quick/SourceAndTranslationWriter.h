// The files that Save As writes from the source text and its translation: an HTML page whose
// table holds the two texts (side by side, or one above the other), each in its language's
// face when one is known, or a text file of both in UTF-16 or in Shift-JIS. Every file is
// written whole to a new file that is then renamed into place, so a failed write leaves an
// existing file as it was; the failure is told to the user as "Write Error.".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quick {

enum class TextFileForm { ShiftJIS, Utf16 };

// The text with &, <, > and " written as their HTML character references.
std::u16string EscapeHtml(std::u16string_view text);

// Appends one line and CR LF to the UTF-8 document: the format with "%s" replaced by the
// escaped argument when both are given, the escaped argument alone without a format, the
// format alone without an argument. With `convertLineBreaks` every CR of the line goes and
// every LF becomes "<br>".
void AppendHtmlLine(std::string& document, std::string_view format, std::optional<std::u16string_view> argument,
                    bool convertLineBreaks);

// The whole page, in UTF-8 with CR LF line ends; an empty face name writes no font lines.
std::string TranslationHtml(std::u16string_view source, std::u16string_view translation,
                            std::u16string_view sourceFace, std::u16string_view targetFace, bool sideBySide);

// The source, a blank line and the translation, every LF not after a CR written as CR LF:
// in UTF-16 little-endian after its byte-order mark, or in Shift-JIS, where a character
// without a form of its own is written as "?" and `replaced` (when given) is set.
std::string TranslationText(std::u16string_view source, std::u16string_view translation, TextFileForm form,
                            bool* replaced = nullptr);

// Write the file and answer whether it was written; a failure shows "Write Error." in the
// interface language. Shift-JIS text that needed "?" for some characters is told to the
// user once the file is written.
bool WriteTranslationHtml(const std::filesystem::path& path, std::u16string_view source,
                          std::u16string_view translation, std::u16string_view sourceFace,
                          std::u16string_view targetFace, bool sideBySide);
bool WriteTranslationText(const std::filesystem::path& path, std::u16string_view source,
                          std::u16string_view translation, TextFileForm form);

// The alert texts in the interface language.
std::u16string WriteErrorText();
std::u16string CharactersReplacedText();

} // namespace quick
