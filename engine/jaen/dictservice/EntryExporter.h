// This engine's writer of the dictionary-entry exchange text (version "1.1"): an entry is
// its source and its translation "Language" elements and nothing else, each side one "POS"
// element per translation with its "Base Form" and its attributes as "Features". For the
// engine's own user-dictionary entries every translation is read from the entry's record,
// so that an export neither leaves a translation out nor adds an empty one to the entry:
// translation i takes the i-th English part of speech of its Japanese part of speech and,
// beyond those, its "英品詞" attribute, else the last of them. A whole export tells the
// client's progress object, when there is one, how many entries are done.
#pragma once

#include "engine/framework/ExchangeProgress.h"

namespace jaen {

class EntryExporter : public framework::ProgressReportingExporter {
public:
    explicit EntryExporter(IDictionaryBrowsingSchema* schema, IDispatch* progress = nullptr)
        : ProgressReportingExporter(schema, progress)
    {
    }

    std::u16string GetExportHeader() override;
    std::u16string ExportEntryContent(const Entry& entry, int level) override;
    std::u16string ExportLanguageDetails(const Entry& entry, bool isSource, int level) override;

private:
    struct Attribute {
        std::u16string name;
        std::u16string value;
    };
    std::u16string PartOfSpeechElement(std::u16string_view partOfSpeech, std::u16string_view text,
                                       const std::vector<Attribute>& attributes, int level) const;
    std::u16string SourceSide(const Entry& entry, int level) const;
    std::u16string TranslationSide(const Entry& entry, int level) const;
};

} // namespace jaen
