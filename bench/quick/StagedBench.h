// What the quick translator's benchmarks over the staged suite share: the staged registry
// copied for this run alone, the GUI application and the apartment, and waiting on the
// event loop for a condition.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

namespace bench::quick {

// Makes, once, this run's copy of the staged registry (removed when the program ends), the
// offscreen GUI application named `programName` and the apartment; false when nothing is
// staged.
bool StagedSuiteReady(const char* programName);

// Whether every program of `tools` is on the search path; otherwise `missing` says so.
bool ToolsInstalled(std::initializer_list<const char*> tools, std::string& missing);

// Runs the event loop until `condition` holds (true) or `timeoutMs` have passed (false).
bool WaitFor(const std::function<bool()>& condition, int timeoutMs);

} // namespace bench::quick
