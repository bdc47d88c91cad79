// The TMX reader of the editor: parses a TMX file (UTF-8 or UTF-16, never loading a DTD),
// settles with the user which of its languages are source and target, and appends one
// sentence per translation unit with its state flags to a sentence database.
#pragma once

#include "common/services/XMLReaderHelper.h"
#include "platform/xml/Document.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace editor {

class SentenceDatabase;

// The import's failures; every one but the user's Cancel says the file is not properly
// formatted.
class TMX_Exception {};
class TMXIsNotWellFormed_Exception : public TMX_Exception {};
class TMXNoSourceLanguage_Exception : public TMX_Exception {};
class TMXDOMElementError_Exception : public TMX_Exception {};
class TMXNoEngineAvailable_Exception : public TMX_Exception {};
class TMXUserCancel_Exception : public TMX_Exception {};

class WorkspaceXMLImporter : public client::XMLReaderHelper {
public:
    class CTMXLanguageDialog;
    class CTMXNoTargetLanguageDialog;
    class CTMXExtraLanguagesDialog;

    // The engines installed, as (source language name, target language name).
    using EnginePairs = std::vector<std::pair<std::u16string, std::u16string>>;

    // The path the dialogs show.
    void SetFileName(std::u16string path) { fileName = std::move(path); }
    // Parses the file's bytes and keeps the document element (null when they are not
    // well formed).
    void ReadXMLBytes(std::string_view bytes);
    void HandleDocumentElement(xml::Node element) override;
    // Checks the file's structure, reads its header and appends a sentence per unit; the
    // failures are thrown as the TMX exceptions.
    void ReadDocument(SentenceDatabase& database);
    // The English names of the source and target languages.
    std::pair<std::u16string, std::u16string> GetLanguageNames() const;

    // Whether an installed engine translates between the two languages (codes or names).
    bool EngineExistsForLanguages(std::u16string_view source, std::u16string_view target);
    // The target language names of the engines from the named language, once each, sorted.
    std::vector<std::u16string> EngineTargetLanguagesFor(std::u16string_view sourceName);

protected:
    // The engine locator's engines, asked once per import.
    virtual EnginePairs InstalledEnginePairs();
    // The dialogs (123, 124 and 125 of TmxLanguageDialogs.h): the index chosen (or true
    // for OK), nothing (false) for Cancel.
    virtual std::optional<std::size_t> ChooseAmongTargets(const std::vector<std::u16string>& codes);
    virtual std::optional<std::size_t> ChooseEngineTarget(const std::vector<std::u16string>& names);
    virtual bool ShowExtraLanguages(const std::set<std::u16string>& languages);

    const std::u16string& FileName() const { return fileName; }
    const std::u16string& SourceLanguage() const { return sourceLanguage; }

private:
    void ReadHeader(const xml::Node& header);
    void ReadBody(const xml::Node& body, SentenceDatabase& database);
    void ReadTU(const xml::Node& unit, SentenceDatabase& database);
    void ChooseLanguages(const xml::Node& unit);
    void IgnoreLanguage(const std::u16string& language);
    const EnginePairs& Engines();

    std::u16string fileName;
    xml::Document parsed;
    xml::Node documentElement;
    std::u16string sourceLanguage;
    // A code of the file's, or an English name picked when the file has no other language.
    std::u16string targetLanguage;
    std::u16string targetName;
    std::set<std::u16string> ignoredLanguages;
    std::optional<EnginePairs> engines;
};

// The language a TMX variant is in: its "lang", else its "xml:lang"; empty without either.
std::u16string VariantLanguage(const xml::Node& variant);
// The text of a seg element: texts with their references resolved, inline elements as
// their markup, line breaks and tabs kept.
std::u16string SegText(const xml::Node& seg);

} // namespace editor
