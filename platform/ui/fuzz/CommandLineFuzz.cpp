// libFuzzer target of the command-line parser: any argument vector parses, and the file
// name is the first parameter.
#include "platform/ui/CommandLineInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments{"program"};
    std::string current;
    // Zero bytes separate the arguments: the input "a", 0, "b" becomes program, a, b.
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    // The last argument has no zero after it. Empty input therefore still adds one empty argument.
    arguments.push_back(current);
    std::vector<const char*> argv;
    // Pointers are taken once the vector is complete, since its growth could move the strings and
    // leave earlier pointers dangling.
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    ui::CommandLineInfo info;
    info.Parse(static_cast<int>(argv.size()), argv.data());
    // With no parameters the file name must be empty.
    if (info.FileName() != (info.Parameters().empty() ? std::string() : info.Parameters().front())) {
        std::abort();
    }
    return 0;
}
