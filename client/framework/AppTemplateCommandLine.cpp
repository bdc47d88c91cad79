#include "client/framework/AppTemplateCommandLine.h"

#include "common/services/NarrowStrings.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace client {

AppTemplateCommandLine::AppTemplateCommandLine() : AppTemplateCommandLine(ProcessArguments()) {}

AppTemplateCommandLine::AppTemplateCommandLine(std::vector<std::string> arguments) : arguments_(std::move(arguments))
{
    SplitFlags();
}

void AppTemplateCommandLine::SplitFlags()
{
    std::vector<const char*> argv;
    for (const std::string& argument : arguments_)
        argv.push_back(argument.c_str());
    Parse(static_cast<int>(argv.size()), argv.data());
    flags_ = Flags();
}

bool AppTemplateCommandLine::HasFlag(std::string_view name) const
{
    return std::any_of(flags_.begin(), flags_.end(), [&](const std::string& flag) { return StringsEqualNoCase(flag, name); });
}

std::vector<std::string> ProcessArguments()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find('\0', start);
        arguments.push_back(all.substr(start, end - start));
        start = end == std::string::npos ? all.size() : end + 1;
    }
    return arguments;
}

} // namespace client
