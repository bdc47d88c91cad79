// The TMX text of a translation document: a header naming the tool and the languages, and
// one translation unit per sentence with its state flags as properties and its source and
// translation as the two variants. Lines end with CR LF and are indented with TABs.
#pragma once

#include "common/services/XMLCreatorHelper.h"

#include <cstdint>
#include <string>

namespace client {
class TranslationEngineSpecificationRef;
}

namespace editor {

class SentenceDatabase;

class WorkspaceXMLExporter : public client::XMLCreatorHelper {
public:
    // The languages' codes from the names of the engine's source and target languages.
    void SetLanguagesFromEngine(const client::TranslationEngineSpecificationRef& engine);
    void SetLanguageCodes(std::u16string source, std::u16string target);
    void SetCreationTool(std::u16string name) { creationTool = std::move(name); }
    void SetCreationToolVersion(std::u16string version) { creationToolVersion = std::move(version); }
    void SetSentenceDatabase(const SentenceDatabase* database) { sentences = database; }

    // The whole document; the units go on numbering where the last call ended.
    std::u16string BuildDocument();

private:
    void AddLine(std::u16string& out, int level, std::u16string_view text) const;
    void AddHeader(std::u16string& out) const;
    void AddUnit(std::u16string& out, std::size_t index);
    void AddVariant(std::u16string& out, std::u16string_view language, std::u16string_view text) const;

    std::u16string sourceCode;
    std::u16string targetCode;
    std::u16string creationTool;
    std::u16string creationToolVersion;
    const SentenceDatabase* sentences = nullptr;
    std::uint32_t unitNumber = 0;
};

} // namespace editor
