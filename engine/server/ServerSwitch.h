// The registration switch of a server program's command line: "RegServer" or "UnregServer"
// after "-" or "/", in any letter case, recognised only when it is the rest of the line, so
// that a "-" or "/" in the program's path and the "-Embedding" of an activation start an
// ordinary run.
#pragma once

#include <string>
#include <string_view>

namespace server {

enum class ServerSwitch {
    Run,
    RegServer,
    UnregServer,
};

// The switch that ends the whole command line (program path included), or Run.
ServerSwitch FindServerSwitch(std::string_view commandLine);

// The command line of a program started with `argv`: its arguments joined by blanks.
std::string CommandLineOf(int argc, const char* const* argv);

// True when the object layer started the program for a client: one of its arguments (after
// the program's path) is "-Embedding" or "/Embedding", in any letter case.
bool StartedForClient(int argc, const char* const* argv);

} // namespace server
