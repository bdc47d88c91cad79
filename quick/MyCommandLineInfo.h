// The quick translator's command line: the start-up switch "Startup" (after "/" or "-", or
// as a bare word, in any letter case) is taken out and noted; every other argument goes to
// the client framework's parser as it stands.
#pragma once

#include "client/framework/AppTemplateCommandLine.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quick {

class MyCommandLineInfo : public client::AppTemplateCommandLine {
public:
    // The running process's arguments.
    MyCommandLineInfo();
    // An argument vector, the program's name first.
    explicit MyCommandLineInfo(const std::vector<std::string>& arguments);

    // Whether the start-up switch was given.
    bool m_bStartup = false;

private:
    MyCommandLineInfo(std::pair<std::vector<std::string>, bool> split);
};

// Whether an argument is the start-up switch.
bool IsStartupSwitch(std::string_view argument);

} // namespace quick
