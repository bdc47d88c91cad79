// Whole-string conversions between UTF-16 and the bytes of a code page for C++ code, with
// the same mappings as MultiByteToWideChar and WideCharToMultiByte. Invalid input is replaced
// (and reported), or in the strict forms raises ConversionError.
#pragma once

#include "platform/base/Types.h"
#include "platform/text/CodePage.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace text {

class ConversionError : public std::runtime_error {
public:
    ConversionError(const std::string& message, std::size_t offset)
        : std::runtime_error(message), offset_(offset)
    {
    }

    // Where the first input that could not be converted starts: a byte offset when
    // decoding, a UTF-16 unit offset when encoding.
    std::size_t Offset() const noexcept { return offset_; }

private:
    std::size_t offset_;
};

// Decodes bytes of the code page. Invalid bytes become U+30FB in the Japanese code pages and
// U+FFFD in UTF-8; *replaced tells whether that happened. Unsupported code pages throw
// std::invalid_argument, as do all functions here.
std::u16string ToUtf16(std::string_view bytes, UINT codePage = CP_ACP, bool* replaced = nullptr);

// Encodes UTF-16 text in the code page with its best-fit mappings. Characters without a
// mapping become "?" (U+FFFD in UTF-8); *replaced tells whether that happened.
std::string FromUtf16(std::u16string_view text, UINT codePage = CP_ACP, bool* replaced = nullptr);

// As ToUtf16, but throws ConversionError at the first invalid byte sequence.
std::u16string ToUtf16Strict(std::string_view bytes, UINT codePage = CP_ACP);

// As FromUtf16 without best fit: throws ConversionError at the first character that has no
// exact mapping (or is a lone surrogate).
std::string FromUtf16Strict(std::u16string_view text, UINT codePage = CP_ACP);

// UTF-16 to UTF-8 and back, lone surrogates and invalid bytes becoming U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view bytes);

} // namespace text
