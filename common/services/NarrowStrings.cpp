/*
 * Compares, trims and cuts narrow strings byte by byte; trimming and cutting return new strings,
 * so their results do not depend on the views passed in.
 */
#include "common/services/NarrowStrings.h"

#include "platform/text/CaseFold.h"

namespace client {

namespace {

bool IsAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

bool StringsEqualNoCase(std::string_view a, std::string_view b)
{
    return text::AsciiCompareNoCase(a, b) == 0;
}

std::string TrimTrailingSpaces(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && static_cast<unsigned char>(text[end - 1]) < 0x80 && IsAsciiSpace(text[end - 1]))
        --end;
    return std::string(text.substr(0, end));
}

std::string RightSubstring(std::string_view text, std::size_t count)
{
    // Testing the length first keeps the unsigned subtraction from wrapping.
    return std::string(count >= text.size() ? text : text.substr(text.size() - count));
}

} // namespace client
