#include "platform/jaen-lib/SjisText.h"

#include "platform/jaen-lib/ErrorCode.h"
#include "platform/jaen-lib/SentenceCutter.h"
#include "platform/text/Conversion.h"
#include "platform/text/ShiftJis.h"
#include "platform/text/Width.h"

#include <algorithm>

namespace jaenlib {
namespace {

// A single byte that is no text: one that code page 932 leaves unassigned (80, A0, FD to
// FF), or a control byte other than tab, CR and LF.
bool IsNoText(unsigned char c)
{
    return c == 0x80 || c == 0xA0 || c >= 0xFD || c == 0x7F || (c < 0x20 && c != '\t' && c != '\r' && c != '\n');
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Appends a run of UTF-8 in code page 932. ASCII stands for itself in both, and most of
// the English the library hands out is ASCII: it is copied without a conversion.
void AppendSjis(std::string& out, std::string_view utf8)
{
    if (IsAscii(utf8))
        out += utf8;
    else
        out += text::FromUtf16(text::FromUtf8(utf8), 932);
}

} // namespace

std::string SjisToUtf8(std::string_view sjis)
{
    std::string out;
    std::size_t runStart = 0;
    auto flush = [&](std::size_t end) {
        std::string_view run = sjis.substr(runStart, end - runStart);
        if (IsAscii(run)) {
            out += run;
            return;
        }
        try {
            out += text::ToUtf8(text::ToUtf16Strict(run, 932));
        } catch (const text::ConversionError&) {
            throw LibraryError(kInvalidText);
        }
    };
    for (std::size_t at = 0; at < sjis.size();) {
        std::size_t length = text::SjisCharLength(sjis, at);
        if (length == 1 && IsNoText(static_cast<unsigned char>(sjis[at])))
            throw LibraryError(kInvalidText);
        if (length == 2 && sjis[at] == '\x81' && (sjis[at + 1] == '\xB2' || sjis[at + 1] == '\xB3')) {
            flush(at);
            out += sjis[at + 1] == '\xB2' ? kProtectOpen : kProtectClose;
            runStart = at + 2;
        }
        at += length;
    }
    flush(sjis.size());
    return out;
}

// Both markers start with the byte EF, which no other byte of a character can be.
std::string Utf8ToSjis(std::string_view utf8)
{
    std::string out;
    std::size_t runStart = 0;
    for (std::size_t at = utf8.find('\xEF'); at != std::string_view::npos; at = utf8.find('\xEF', at + 1)) {
        bool open = utf8.compare(at, kProtectOpen.size(), kProtectOpen) == 0;
        bool close = utf8.compare(at, kProtectClose.size(), kProtectClose) == 0;
        if (open || close) {
            AppendSjis(out, utf8.substr(runStart, at - runStart));
            out += open ? "\x81\xB2" : "\x81\xB3";
            at += kProtectOpen.size() - 1;
            runStart = at + 1;
        }
    }
    AppendSjis(out, utf8.substr(runStart));
    return out;
}

std::string ToFullWidthText(std::string_view utf8)
{
    return text::ToUtf8(text::ToFullWidth(text::FromUtf8(utf8), text::WidthClasses::All));
}

} // namespace jaenlib
