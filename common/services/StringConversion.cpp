/*
 * Converts between code pages and UTF-16 after checking the code page. An unknown code page gives
 * an empty string, which callers cannot tell from empty input.
 */
#include "common/services/StringConversion.h"

#include "platform/text/CodePage.h"
#include "platform/text/Conversion.h"

namespace client {

namespace {

bool Converts(UINT codePage)
{
    // CP_ACP stands for the system's ANSI code page and is not a real number of one, so it is
    // accepted without the lookup.
    return codePage == CP_ACP || IsValidCodePage(codePage);
}

template <class Char>
std::basic_string_view<Char> UpToZero(std::basic_string_view<Char> text)
{
    // Without a zero, find gives npos and the whole text stays.
    return text.substr(0, text.find(Char(0)));
}

} // namespace

std::u16string NarrowToWideString(std::string_view text, UINT codePage)
{
    return Converts(codePage) ? text::ToUtf16(UpToZero(text), codePage) : std::u16string();
}

std::u16string BytesToWideString(std::string_view bytes, UINT codePage)
{
    // Zeros are converted like other bytes here, unlike in NarrowToWideString, which stops at the
    // first.
    return Converts(codePage) ? text::ToUtf16(bytes, codePage) : std::u16string();
}

std::string WideToNarrowCodePage(std::u16string_view text, UINT codePage)
{
    return Converts(codePage) ? text::FromUtf16(UpToZero(text), codePage) : std::string();
}

std::string WideToNarrow(std::u16string_view text)
{
    return WideToNarrowCodePage(text, CP_ACP);
}

} // namespace client
