#include "engine/framework/LearningCountText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace framework {

namespace {

bool IsCSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// The ASCII characters at the start of the text, which is all a number can be made of.
std::string LeadingAscii(std::u16string_view text)
{
    std::string ascii;
    for (char16_t c : text) {
        if (c == 0 || c >= 0x80)
            break;
        ascii.push_back(static_cast<char>(c));
    }
    return ascii;
}

bool StartsWithHexPrefix(std::string_view text)
{
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// A magnitude that a float cannot hold: an infinity when it is at least 1, else zero.
std::optional<float> OutOfRange(std::string_view text, std::chars_format format)
{
    long double wide = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), wide, format);
    if (error == std::errc::invalid_argument || error == std::errc::result_out_of_range)
        return std::nullopt;
    return std::fabs(wide) >= 1 ? std::numeric_limits<float>::infinity() : 0.0f;
}

std::optional<float> Parse(std::string_view text, std::chars_format format)
{
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, format);
    if (error == std::errc::result_out_of_range)
        return OutOfRange(text, format);
    if (error != std::errc())
        return std::nullopt;
    return value;
}

// A number without its sign; "0x" followed by no hexadecimal number reads as the 0.
std::optional<float> ParseUnsigned(std::string_view text)
{
    if (StartsWithHexPrefix(text)) {
        if (const std::optional<float> value = Parse(text.substr(2), std::chars_format::hex))
            return value;
    }
    return Parse(text, std::chars_format::general);
}

} // namespace

std::u16string FormatLearningCount(float count)
{
    // The longest is the largest float: a sign, 39 digits, a full stop and 6 decimals.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(count), std::chars_format::fixed, 6);
    return std::u16string(buffer, result.ptr);
}

std::optional<float> ParseLearningCount(std::u16string_view text)
{
    while (!text.empty() && IsCSpace(text.front()))
        text.remove_prefix(1);
    std::string ascii = LeadingAscii(text);
    std::string_view number = ascii;
    bool negative = false;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    if (number.empty() || number.front() == '+' || number.front() == '-')
        return std::nullopt;
    const std::optional<float> value = ParseUnsigned(number);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

} // namespace framework
