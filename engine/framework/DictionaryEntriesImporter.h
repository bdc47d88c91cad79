// Reads the dictionary-entry exchange format (what DictionaryEntriesExporter writes) and
// turns each "Entry" of the root "DictEntryExportData" into a new user-dictionary entry
// made by the target's NewEntry and filled through its user-entry interface: both sides'
// part of speech, details and inflections, learning counts and semantic slots. What
// becomes of a finished entry is the derived importer's (AddImportedEntry). A root of
// another name or text that does not parse imports nothing; names, languages and slots
// the schema does not know, elements without a name and counts that are not numbers are
// skipped. Failing calls are thrown as their HRESULT; entries already added stay added.
#pragma once

#include "common/services/DictionaryLookupResultEntryRef.h"
#include "common/services/XMLCreatorHelper.h"
#include "common/services/XMLReaderHelper.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class DictionaryEntriesImporter : public client::XMLReaderHelper {
public:
    using TextMap = std::map<std::u16string, std::u16string>;
    using ListMap = std::map<std::u16string, std::vector<std::u16string>>;

    // Holds a reference to the target, which must offer IDictionaryBrowsing (for the
    // schema) and IDictionaryBrowsing_UDEditing (for new entries).
    explicit DictionaryEntriesImporter(IUnknown* target);

    // Imports the text; the only entry point of an import.
    void ReadXMLText(std::u16string_view text) override;
    // Imports from a root named "DictEntryExportData"; any other root, or none, does nothing.
    void HandleDocumentElement(xml::Node element) override;

    // Imports each "Entry" child of the root and reports progress after every child.
    virtual void ImportEntries(xml::Node root);
    virtual void ImportEntry(xml::Node entryElement);
    // "Language", "LearningData" and "Semantics" fill the entry; other children are ignored.
    virtual void ImportEntryChild(IDictionaryLookupResultEntry_UDEntry* entry, xml::Node child);
    virtual void ImportLanguage(IDictionaryLookupResultEntry_UDEntry* entry, xml::Node element);
    virtual void ImportLearningData(IDictionaryLookupResultEntry_UDEntry* entry, xml::Node element);
    // The schema's inflection names of the part of speech to the texts of the children
    // named as the writer names them (the first child wins).
    virtual TextMap ImportInflections(bool isSource, std::u16string_view partOfSpeech, xml::Node element);
    // The schema's slot names of the part of speech to the texts of the children of the
    // Slot element that names them (the first Slot wins).
    virtual ListMap ImportSemantics(std::u16string_view partOfSpeech, xml::Node element);
    // Called with the characters of serialised XML handled so far, never more than the
    // imported text's length; does nothing here.
    virtual void NoteImportProgress(std::size_t characters);
    // Receives each finished entry.
    virtual void AddImportedEntry(IDictionaryLookupResultEntry_UDEntry* entry) = 0;

protected:
    // The target's schema, asked for once per import.
    const client::DictionaryBrowsingSchemaRef& Schema();

private:
    // An element name as the writer makes it of a schema name.
    std::u16string XMLName(std::u16string_view name) const { return names_.MakeValidName(name); }

    com::ComPtr<IUnknown> target_;
    std::size_t textLength_ = 0;
    std::optional<client::DictionaryBrowsingSchemaRef> schema_;
    client::XMLCreatorHelper names_;
};

} // namespace framework
