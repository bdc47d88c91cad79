/*
 * Chooses a code page for the bytes of an imported text and turns them into UTF-16. Detection goes
 * from the surest sign to the weakest: a byte-order mark, well-formed UTF-8, then the language's
 * code page, corrected by a look at the bytes where that is Shift_JIS. Decoding is a separate step
 * that takes the chosen code page, puts UTF-16 together itself, drops the mark, and sends EUC-JP
 * and 7-bit JIS through Shift_JIS first.
 */
#include "common/services/TextFileEncoding.h"

#include "common/services/CharsetMapper2SJIS.h"
#include "common/services/EngineClientErrors.h"
#include "common/services/StringConversion.h"
#include "common/prefs/CodePages.h"

#include "platform/text/CodePage.h"


namespace client {

namespace {

constexpr int kUTF16LE = 1200;
constexpr int kUTF16BE = 1201;
constexpr int kUTF8 = CP_UTF8;
constexpr int kShiftJIS = CP_SHIFT_JIS;
constexpr int kEUCJP = CP_EUC_JP_MLANG;
constexpr int kISO2022JP = CP_ISO2022JP;
// The text layer's narrow "ANSI" code page.
constexpr int kAnsiCodePage = CP_SHIFT_JIS;

// A text shorter than the prefix compares unequal, as substr stops at its end.
bool StartsWith(std::string_view bytes, std::string_view prefix)
{
    return bytes.substr(0, prefix.size()) == prefix;
}

} // namespace

// E0 80 80 fails because the byte after E0 must be at least A0, and F4 90 80 80 because U+110000
// is out of range. Plain ASCII gives false too, which leaves the choice to the language.
bool IsUTF8WithHighBytes(std::string_view bytes)
{
    bool high = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        high = true;
        // The allowed range of the second byte keeps out overlong forms, surrogates and
        // code points above U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80, highest = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            highest = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            highest = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            // A continuation byte in lead position, C0, C1, or F5 and above.
            return false;
        }
        // A sequence cut off at the end is refused before its bytes are read.
        if (bytes.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? highest : 0xBF))
                return false;
        }
        i += length;
    }
    return high;
}

int DetectTextEncodingFromBOM(std::string_view bytes, std::string_view languageName)
{
    if (bytes.size() >= 2) {
        if (StartsWith(bytes, "\xFF\xFE"))
            return kUTF16LE;
        if (StartsWith(bytes, "\xFE\xFF"))
            return kUTF16BE;
        if (StartsWith(bytes, "\xEF\xBB\xBF"))
            return kUTF8;
    }
    // Text files written on this system are UTF-8 without a mark; Japanese guessing would
    // read them as Shift_JIS.
    if (IsUTF8WithHighBytes(bytes))
        return kUTF8;
    int candidate = languageName.empty() || languageName == "English" ? kAnsiCodePage
                                                                     : CodePageFromLanguageName(languageName);
    // The guess can only replace Shift_JIS; another language's code page stands as it is.
    if (candidate == kShiftJIS || languageName.empty()) {
        const int codeType = GuessJapaneseCodeType(bytes);
        if (codeType == kCodeTypeEUC)
            candidate = kEUCJP;
        else if (codeType == kCodeTypeOtherJIS)
            candidate = kISO2022JP;
    }
    if (!IsCodePageInstalled(candidate))
        throw CodePageNotInstalledException(candidate);
    return candidate;
}

std::u16string DecodeTextWithCodePage(std::string_view bytes, int codePage)
{
    const bool littleEndian = IsUTF16LECodePage(codePage);
    const bool bigEndian = !littleEndian && StartsWith(bytes, "\xFE\xFF");
    if (littleEndian || bigEndian) {
        const std::size_t skip = bigEndian ? 2 : 0;
        std::u16string text;
        text.reserve((bytes.size() - skip) / 2);
        // An odd last byte is dropped. The bytes FE FF 00 41 start at index 2 and give one
        // character, U+0041.
        for (std::size_t i = skip; i + 1 < bytes.size(); i += 2) {
            const auto first = static_cast<unsigned char>(bytes[i]);
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            text += bigEndian ? static_cast<char16_t>(first << 8 | second) : static_cast<char16_t>(second << 8 | first);
        }
        // Read as little-endian, the mark FF FE has become the character U+FEFF.
        if (!bigEndian && !text.empty() && text.front() == u'\xFEFF')
            text.erase(0, 1);
        return text;
    }
    if (StartsWith(bytes, "\xFF\xFE"))
        bytes.remove_prefix(2);
    else if (StartsWith(bytes, "\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    return DecodeBytesWithCodePage(bytes, codePage);
}

std::u16string DecodeBytesWithCodePage(std::string_view bytes, int codePage)
{
    if (codePage != kEUCJP && codePage != kISO2022JP)
        return BytesToWideString(bytes, static_cast<UINT>(codePage));
    CharsetMapper2SJIS mapper;
    mapper.WriteInCodePage(bytes, codePage);
    // The Shift_JIS text gets as much room as the input had, then is cut to the count that Read
    // returns.
    std::string shiftJIS(bytes.size(), '\0');
    shiftJIS.resize(mapper.Read(shiftJIS.data(), shiftJIS.size()));
    return BytesToWideString(shiftJIS, kShiftJIS);
}

} // namespace client
