// Helpers shared by the text tests: byte strings written as lists of byte values, and
// printable hex forms of byte and UTF-16 strings for failure messages.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace text::test {

inline std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

inline std::string Hex(std::string_view bytes)
{
    std::string hex;
    char buffer[4];
    for (char b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", static_cast<unsigned char>(b));
        hex += buffer;
    }
    return hex;
}

inline std::string Hex(std::u16string_view units)
{
    std::string hex;
    char buffer[8];
    for (char16_t u : units) {
        std::snprintf(buffer, sizeof buffer, "%04X ", static_cast<unsigned>(u));
        hex += buffer;
    }
    return hex;
}

} // namespace text::test
