// The import of a style the product's version 3 kept in the user's registry: the pair's
// version-3 styles listed, the chosen one loaded into a preferences object of the current
// engine, and the files it names copied from the version-3 folders into the current engine's
// folders with the same questions and checks as the folder import. Two list files of the
// program's folder may rename or leave out learning weight files and replace technical
// dictionaries the current version lacks; without them nothing is renamed or replaced.
#pragma once

#include "styles/StyleImporter.h"
#include "styles/V3ListFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace styles {

class V3StyleImporter {
public:
    // The list files are read from `listFolder` ("V3TechDicts.xqinf", "V3Weights.xqinf").
    V3StyleImporter(StyleImporter::Owner& owner, IDispatch* engine, std::string pair, int languageIndex,
                    const std::filesystem::path& listFolder);

    // The pair's version-3 style names, the default style's empty name first; none without
    // the version-3 styles key.
    std::vector<std::string> StyleNames() const;
    // Loads the stored style into the preferences; false when it cannot be read.
    bool LoadV3Style(const std::string& name, IDispatch* preferences) const;
    // Copies the version-3 files to where the current engine keeps the style's entries, and
    // replaces the technical dictionaries this installation lacks; false when the user
    // cancelled or a copy failed.
    bool CopyV3StyleFiles(IDispatch* preferences, const std::vector<StyleFile>& sources);

    // The name a weight file takes: false when the list leaves it out.
    bool MapWeightsFileName(std::u16string& name) const;
    // The replacements the list gives for a technical dictionary, by its engine name in any case.
    std::vector<std::u16string> FindTechDictReplacements(std::u16string_view engineName) const;
    // Puts the replacements in the place of a technical dictionary that has no file here; false
    // when there are none or the entry is not listed.
    bool ReplaceMissingTechnicalDictionary(IDispatch* preferences, const std::u16string& entry) const;

    const std::string& Pair() const { return importer_.Pair(); }

private:
    StyleImporter importer_;
    com::ComPtr<IDispatch> engine_;
    std::string engineName_;
    TechDictMap techDicts_;
    WeightsMap weights_;
};

// The file's text as its byte-order mark or contents say; empty when it cannot be read.
std::u16string ReadWholeTextFile(const std::filesystem::path& path);

} // namespace styles
