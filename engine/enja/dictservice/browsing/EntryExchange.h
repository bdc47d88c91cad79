// This engine's dictionary-entry exchange: the exporter adds the Japanese postpositions of
// user-dictionary entries to each entry and reports progress; the importer reads the
// postpositions and the preferred-part-of-speech mark too, and stores each finished entry
// in a user dictionary: converted, its missing postpositions and pattern completed,
// validated and added, each refused entry reported to the client and skipped.
#pragma once

#include "engine/framework/ExchangeProgress.h"
#include "engine/enja/dictservice/UDValidationErrorDetails.h"
#include "engine/enja/userdict/UDEntryInOSS_EX.h"
#include "engine/enja/userdict/UDFileInterfaces.h"

namespace enja {

class MyExporter : public framework::ProgressReportingExporter {
public:
    using ProgressReportingExporter::ProgressReportingExporter;

    // The base's fields, then the postpositions.
    std::u16string ExportEntryContent(const Entry& entry, int level) override;
    // "Postposition1" and "Postposition2" for the non-empty postpositions of an entry
    // that has them.
    virtual std::u16string WritePostpositions(const Entry& entry, int level);
};

class MyImporter : public framework::ProgressReportingImporter {
public:
    // `browsing` makes the entries; they are added to `file`; problems go to `errors`.
    MyImporter(IUnknown* browsing, IUDFile* file, IDispatch* errors, IDispatch* progress);

    void ImportEntry(xml::Node entryElement) override;
    void ImportEntryChild(IDictionaryLookupResultEntry_UDEntry* entry, xml::Node child) override;
    void AddImportedEntry(IDictionaryLookupResultEntry_UDEntry* entry) override;

    // The number of entries added so far.
    std::size_t Added() const { return added_; }

private:
    // Clears a pattern the translation's ending makes needless and supplies the first
    // postposition of the menu for each one the class takes that is empty, reporting each.
    void CompleteJapaneseFields(IDictionaryLookupResultEntry_UDEntry* entry, UDEntryInOSS_EX& record);
    // Converts, completes, validates and adds the entry; the HRESULT of a refusal.
    HRESULT StoreEntry(IDictionaryLookupResultEntry_UDEntry* entry);

    com::ComPtr<IUDFile> file_;
    com::ComPtr<IDispatch> errors_;
    server::IUDTranslationErrorHelper errorHelper_;
    bool countRefused_ = false;
    std::size_t added_ = 0;
};

} // namespace enja
