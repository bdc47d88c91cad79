// Writes dictionary entries, read through the engine's entry interfaces, in the
// dictionary-entry exchange format: XML text whose root "DictEntryExportData" holds one
// "Entry" per entry, each with a "Language" element for the source and one for the
// translation side (part of speech, its details and the inflections), then the learning
// counts that differ from their defaults, the semantic slots and the preferred-part-of-
// speech mark. Lines end with CR LF and are indented with one TAB per level. A derived
// exporter appends elements to each entry (ExportEntryContent) and reports progress
// (NoteEntryExported). Failing property calls are thrown as their HRESULT.
#pragma once

#include "common/services/DictionaryLookupResultEntryRef.h"
#include "common/services/XMLCreatorHelper.h"

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class DictionaryEntriesExporter : public client::XMLCreatorHelper {
public:
    using Entry = client::DictionaryLookupResultEntryRef;
    using TextMap = std::map<std::u16string, std::u16string>;
    using Texts = std::vector<std::u16string>;

    // Holds a reference to the dictionary's schema, which may be null: every schema call
    // then throws E_NOINTERFACE.
    explicit DictionaryEntriesExporter(IDictionaryBrowsingSchema* schema);

    // The whole document: header, an Entry for each object that is a looked-up entry (the
    // others are skipped), footer. NoteEntryExported follows every position of the list.
    virtual std::u16string Export(std::span<IUnknown* const> entries);
    // The Entry element of one object at level 1; empty when it is no looked-up entry.
    virtual std::u16string ExportOneEntry(IUnknown* entry);
    // The declaration and the root's start tag, and the root's end tag, each as lines:
    // with the entries between them they make what Export makes.
    virtual std::u16string GetExportHeader();
    virtual std::u16string GetExportFooter();

    // Each inflection name of the side's part of speech, in name order, to the entry's
    // first text for it (empty when it has none or the call fails).
    virtual TextMap GetInflections(const Entry& entry, bool isSource);
    virtual std::u16string ExportLanguageDetails(const Entry& entry, bool isSource, int level);
    virtual std::u16string ExportLanguage(const Entry& entry, bool isSource, int level);
    // The counts that differ from their defaults, or nothing.
    virtual std::u16string ExportLearningData(const Entry& entry, int level);
    // One element per text, named "I-0", "I-1", ...
    virtual std::u16string ExportAtomList(const Texts& atoms, int level);
    // The slots of the source part of speech, or nothing when the schema names none.
    virtual std::u16string ExportSemantics(const Entry& entry, int level);
    virtual Texts GetSourceInflectionNames(std::u16string_view partOfSpeech);
    virtual Texts GetTranslationInflectionNames(std::u16string_view partOfSpeech);
    virtual Texts GetSemanticSlotNames(std::u16string_view partOfSpeech);
    virtual std::u16string ExportEntryElement(const Entry& entry, int level);
    virtual std::u16string ExportEntryContent(const Entry& entry, int level);
    // An empty PreferredPOS element for a user entry whose PreferredPOS is not 0.
    virtual std::u16string ExportPreferredPOS(const Entry& entry, int level);
    // Called with the number of list positions done; does nothing here.
    virtual void NoteEntryExported(std::size_t count);

private:
    std::u16string Line(int level, std::u16string_view markup) const;

    client::DictionaryBrowsingSchemaRef schema_;
};

} // namespace framework
