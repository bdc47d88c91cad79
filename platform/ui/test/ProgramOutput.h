// Runs a program of the system, as the tests that read their results back with outside tools do.
#pragma once

#include <string>
#include <vector>

// Runs the command (searched on PATH) to its end; what it wrote to its standard output.
// The child is started with posix_spawn, which valgrind follows without complaint.
std::string ProgramOutput(std::vector<std::string> command);
