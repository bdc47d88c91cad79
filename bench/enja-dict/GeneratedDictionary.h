// The compiled system dictionary of 100,000 generated entries that the benchmarks share,
// written by the dictionary writer into a temporary folder once per process.
#pragma once

#include <filesystem>
#include <string>

namespace bench {

inline constexpr int kGeneratedEntries = 100000;

// The headword of entry number i: four to nine letters and a digit, different for
// different numbers.
std::string GeneratedWord(int number);

class GeneratedDictionary {
public:
    GeneratedDictionary();
    ~GeneratedDictionary();
    GeneratedDictionary(const GeneratedDictionary&) = delete;
    GeneratedDictionary& operator=(const GeneratedDictionary&) = delete;

    std::filesystem::path Path() const { return folder_ / "generated.SDEJ"; }

private:
    std::filesystem::path folder_;
};

// The process's generated dictionary.
const GeneratedDictionary& Generated();

} // namespace bench
