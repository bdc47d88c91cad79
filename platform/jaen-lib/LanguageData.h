// The transfer data the library reads from its data folder at start-up: the core lexicon,
// English irregular verbs, verbal nouns, uncountable nouns, counters and verbs of a change
// of state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace jaenlib {

struct CoreWord {
    std::string wordClass; // pronoun, verb, adjective, na-adjective, adverb, time, wh, ...
    std::vector<std::string> english; // forms split at "|"
};

struct VerbForms {
    std::string past;
    std::string participle;
};

// The English unit of a counter; both empty for a counter that has none ("匹": two dogs).
struct CounterWords {
    std::string singular; // "day"
    std::string plural;   // "days"
};

// The parts of a text between "|" marks ("I|me|my|1").
std::vector<std::string> SplitBar(const std::string& text);

// A hash of texts that finds std::string keys by a string_view without a copy.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

class LanguageData {
public:
    // Throws LibraryError(kDataMissing) when a file is missing.
    explicit LanguageData(const std::filesystem::path& sysFolder);

    const CoreWord* Core(std::string_view headword) const;
    const VerbForms* Irregular(std::string_view verb) const;
    const std::string* SahenVerb(std::string_view noun) const;
    bool Uncountable(std::string_view noun) const;
    const CounterWords* Counter(std::string_view counter) const;
    // For an English verb of a change of state, the word that "be" takes for the state it
    // leaves ("married"), or "" when the state is told by the present perfect; null for
    // other verbs.
    const std::string* Resultative(std::string_view verb) const;

private:
    // Hashed: the word builder asks for every run of morphemes up to eight long.
    std::unordered_map<std::string, CoreWord, TextHash, std::equal_to<>> core_;
    // Bit n set when a core headword has n bytes (bit 63: 63 or more), so that most runs
    // are answered without hashing them.
    std::uint64_t coreLengths_ = 0;
    std::map<std::string, VerbForms, std::less<>> irregular_;
    std::map<std::string, std::string, std::less<>> sahen_;
    std::set<std::string, std::less<>> uncountable_;
    std::map<std::string, CounterWords, std::less<>> counters_;
    std::map<std::string, std::string, std::less<>> resultative_;
};

} // namespace jaenlib
