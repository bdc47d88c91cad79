// The command line of a client program as its start-up reads it: the UI layer's parser takes
// the argument vector one whole argument at a time, and the flags it finds ("RegServer",
// "UnregServer", "Embedding", ...) are asked for by name without regard to ASCII case.
#pragma once

#include "platform/ui/CommandLineInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace client {

class AppTemplateCommandLine : public ui::CommandLineInfo {
public:
    // The running process's own arguments.
    AppTemplateCommandLine();
    // An argument vector, the program's name first.
    explicit AppTemplateCommandLine(std::vector<std::string> arguments);

    // True when a flag equals the name exactly but for ASCII case; no prefix matches.
    bool HasFlag(std::string_view name) const;
    const std::vector<std::string>& GetFlags() const { return flags_; }
    const std::vector<std::string>& RawArguments() const { return arguments_; }

private:
    void SplitFlags();

    std::vector<std::string> arguments_;
    std::vector<std::string> flags_;
};

// The arguments the running process was started with, as the bytes they are.
std::vector<std::string> ProcessArguments();

} // namespace client
