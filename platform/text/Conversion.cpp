/*
 * Converts whole strings in a single pass: a buffer is allocated for the largest possible result,
 * the codec fills it, and it is cut to the count written. The public functions differ in
 * strictness and in how they report the Outcome, either through an optional flag or as an
 * exception. Unlike the Windows-shaped functions, these do not refuse empty input.
 */
#include "platform/text/Conversion.h"

#include "platform/text/Codec.h"

namespace text {

namespace {

using codecs::Codec;
using codecs::EncodeOptions;
using codecs::Outcome;
using codecs::UnitWriter;

// Turns the null of an unsupported code page into an exception, so the code below can use a
// reference.
const Codec& CodecOf(UINT codePage)
{
    const Codec* codec = codecs::FindCodec(codePage);
    if (!codec)
        throw std::invalid_argument("unsupported code page " + std::to_string(codePage));
    return *codec;
}

// No code page decodes a byte to more than one UTF-16 unit.
std::u16string Decode(std::string_view bytes, UINT codePage, bool strict, Outcome& outcome)
{
    const Codec& codec = CodecOf(codePage);
    // One unit per byte is enough even for surrogate pairs, which take four bytes in UTF-8. In
    // code page 932 the bytes 82 A0 become the single unit U+3042, so a buffer of 2 is cut to 1.
    std::u16string result(bytes.size(), u'\0');
    UnitWriter<char16_t> out(result.data(), result.size());
    outcome = codec.Decode(bytes, out, strict);
    result.resize(out.Count());
    return result;
}

std::string Encode(std::u16string_view text, UINT codePage, bool strict, Outcome& outcome)
{
    const Codec& codec = CodecOf(codePage);
    EncodeOptions options;
    // A best-fit substitute would hide a character that has no exact mapping, so strict mode turns
    // it off.
    options.bestFit = !strict;
    options.strict = strict;
    options.defaultChar = codec.DefaultCharFrom(nullptr);
    // EncodedBound must never be too small, because this function does not check the writer for
    // overflow.
    std::string result(codec.EncodedBound(text.size()), '\0');
    UnitWriter<char> out(result.data(), result.size());
    outcome = codec.Encode(text, out, options);
    result.resize(out.Count());
    return result;
}

} // namespace

std::u16string ToUtf16(std::string_view bytes, UINT codePage, bool* replaced)
{
    Outcome outcome;
    std::u16string result = Decode(bytes, codePage, false, outcome);
    if (replaced)
        *replaced = outcome.replaced;
    return result;
}

std::string FromUtf16(std::u16string_view text, UINT codePage, bool* replaced)
{
    Outcome outcome;
    std::string result = Encode(text, codePage, false, outcome);
    if (replaced)
        *replaced = outcome.replaced;
    return result;
}

std::u16string ToUtf16Strict(std::string_view bytes, UINT codePage)
{
    Outcome outcome;
    std::u16string result = Decode(bytes, codePage, true, outcome);
    // The codec stopped at this offset, so the result holds only the part before it and is dropped
    // by the throw.
    if (outcome.invalidAt)
        throw ConversionError("invalid bytes for code page " + std::to_string(codePage) + " at byte "
                                  + std::to_string(*outcome.invalidAt),
                              *outcome.invalidAt);
    return result;
}

std::string FromUtf16Strict(std::u16string_view text, UINT codePage)
{
    Outcome outcome;
    std::string result = Encode(text, codePage, true, outcome);
    if (outcome.invalidAt)
        throw ConversionError("no mapping in code page " + std::to_string(codePage)
                                  + " for the character at unit " + std::to_string(*outcome.invalidAt),
                              *outcome.invalidAt);
    return result;
}

// Lenient, and the replaced flag is not requested, so a caller who must know about lost characters
// needs FromUtf16 or the strict form.
std::string ToUtf8(std::u16string_view text) { return FromUtf16(text, CP_UTF8); }

std::u16string FromUtf8(std::string_view bytes) { return ToUtf16(bytes, CP_UTF8); }

} // namespace text
