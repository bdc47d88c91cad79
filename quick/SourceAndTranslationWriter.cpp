/*
 * Builds the saved form of a source text and its translation in memory, then writes it in one
 * piece. TranslationHtml assembles the page through AppendHtmlLine, which does the escaping and
 * the line ends, while TranslationText joins the two texts and encodes the result.
 * WriteTranslationHtml and WriteTranslationText pass those bytes to WriteWholeFile, which turns a
 * failed write into a warning and a false result.
 */
#include "quick/SourceAndTranslationWriter.h"

#include "quick/MainWindow.h"

#include "common/prefs/UILanguage.h"
#include "platform/base/AtomicFileWriter.h"
#include "platform/base/FileError.h"
#include "platform/text/Conversion.h"
#include "platform/ui/MessageBox.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quick {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::u16string_view kTextSeparator = u"\r\n\r\n";

// An interface language other than English or Japanese gets the third text.
std::u16string ChooseText(std::u16string_view english, std::u16string_view japanese, std::u16string_view spanish)
{
    switch (client::UILanguageIndex) {
    case client::eUILanguageEnglish:
        return std::u16string(english);
    case client::eUILanguageJapanese:
        return std::u16string(japanese);
    default:
        return std::u16string(spanish);
    }
}

void ShowWarning(const std::u16string& text, unsigned icon)
{
    ui::ShowMessageBox({QString::fromStdU16String(text), QString::fromStdU16String(ProductDisplayName()),
                        ui::MB_OK | icon, 0, nullptr});
}

// Every LF that does not follow a CR becomes CR LF.
std::u16string WithCRLF(std::u16string_view text)
{
    std::u16string written;
    written.reserve(text.size() + text.size() / 16);
    // Holds the last character read, not the last one written, so two LFs in a row each get their
    // own CR, while an existing CR LF passes unchanged. A CR without an LF after it is left alone.
    char16_t previous = 0;
    for (char16_t c : text) {
        if (c == u'\n' && previous != u'\r')
            written.push_back(u'\r');
        written.push_back(c);
        previous = c;
    }
    return written;
}

// Each character that Shift-JIS has no form for becomes "?", a surrogate pair as one.
std::string ToShiftJIS(std::u16string_view text, bool& replaced)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    // The whole remainder is tried first, so text that converts fully needs a single pass.
    // Otherwise the part before the failing offset is converted, "?" stands for the failing
    // character and the loop goes on behind it. For "A", an emoji and "B" the offset is 1: "A?" is
    // written, three units are removed, and "B" converts in the next round.
    while (!text.empty()) {
        try {
            bytes += text::FromUtf16Strict(text, CP_SHIFT_JIS);
            return bytes;
        } catch (const text::ConversionError& error) {
            const std::size_t at = error.Offset();
            bytes += text::FromUtf16Strict(text.substr(0, at), CP_SHIFT_JIS);
            bytes.push_back('?');
            replaced = true;
            // Both halves are checked because a lone surrogate takes up one unit only. Removing
            // just the first half of a real pair would leave the second half to fail again and
            // give a second "?". At least one unit goes in each round, so the loop ends.
            const bool pair = at + 1 < text.size() && text[at] >= 0xD800 && text[at] < 0xDC00 &&
                              text[at + 1] >= 0xDC00 && text[at + 1] < 0xE000;
            text.remove_prefix(at + (pair ? 2 : 1));
        }
    }
    return bytes;
}

std::string ToUtf16LittleEndian(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(2 + text.size() * 2);
    bytes += "\xFF\xFE";
    for (char16_t c : text) {
        // The low byte goes first whatever the byte order of the machine: U+3042 is written as 42
        // 30.
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

// A file the user marked read-only (no write permission for its owner), or one this process
// may not write, is not replaced: the rename would otherwise put a new file in its place.
void RefuseReadOnlyTarget(const std::filesystem::path& path)
{
    struct stat status {};
    // A path that cannot be examined, such as a file that does not exist yet, is not refused here;
    // the write itself then succeeds or fails.
    if (::stat(path.c_str(), &status) != 0)
        return;
    // The owner's write bit is tested besides access(), because access() can grant a privileged
    // user writing to a file that lacks the bit.
    if ((status.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0)
        throw base::FileError(ERROR_ACCESS_DENIED, path, path.string() + " is read-only");
}

bool WriteWholeFile(const std::filesystem::path& path, std::string_view contents)
{
    try {
        // Stands inside the try so that a read-only target gives the same warning and result as a
        // failed write.
        RefuseReadOnlyTarget(path);
        base::WriteFileAtomically(path, contents);
        return true;
    } catch (...) {
        ShowWarning(WriteErrorText(), ui::MB_ICONWARNING);
        return false;
    }
}

// Without a face both font lines are left out, so the start and end tags stay paired. Only the
// line with the text converts line breaks.
void AppendBlock(std::string& document, std::u16string_view text, std::u16string_view face)
{
    if (!face.empty())
        AppendHtmlLine(document, "    <font face=\"%s\">", face, false);
    AppendHtmlLine(document, "    %s", text, true);
    if (!face.empty())
        AppendHtmlLine(document, "    </font>", std::nullopt, false);
}

// `opening` is the complete start tag of the cell. The end tag is written here, so callers must
// not add one.
void AppendCell(std::string& document, std::string_view opening, std::u16string_view text, std::u16string_view face)
{
    AppendHtmlLine(document, opening, std::nullopt, false);
    AppendBlock(document, text, face);
    AppendHtmlLine(document, "    </td>", std::nullopt, false);
}

} // namespace

std::u16string WriteErrorText()
{
    return ChooseText(u"Write Error.", u"ファイルの書き込みに失敗しました。", u"Write Error.");
}

std::u16string CharactersReplacedText()
{
    return ChooseText(u"Some characters have no Shift-JIS form and were written as \"?\".",
                      u"Shift-JIS で表せない文字は「?」として書き込まれました。",
                      u"Algunos caracteres no tienen forma en Shift-JIS y se escribieron como \"?\".");
}

std::u16string EscapeHtml(std::u16string_view text)
{
    std::u16string escaped;
    escaped.reserve(text.size());
    // Each character is looked at once and the result is not scanned again, so the ampersand of a
    // reference just written is not escaped a second time.
    for (char16_t c : text) {
        switch (c) {
        case u'&':
            escaped += u"&amp;";
            break;
        case u'<':
            escaped += u"&lt;";
            break;
        case u'>':
            escaped += u"&gt;";
            break;
        case u'"':
            escaped += u"&quot;";
            break;
        default:
            escaped.push_back(c);
        }
    }
    return escaped;
}

void AppendHtmlLine(std::string& document, std::string_view format, std::optional<std::u16string_view> argument,
                    bool convertLineBreaks)
{
    std::string line;
    // The argument is escaped before it enters the format, so the format's own tags survive, and a
    // quote in a face name cannot end the attribute it is put in.
    const std::string text = argument ? text::ToUtf8(EscapeHtml(*argument)) : std::string();
    if (!format.empty() && argument) {
        // Only the first "%s" is replaced and no printf formatting takes place, so other percent
        // signs, as in a width of 50%, are copied as they stand. If the format has no "%s", the
        // argument is left out.
        const std::size_t slot = format.find("%s");
        line = std::string(format.substr(0, slot));
        if (slot != std::string_view::npos)
            line.append(text).append(format.substr(slot + 2));
    } else {
        line = argument ? text : std::string(format);
    }
    // Works on the finished line before its own CR LF is added, so a text of several lines ends up
    // on one line of the file. Going byte by byte is correct in UTF-8, where the values of CR and
    // LF do not occur inside a longer character.
    if (convertLineBreaks) {
        std::string converted;
        converted.reserve(line.size());
        for (char c : line) {
            if (c == '\n')
                converted += "<br>";
            else if (c != '\r')
                converted.push_back(c);
        }
        line = std::move(converted);
    }
    document.append(line).append(kLineEnd);
}

std::string TranslationHtml(std::u16string_view source, std::u16string_view translation,
                            std::u16string_view sourceFace, std::u16string_view targetFace, bool sideBySide)
{
    std::string document;
    // A size hint only: a UTF-16 unit needs at most three bytes in UTF-8, and the rest allows for
    // the markup. Escaping can exceed it, and the string then grows.
    document.reserve((source.size() + translation.size()) * 3 + 512);
    AppendHtmlLine(document, "<html>", std::nullopt, false);
    AppendHtmlLine(document, "<head>", std::nullopt, false);
    AppendHtmlLine(document, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">", std::nullopt,
                   false);
    AppendHtmlLine(document, "<title>%s</title>", ProductDisplayName(), false);
    AppendHtmlLine(document, "</head>", std::nullopt, false);
    AppendHtmlLine(document, "<body>", std::nullopt, false);
    AppendHtmlLine(document, "<table border=\"1\" width=\"100%\" height=\"0\">", std::nullopt, false);
    // Side by side puts both cells into one row; otherwise each text gets a row of its own, the
    // source first.
    if (sideBySide) {
        AppendHtmlLine(document, "  <tr>", std::nullopt, false);
        AppendCell(document, "    <td width=\"50%\" valign=\"top\">", source, sourceFace);
        AppendCell(document, "    <td width=\"50%\" valign=\"top\">", translation, targetFace);
        AppendHtmlLine(document, "  </tr>", std::nullopt, false);
    } else {
        for (const auto& [text, face] : {std::pair{source, sourceFace}, std::pair{translation, targetFace}}) {
            AppendHtmlLine(document, "  <tr>", std::nullopt, false);
            AppendCell(document, "    <td width=\"100%\" height=\"0\">", text, face);
            AppendHtmlLine(document, "  </tr>", std::nullopt, false);
        }
    }
    AppendHtmlLine(document, "</table>", std::nullopt, false);
    AppendHtmlLine(document, "</body>", std::nullopt, false);
    AppendHtmlLine(document, "</html>", std::nullopt, false);
    return document;
}

std::string TranslationText(std::u16string_view source, std::u16string_view translation, TextFileForm form,
                            bool* replaced)
{
    // The separator already has its CRs, so only the two texts are converted. "a" and "b" give
    // "a", CR LF, CR LF, "b".
    std::u16string whole = WithCRLF(source);
    whole += kTextSeparator;
    whole += WithCRLF(translation);
    // UTF-16 needs no replacement characters, so this path returns without touching `replaced`.
    if (form == TextFileForm::Utf16)
        return ToUtf16LittleEndian(whole);
    bool anyReplaced = false;
    std::string bytes = ToShiftJIS(whole, anyReplaced);
    if (replaced != nullptr)
        *replaced = anyReplaced;
    return bytes;
}

bool WriteTranslationHtml(const std::filesystem::path& path, std::u16string_view source,
                          std::u16string_view translation, std::u16string_view sourceFace,
                          std::u16string_view targetFace, bool sideBySide)
{
    return WriteWholeFile(path, TranslationHtml(source, translation, sourceFace, targetFace, sideBySide));
}

bool WriteTranslationText(const std::filesystem::path& path, std::u16string_view source,
                          std::u16string_view translation, TextFileForm form)
{
    // Must start as false, since TranslationText leaves it unset for UTF-16.
    bool replaced = false;
    if (!WriteWholeFile(path, TranslationText(source, translation, form, &replaced)))
        return false;
    // Reached only after a successful write, so a failure shows one message and not two.
    if (replaced)
        ShowWarning(CharactersReplacedText(), ui::MB_ICONINFORMATION);
    return true;
}

} // namespace quick
