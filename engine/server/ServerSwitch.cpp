#include "engine/server/ServerSwitch.h"

namespace server {

namespace {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

ServerSwitch FindServerSwitch(std::string_view commandLine)
{
    for (std::size_t at = commandLine.find_first_of("-/"); at != std::string_view::npos;
         at = commandLine.find_first_of("-/", at + 1)) {
        const std::string_view rest = commandLine.substr(at + 1);
        if (EqualsIgnoringAsciiCase(rest, "UnregServer"))
            return ServerSwitch::UnregServer;
        if (EqualsIgnoringAsciiCase(rest, "RegServer"))
            return ServerSwitch::RegServer;
    }
    return ServerSwitch::Run;
}

std::string CommandLineOf(int argc, const char* const* argv)
{
    std::string line;
    for (int i = 0; i < argc; ++i) {
        if (i > 0)
            line += ' ';
        line += argv[i];
    }
    return line;
}

} // namespace server
