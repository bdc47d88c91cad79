// The engine's three list files in its program folder (code page 932, one entry a line,
// empty lines skipped, a missing file an empty list): "BuiltIn.xqinf" names the built-in
// dictionary files, "Default.xqinf" the dictionaries of the default preferences, and
// "TechDicts.xqinf" each technical dictionary's file name, a TAB and its display name. The
// program reads each once per process (EngineListFiles::OfProgram).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace jaen {

struct TechnicalDictionary {
    std::u16string fileName; // upper-cased
    std::u16string displayName;
};

class EngineListFiles {
public:
    // Reads the three files of the folder.
    explicit EngineListFiles(const std::filesystem::path& folder);

    // The lists of the program folder, read on the first call.
    static const EngineListFiles& OfProgram();

    // Upper-cased file names.
    const std::vector<std::u16string>& BuiltIn() const { return builtIn_; }
    const std::vector<std::u16string>& Defaults() const { return defaults_; }
    // Lines without a TAB, or with an empty field, are left out.
    const std::vector<TechnicalDictionary>& TechDicts() const { return techDicts_; }

private:
    std::vector<std::u16string> builtIn_;
    std::vector<std::u16string> defaults_;
    std::vector<TechnicalDictionary> techDicts_;
};

} // namespace jaen
