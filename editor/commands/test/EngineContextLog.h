// The test side of the test engine program's context log: a file in a folder of its own,
// named to the engine programs started while this lives by TEST_ENGINE_CONTEXT_LOG, to which
// each of their runs appends the context strings it was given.
#pragma once

#include "platform/base/test/TempFolder.h"

#include <optional>
#include <string>
#include <vector>

namespace editor::testing {

class EngineContextLog {
public:
    EngineContextLog();
    // Gives the environment back.
    ~EngineContextLog();
    EngineContextLog(const EngineContextLog&) = delete;
    EngineContextLog& operator=(const EngineContextLog&) = delete;

    // The context strings of each run so far, in the order the runs were built.
    std::vector<std::vector<std::u16string>> Runs() const;

private:
    TempFolder folder_;
    std::optional<std::string> saved_;
};

} // namespace editor::testing
