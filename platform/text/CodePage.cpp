/*
 * Puts the Windows calling convention around the codecs: arguments are checked first, then a codec
 * converts into a bounded writer, and Result turns the writer's count and the codec's outcome into
 * a return value or a last error. Zero is the failure value throughout, so an empty source is
 * refused rather than converted to nothing. Both conversions look up the codec before using it and
 * report an unsupported code page as an invalid parameter.
 */
#include "platform/text/CodePage.h"

#include "platform/base/HResult.h"
#include "platform/base/LastError.h"
#include "platform/text/Codec.h"

#include <climits>
#include <string>

using text::codecs::Codec;
using text::codecs::EncodeOptions;
using text::codecs::FindCodec;
using text::codecs::Outcome;
using text::codecs::UnitWriter;

namespace {

// Bits outside this set make the call fail. Flags 0x9 pass for code page 932, but for UTF-8 the
// leftover 0x1 is refused.
DWORD AllowedDecodeFlags(UINT codePage)
{
    return codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : MB_PRECOMPOSED | MB_ERR_INVALID_CHARS;
}

DWORD AllowedEncodeFlags(UINT codePage)
{
    return codePage == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
}

int Fail(DWORD error)
{
    SetLastError(error);
    return 0;
}

template <typename In, typename Out>
bool ValidBuffers(const In* src, int srcLen, const Out* dst, int dstLen)
{
    const bool overlapping = dstLen > 0 && static_cast<const void*>(src) == static_cast<const void*>(dst);
    // A null dst is accepted only with dstLen 0, the call that asks for the needed length.
    return src && srcLen != 0 && srcLen >= -1 && dstLen >= 0 && (dstLen == 0 || dst) && !overlapping;
}

// The input as a view: srcLen units, or with -1 up to and including the terminating NUL.
template <typename Unit>
std::basic_string_view<Unit> Source(const Unit* src, int srcLen)
{
    // With -1 the terminator is converted and counted too: "abc" gives 4 units. With an explicit
    // length of 3, no NUL is added.
    const std::size_t length =
        srcLen == -1 ? std::char_traits<Unit>::length(src) + 1 : static_cast<std::size_t>(srcLen);
    return {src, length};
}

// The result of a finished conversion: its length, or 0 and the last error.
template <typename Unit>
int Result(const UnitWriter<Unit>& out, const Outcome& outcome)
{
    // The buffer error takes precedence over invalid input. The INT_MAX test must come before the
    // cast to int below.
    if (out.Overflowed() || out.Count() > INT_MAX)
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    if (outcome.invalidAt)
        return Fail(ERROR_NO_UNICODE_TRANSLATION);
    return static_cast<int>(out.Count());
}

} // namespace

bool IsValidCodePage(UINT codePage)
{
    // Narrower than FindCodec, which also resolves the aliases 0, 1 and 3; the conversions
    // therefore accept values that are not valid here.
    switch (codePage) {
    case CP_SHIFT_JIS:
    case CP_WINDOWS_1252:
    case CP_EUC_JP:
    case CP_ISO2022JP:
    case CP_ISO2022JP_ESC_KANA:
    case CP_ISO2022JP_SO_SI:
    case CP_EUC_JP_MLANG:
    case CP_UTF8:
        return true;
    default:
        return false;
    }
}

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int srcLen, char16_t* dst,
                        int dstLen)
{
    const Codec* codec = FindCodec(codePage);
    if (!codec || (flags & ~AllowedDecodeFlags(codePage)) || !ValidBuffers(src, srcLen, dst, dstLen))
        return Fail(ERROR_INVALID_PARAMETER);
    UnitWriter<char16_t> out(dst, static_cast<std::size_t>(dstLen));
    const Outcome outcome = codec->Decode(Source(src, srcLen), out, flags & MB_ERR_INVALID_CHARS);
    return Result(out, outcome);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, const char16_t* src, int srcLen, char* dst,
                        int dstLen, const char* defaultChar, BOOL* usedDefaultChar)
{
    const Codec* codec = FindCodec(codePage);
    // UTF-8 takes neither a default char nor a request to report its use.
    const bool defaultCharAllowed = codePage != CP_UTF8 || (!defaultChar && !usedDefaultChar);
    if (!codec || (flags & ~AllowedEncodeFlags(codePage)) || !defaultCharAllowed
        || !ValidBuffers(src, srcLen, dst, dstLen))
        return Fail(ERROR_INVALID_PARAMETER);
    EncodeOptions options;
    options.bestFit = !(flags & WC_NO_BEST_FIT_CHARS);
    // Reachable only for UTF-8, as AllowedEncodeFlags refuses this flag for other code pages.
    options.strict = flags & WC_ERR_INVALID_CHARS;
    options.defaultChar = codec->DefaultCharFrom(defaultChar);
    UnitWriter<char> out(dst, static_cast<std::size_t>(dstLen));
    const Outcome outcome = codec->Encode(Source(src, srcLen), out, options);
    const int result = Result(out, outcome);
    // On failure the caller's variable keeps its old value.
    if (result > 0 && usedDefaultChar)
        *usedDefaultChar = outcome.replaced ? TRUE : FALSE;
    return result;
}
