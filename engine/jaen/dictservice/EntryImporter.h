// This engine's reader of dictionary-entry exchange texts into one user dictionary: its own
// version "1.1" texts, whose entries carry the library's attributes, and the version "1.0"
// texts of the English-to-Japanese engine, whose parts of speech, semantic categories and
// word features it turns into this engine's terms (ExchangeTables.h), its base forms read
// under the names that engine gives them. Each entry is
// validated, checked against the entries of this import and of the dictionary, and
// gathered in the import's batch; a refused entry is reported to the client and skipped.
// The batch is written on every exit, also after a cancel or a failure, so that no accepted
// entry is lost; every library call runs in a session of its own on the preferences given,
// which name only the target dictionary.
#pragma once

#include "engine/framework/ExchangeProgress.h"
#include "engine/jaen/UserDictionaryImport.h"
#include "engine/jaen/XQJETranslationEngineLib.h"

#include <optional>
#include <set>
#include <string>

namespace jaen {

class EntryImporter : public framework::ProgressReportingImporter {
public:
    // `service` makes the entries (NewEntry) and gives the schema; `preferences` are those of
    // every library call; refusals go to `errors` and progress to `progress` (either null).
    EntryImporter(IUnknown* service, IDispatch* preferences, std::u16string dictionary, IDispatch* errors,
                  IDispatch* progress);

    void HandleDocumentElement(xml::Node element) override;
    void ImportEntryChild(IDictionaryLookupResultEntry_UDEntry* entry, xml::Node child) override;
    // Validates, checks for a duplicate and gathers the entry; never throws.
    void AddImportedEntry(IDictionaryLookupResultEntry_UDEntry* entry) override;

private:
    void ImportLanguageElement(IDictionaryLookupResultEntry_UDEntry* entry, xml::Node element);
    void ImportLanguageOfVersion11(IDictionaryLookupResultEntry_UDEntry* entry, xml::Node element, bool isSource);
    void ImportLanguageOfVersion10(IDictionaryLookupResultEntry_UDEntry* entry, xml::Node element, bool isSource);
    void ImportPOSContents(IDictionaryLookupResultEntry_UDEntry* entry, xml::Node element, bool isSource, LONG index);
    void ImportInflections(IDictionaryLookupResultEntry_UDEntry* entry, xml::Node element, bool isSource, LONG index);
    void ImportFeatures(IDictionaryLookupResultEntry_UDEntry* entry, xml::Node element, bool isSource, LONG index);
    void ImportSemantics(IDictionaryLookupResultEntry_UDEntry* entry, xml::Node element);
    void ImportWordFeatures(IDictionaryLookupResultEntry_UDEntry* entry, xml::Node element);

    // Whether the entry is already in this import or in the dictionary.
    bool IsDuplicate(const DictionaryLookupResult& record, const std::u16string& key);
    void StoreEntry(IDispatch* entry);
    // Writes what is left of the batch and reports the entries the library refused.
    void EndBatch();

    com::ComPtr<IDispatch> preferences_;
    std::u16string dictionary_;
    com::ComPtr<IDispatch> errors_;
    std::u16string version_;
    std::optional<UserDictionaryImport> batch_;
    std::set<std::u16string> importedKeys_; // headword "+" library part of speech
};

} // namespace jaen
