/*
 * Points an environment variable at a file in a temporary folder, parses that file on request and
 * puts the variable back on destruction.
 */
#include "editor/commands/test/EngineContextLog.h"

#include "platform/text/Conversion.h"

#include <cstdlib>
#include <fstream>

namespace editor::testing {
namespace {

constexpr const char* kVariable = "TEST_ENGINE_CONTEXT_LOG";

} // namespace

EngineContextLog::EngineContextLog()
{
    // saved_ stays empty if the variable was unset, so the destructor can tell that from a
    // variable set to empty text.
    if (const char* value = std::getenv(kVariable))
        saved_ = value;
    ::setenv(kVariable, (folder_.Path() / "contexts").c_str(), 1);
}

EngineContextLog::~EngineContextLog()
{
    if (saved_)
        ::setenv(kVariable, saved_->c_str(), 1);
    else
        ::unsetenv(kVariable);
}

std::vector<std::vector<std::u16string>> EngineContextLog::Runs() const
{
    std::vector<std::vector<std::u16string>> runs;
    std::ifstream file(folder_.Path() / "contexts");
    for (std::string line; std::getline(file, line);) {
        std::vector<std::u16string>& strings = runs.emplace_back();
        // Only text closed by a tab counts: "a\tb\t" gives two strings, and an empty line gives a
        // run with none.
        for (std::size_t at = 0, end; (end = line.find('\t', at)) != std::string::npos; at = end + 1)
            strings.push_back(text::FromUtf8(std::string_view(line).substr(at, end - at)));
    }
    return runs;
}

} // namespace editor::testing
