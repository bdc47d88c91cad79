// The transfer data the library reads from its data folder at start-up: the core lexicon,
// English irregular verbs, verbal nouns and uncountable nouns.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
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

class LanguageData {
public:
    // Throws LibraryError(kDataMissing) when a file is missing.
    explicit LanguageData(const std::filesystem::path& sysFolder);

    const CoreWord* Core(std::string_view headword) const;
    const VerbForms* Irregular(std::string_view verb) const;
    const std::string* SahenVerb(std::string_view noun) const;
    bool Uncountable(std::string_view noun) const;

private:
    std::map<std::string, CoreWord, std::less<>> core_;
    std::map<std::string, VerbForms, std::less<>> irregular_;
    std::map<std::string, std::string, std::less<>> sahen_;
    std::set<std::string, std::less<>> uncountable_;
};

} // namespace jaenlib
