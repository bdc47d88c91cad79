#include "engine/server/ServerSwitch.h"

#include "platform/text/CaseFold.h"

namespace server {

ServerSwitch FindServerSwitch(std::string_view commandLine)
{
    for (std::size_t at = commandLine.find_first_of("-/"); at != std::string_view::npos;
         at = commandLine.find_first_of("-/", at + 1)) {
        const std::string_view rest = commandLine.substr(at + 1);
        if (text::AsciiCompareNoCase(rest, "UnregServer") == 0)
            return ServerSwitch::UnregServer;
        if (text::AsciiCompareNoCase(rest, "RegServer") == 0)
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

bool StartedForClient(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!argument.empty() && (argument[0] == '-' || argument[0] == '/')
            && text::AsciiCompareNoCase(argument.substr(1), "Embedding") == 0)
            return true;
    }
    return false;
}

} // namespace server
