// The corpora of the translation benchmarks: the command line that names the folder of
// the parallel corpus they translate and score and a file to write each translation to,
// and the reading and writing of one sentence a line.
//   program [--corpus=FOLDER] [--translations=FILE] [--rule-counts=FILE] [benchmark options]
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct CorpusOptions {
    std::filesystem::path corpus;       // empty: the benchmark's default
    std::filesystem::path translations; // empty: none written
    std::filesystem::path ruleCounts;   // empty: none written
};

// The options the command line gave.
const CorpusOptions& Options();

// The corpus named on the command line, else the development set in the shared-data
// folder the environment names (SUITE_SHARED_DATA), else the one beside the project.
std::filesystem::path CorpusFolder();

// Takes the corpus options out of the command line and runs the benchmarks with the rest,
// then reports the most memory the program has held; 1 when an argument is not known.
int RunBenchmarks(int argc, char** argv);

// Every line of a file without its line end; none when the file cannot be read.
std::vector<std::string> ReadLines(const std::filesystem::path& file);

// Writes the lines, each ended by a line feed; false when the file cannot be written.
bool WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

} // namespace bench
