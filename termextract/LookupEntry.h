// Judging one dictionary entry that a look-up hands back: which of its inflected form lists
// the extractor keeps, whether it is a noun entry for the looked-up form in the singular or
// the plural, and whether it counts as found for the look-up's part of speech.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace termextract {

// What the extractor reads of one entry; an implementation reads it from the engine's entry
// object, tests from a table.
class LookupEntryView {
public:
    virtual ~LookupEntryView() = default;

    // False when the item is no dictionary entry at all.
    virtual bool IsEntry() const = 0;
    virtual std::u16string PartOfSpeech() const = 0;
    virtual std::u16string SubPartOfSpeech() const = 0;
    virtual std::vector<std::u16string> Forms(std::u16string_view inflectionName) const = 0;
    // The learning count of a form list (its forms joined with ", "); none when the entry
    // has no learning data.
    virtual std::optional<float> LearningCount(std::u16string_view formsKey) const = 0;
};

// One entry that counted for a look-up.
struct LookupEntryRecord {
    std::u16string partOfSpeech;
    std::u16string subPartOfSpeech;
    // The form lists in the order of the inflection names of the entry's part of speech.
    std::vector<std::vector<std::u16string>> formLists;
    std::map<std::u16string, float> learningCounts;
};

// The entries found during one classification and the number of the last noun entry met
// (1 singular, 0 plural).
struct LookupFindings {
    std::vector<LookupEntryRecord> entries;
    unsigned char nounNumber = 0;
};

// The inflection names whose forms an entry of `partOfSpeech` is read with, in order.
const std::vector<std::u16string>& InflectionNamesOf(std::u16string_view partOfSpeech);

// Records `item` in `findings` when it counts for a look-up of `segment` under the part of
// speech `lookupPOS`; returns true when the look-up should stop there (the entry counted and
// `stopAtFirst` is set). Form lists are read only for the pairs from English to Japanese or
// Spanish; with `learning` set an entry none of whose lists was learned never counts.
bool AcceptLookupEntry(const LookupEntryView& item, std::u16string_view segment, std::u16string_view lookupPOS,
                       std::string_view languagePair, bool learning, bool stopAtFirst, LookupFindings& findings);

} // namespace termextract
