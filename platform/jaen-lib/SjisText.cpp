#include "platform/jaen-lib/SjisText.h"

#include "platform/jaen-lib/ErrorCode.h"
#include "platform/jaen-lib/SentenceCutter.h"
#include "platform/text/Conversion.h"
#include "platform/text/ShiftJis.h"
#include "platform/text/Width.h"

namespace jaenlib {
namespace {

// A single byte that is no text: one that code page 932 leaves unassigned (80, A0, FD to
// FF), or a control byte other than tab, CR and LF.
bool IsNoText(unsigned char c)
{
    return c == 0x80 || c == 0xA0 || c >= 0xFD || c == 0x7F || (c < 0x20 && c != '\t' && c != '\r' && c != '\n');
}

} // namespace

std::string SjisToUtf8(std::string_view sjis)
{
    std::string out;
    std::size_t runStart = 0;
    auto flush = [&](std::size_t end) {
        try {
            out += text::ToUtf8(text::ToUtf16Strict(sjis.substr(runStart, end - runStart), 932));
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

std::string Utf8ToSjis(std::string_view utf8)
{
    std::string out;
    std::size_t runStart = 0;
    auto flush = [&](std::size_t end) { out += text::FromUtf16(text::FromUtf8(utf8.substr(runStart, end - runStart)), 932); };
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        bool open = utf8.compare(at, kProtectOpen.size(), kProtectOpen) == 0;
        bool close = utf8.compare(at, kProtectClose.size(), kProtectClose) == 0;
        if (open || close) {
            flush(at);
            out += open ? "\x81\xB2" : "\x81\xB3";
            at += kProtectOpen.size() - 1;
            runStart = at + 1;
        }
    }
    flush(utf8.size());
    return out;
}

std::string ToFullWidthText(std::string_view utf8)
{
    return text::ToUtf8(text::ToFullWidth(text::FromUtf8(utf8), text::WidthClasses::All));
}

} // namespace jaenlib
