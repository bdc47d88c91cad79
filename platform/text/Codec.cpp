/*
 * Maps code page numbers to shared converter objects and holds the handling of unconvertible input
 * that converters can call. Both helpers return whether to go on: after false the converter must
 * stop, because invalidAt has been set and nothing was written for that character.
 */
#include "platform/text/Codec.h"

#include "platform/text/CodePage.h"
#include "platform/text/EucJpCodec.h"
#include "platform/text/Iso2022JpCodec.h"
#include "platform/text/ShiftJisCodec.h"
#include "platform/text/Utf8Codec.h"
#include "platform/text/Windows1252Codec.h"

namespace text::codecs {

std::string_view Codec::DefaultCharFrom(const char* given) const
{
    // A view, not a copy: the caller's string must outlive the conversion that uses it.
    return given ? std::string_view(given, 1) : std::string_view("?");
}

const Codec* FindCodec(UINT codePage)
{
    switch (codePage) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_THREAD_ACP:
    case CP_SHIFT_JIS: {
        // Built on first use and shared by later callers, who must not delete it; C++ makes this
        // initialization thread-safe.
        static const ShiftJisCodec codec;
        return &codec;
    }
    case CP_EUC_JP:
    case CP_EUC_JP_MLANG: {
        static const EucJpCodec codec;
        return &codec;
    }
    case CP_ISO2022JP: {
        // The three ISO-2022-JP pages use one class and differ only in the kana form passed here.
        static const Iso2022JpCodec codec(Iso2022JpCodec::KanaForm::FullWidth);
        return &codec;
    }
    case CP_ISO2022JP_ESC_KANA: {
        static const Iso2022JpCodec codec(Iso2022JpCodec::KanaForm::Escape);
        return &codec;
    }
    case CP_ISO2022JP_SO_SI: {
        static const Iso2022JpCodec codec(Iso2022JpCodec::KanaForm::ShiftOut);
        return &codec;
    }
    case CP_WINDOWS_1252: {
        static const Windows1252Codec codec;
        return &codec;
    }
    case CP_UTF8: {
        static const Utf8Codec codec;
        return &codec;
    }
    default:
        return nullptr;
    }
}

bool ReplaceInvalid(Outcome& outcome, UnitWriter<char16_t>& out, bool strict, std::size_t offset,
                    char16_t replacement)
{
    if (strict) {
        outcome.invalidAt = offset;
        return false;
    }
    outcome.replaced = true;
    out.Put(replacement);
    return true;
}

bool WriteDefaultChar(Outcome& outcome, UnitWriter<char>& out, const EncodeOptions& options,
                      std::size_t offset)
{
    if (options.strict) {
        // The offset is where the character starts. When EncodeUnits finds no mapping for a
        // surrogate pair after two letters, it passes 2.
        outcome.invalidAt = offset;
        return false;
    }
    outcome.replaced = true;
    for (char b : options.defaultChar)
        out.Put(b);
    return true;
}

} // namespace text::codecs
