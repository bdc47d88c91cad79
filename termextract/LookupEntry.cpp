/*
 * Decides whether a dictionary entry answers a look-up and, if it does, appends its record to the
 * findings. The decision combines part of speech, noun number and learning data, with inflected
 * forms read by the names in a fixed table and only for two language pairs. The result is true
 * only when an entry was kept and stopAtFirst is set, so false does not mean that the entry was
 * rejected.
 */
#include "termextract/LookupEntry.h"

#include "termextract/TermForms.h"

#include <utility>

namespace termextract {

namespace {

constexpr float kNotLearned = -1.0F;
// Recorded for a form list that has no count at all, which keeps it distinct from a stored -1.
constexpr float kNoLearningData = -2.0F;

bool ReadsForms(std::string_view languagePair)
{
    return languagePair == "English to Japanese" || languagePair == "English to Spanish";
}

} // namespace

// The order of the names matters: the noun check takes list 0 as singular and list 1 as plural. An
// unknown part of speech gives an empty list.
const std::vector<std::u16string>& InflectionNamesOf(std::u16string_view partOfSpeech)
{
    static const std::map<std::u16string, std::vector<std::u16string>, std::less<>> names = {
        {u"Noun", {u"Singular", u"Plural"}},
        {u"Preposition", {u"Preposition Base Form"}},
        {u"Adjective", {u"Adjective Base Form"}},
        {u"Verb", {u"Infinitive", u"Past", u"Past Participle", u"3rd Person", u"Present Participle"}},
        {u"Adverb", {u"Adverb Base Form"}},
        {u"Conjunction", {u"Conjunction Base Form"}},
        {u"Prepositional Phrase", {u"Prepositional Phrase Base Form"}},
        {u"Special", {u"Special POS"}},
    };
    static const std::vector<std::u16string> none;
    const auto found = names.find(partOfSpeech);
    return found == names.end() ? none : found->second;
}

bool AcceptLookupEntry(const LookupEntryView& item, std::u16string_view segment, std::u16string_view lookupPOS,
                       std::string_view languagePair, bool learning, bool stopAtFirst, LookupFindings& findings)
{
    LookupEntryRecord record;
    bool numberMatch = false;
    if (item.IsEntry()) {
        record.partOfSpeech = item.PartOfSpeech();
        record.subPartOfSpeech = item.SubPartOfSpeech();
        if (ReadsForms(languagePair)) {
            for (const std::u16string& name : InflectionNamesOf(record.partOfSpeech))
                record.formLists.push_back(item.Forms(name));
            if (record.partOfSpeech == u"Noun") {
                if (MatchesAnyForm(segment, record.formLists[0])) {
                    findings.nounNumber = 1;
                    numberMatch = true;
                }
                // The plural is tested last, so a segment found in both lists, such as "sheep",
                // ends with noun number 0.
                if (MatchesAnyForm(segment, record.formLists[1])) {
                    findings.nounNumber = 0;
                    numberMatch = true;
                }
            }
            // An entry without learning data was never learned, whatever count it records.
            bool learned = false;
            // One learned form list is enough: a singular count of 0 with no plural count is
            // learned, and the record holds 0 and -2.
            for (const auto& forms : record.formLists) {
                std::u16string key = JoinWithCommas(forms);
                const std::optional<float> count = item.LearningCount(key);
                learned = learned || (count.has_value() && *count != kNotLearned);
                record.learningCounts[std::move(key)] = count.value_or(kNoLearningData);
            }
            if (learning && !learned)
                return false;
        }
    }
    // An item that is not an entry has an empty part of speech here, so a look-up for "Verb" drops
    // it while "AnyPOS" lets it through.
    const bool posMatches = record.partOfSpeech == lookupPOS || lookupPOS == u"AnyPOS";
    if (!posMatches)
        return false;
    // A noun must match by form, and forms are read only for the pairs in ReadsForms, so under
    // other pairs noun entries end here.
    const bool nounInvolved = lookupPOS == u"Noun" || record.partOfSpeech == u"Noun";
    if (nounInvolved && !numberMatch)
        return false;
    findings.entries.push_back(std::move(record));
    return stopAtFirst;
}

} // namespace termextract
