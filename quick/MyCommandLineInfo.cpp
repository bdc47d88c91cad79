#include "quick/MyCommandLineInfo.h"

#include "common/services/NarrowStrings.h"

namespace quick {
namespace {

// The arguments without the start-up switch, and whether it was there.
std::pair<std::vector<std::string>, bool> SplitStartup(const std::vector<std::string>& arguments)
{
    std::pair<std::vector<std::string>, bool> split;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0 && IsStartupSwitch(arguments[i]))
            split.second = true;
        else
            split.first.push_back(arguments[i]);
    }
    return split;
}

} // namespace

bool IsStartupSwitch(std::string_view argument)
{
    if (!argument.empty() && (argument.front() == '/' || argument.front() == '-'))
        argument.remove_prefix(1);
    return client::StringsEqualNoCase(argument, "Startup");
}

MyCommandLineInfo::MyCommandLineInfo() : MyCommandLineInfo(client::ProcessArguments()) {}

MyCommandLineInfo::MyCommandLineInfo(const std::vector<std::string>& arguments)
    : MyCommandLineInfo(SplitStartup(arguments))
{
}

MyCommandLineInfo::MyCommandLineInfo(std::pair<std::vector<std::string>, bool> split)
    : AppTemplateCommandLine(std::move(split.first)), m_bStartup(split.second)
{
}

} // namespace quick
