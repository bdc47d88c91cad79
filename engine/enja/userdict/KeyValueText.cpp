/*
 * Reads key=value text by splitting it into pieces and trimming each side of the first "=", and
 * writes a map back unescaped, so a key or value that holds the separator does not survive the
 * round trip.
 */
#include "engine/enja/userdict/KeyValueText.h"

namespace enja {

namespace {

bool IsAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

std::vector<std::string> SplitBySeparator(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        // The end of the text closes the last piece; start then becomes size + 1, which ends the
        // loop.
        if (end == std::string_view::npos)
            end = text.size();
        // Adjacent separators give end == start, so "a;;b;" split at ';' yields just "a" and "b".
        if (end > start)
            pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string TrimSpace(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsAsciiSpace(text[begin]))
        ++begin;
    while (end > begin && IsAsciiSpace(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

KeyValueMap ParseKeyValueText(std::string_view text, char separator)
{
    KeyValueMap map;
    for (const std::string& piece : SplitBySeparator(text, separator)) {
        // Later equals signs stay in the value: "x=a=b" gives the key "x" and the value "a=b".
        std::size_t equals = piece.find('=');
        std::string_view line(piece);
        if (equals == std::string::npos)
            map.emplace(TrimSpace(line), std::string());
        else
            map.emplace(TrimSpace(line.substr(0, equals)), TrimSpace(line.substr(equals + 1)));
    }
    return map;
}

std::string FormatKeyValueText(const KeyValueMap& map, char separator)
{
    std::string text;
    for (const auto& [key, value] : map) {
        if (!text.empty())
            text += separator;
        text += key;
        text += '=';
        text += value;
    }
    return text;
}

} // namespace enja
