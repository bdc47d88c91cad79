/*
 * Cuts one field from a listing, either from a Shift-JIS byte stream or from wide text. Both
 * TakeField forms follow the same rules for "\" and delimiters, but only the byte form has to keep
 * double-byte characters whole. ReadField adds the check for an empty field, after the field and
 * its delimiter have been consumed.
 */
#include "engine/jaen/ReadField.h"

#include "platform/text/Conversion.h"

namespace jaen {
namespace {

// The first-byte ranges of double-byte characters in code page 932.
bool IsLeadByte(int byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// Appends one whole character (one or two bytes) from the stream; false at its end.
bool TakeCharacter(std::istream& in, std::string& out)
{
    int byte = in.get();
    if (byte == std::char_traits<char>::eof())
        return false;
    out += static_cast<char>(byte);
    if (IsLeadByte(byte)) {
        int trail = in.get();
        if (trail != std::char_traits<char>::eof())
            out += static_cast<char>(trail);
    }
    return true;
}

template <typename Field>
Field NonEmpty(Field field)
{
    if (field.empty())
        throw EmptyFieldError();
    return field;
}

} // namespace

std::u16string TakeField(std::istream& in, std::string_view delimiters, bool unescape)
{
    std::string bytes;
    for (int byte = in.get(); byte != std::char_traits<char>::eof(); byte = in.get()) {
        if (IsLeadByte(byte)) {
            // The lead byte is put back so that both bytes are taken together. The second byte can
            // equal "\": the character 0x83 0x5C would otherwise be read as an escape.
            in.unget();
            TakeCharacter(in, bytes);
            continue;
        }
        if (byte == '\\') {
            if (!unescape)
                bytes += '\\';
            // Takes a whole character, so an escaped double-byte character is not split. A "\" at
            // the end of the input adds nothing more.
            TakeCharacter(in, bytes);
            continue;
        }
        if (delimiters.find(static_cast<char>(byte)) != std::string_view::npos)
            break;
        bytes += static_cast<char>(byte);
    }
    // Conversion waits until the field is complete, since single bytes may be halves of
    // characters.
    return text::ToUtf16(bytes, 932);
}

std::u16string TakeField(WideTextReader& in, std::u16string_view delimiters, bool unescape)
{
    std::u16string field;
    while (!in.AtEnd()) {
        char16_t c = in.Get();
        if (c == u'\\') {
            if (!unescape)
                field += c;
            if (!in.AtEnd())
                field += in.Get();
            continue;
        }
        if (delimiters.find(c) != std::u16string_view::npos)
            break;
        field += c;
    }
    return field;
}

std::u16string ReadField(std::istream& in, std::string_view delimiters, bool unescape)
{
    return NonEmpty(TakeField(in, delimiters, unescape));
}

std::u16string ReadField(WideTextReader& in, std::u16string_view delimiters, bool unescape)
{
    return NonEmpty(TakeField(in, delimiters, unescape));
}

} // namespace jaen
