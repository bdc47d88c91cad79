#include "bench/enja-core/EnglishRestoring.h"

#include <algorithm>
#include <cctype>

namespace bench {

namespace {

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsLetterOrDigit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool IsClosingPunctuation(char c) { return std::string_view(".,?!;:").find(c) != std::string_view::npos; }

// Whether the blank at position goes: one before closing punctuation or before a clitic.
bool DropsBlank(std::string_view line, std::size_t position)
{
    if (position + 1 >= line.size())
        return false;
    const char next = line[position + 1];
    if (IsClosingPunctuation(next))
        return true;
    return next == '\'' && position + 2 < line.size() && IsLetter(line[position + 2]);
}

// Whether the "i" at position stands alone: no letter or digit on either side.
bool IsPronounI(std::string_view text, std::size_t position)
{
    return text[position] == 'i' && (position == 0 || !IsLetterOrDigit(text[position - 1]))
           && (position + 1 == text.size() || !IsLetterOrDigit(text[position + 1]));
}

} // namespace

std::string RestoreEnglish(std::string_view line)
{
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] != ' ' || !DropsBlank(line, i))
            text += line[i];
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsPronounI(text, i))
            text[i] = 'I';
    const auto first = std::find_if(text.begin(), text.end(), IsLetterOrDigit);
    if (first != text.end() && IsLetter(*first))
        *first = static_cast<char>(std::toupper(static_cast<unsigned char>(*first)));
    return text;
}

} // namespace bench
