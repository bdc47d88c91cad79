/*
 * Answers segment look-ups from a table in memory, on the caller's thread and without an engine.
 * The builder functions make entries under the inflection names of their part of speech; a look-up
 * records its question, walks the table in order, filters by part of speech and form, and leaves
 * it to AcceptLookupEntry to judge a match and fill the findings.
 */
#include "termextract/test/FakeDictionary.h"

#include "termextract/TermForms.h"

namespace termextract::test {

FakeEntry::FakeEntry(std::u16string partOfSpeech, std::map<std::u16string, std::vector<std::u16string>> forms)
    : partOfSpeech_(std::move(partOfSpeech)), forms_(forms.begin(), forms.end())
{
}

// Returns the entry itself, so the call can be chained onto a builder, as in Noun(u"view",
// u"views").Learned(4).
FakeEntry& FakeEntry::Learned(float count)
{
    learningCount_ = count;
    return *this;
}

FakeEntry FakeEntry::NotAnEntry(std::u16string word)
{
    // The word still goes into the form table so that HasForm finds it, while LookupSegment skips
    // the part-of-speech test for such an item.
    FakeEntry entry(u"", {{u"", {std::move(word)}}});
    entry.isEntry_ = false;
    return entry;
}

std::vector<std::u16string> FakeEntry::Forms(std::u16string_view inflectionName) const
{
    const auto found = forms_.find(inflectionName);
    return found == forms_.end() ? std::vector<std::u16string>{} : found->second;
}

std::optional<float> FakeEntry::LearningCount(std::u16string_view) const
{
    return learningCount_;
}

bool FakeEntry::HasForm(std::u16string_view text) const
{
    for (const auto& [name, forms] : forms_) {
        if (MatchesAnyForm(text, forms))
            return true;
    }
    return false;
}

FakeEntry Noun(std::u16string singular, std::u16string plural)
{
    return FakeEntry(u"Noun", {{u"Singular", {std::move(singular)}}, {u"Plural", {std::move(plural)}}});
}

FakeEntry Adjective(std::u16string word)
{
    return FakeEntry(u"Adjective", {{u"Adjective Base Form", {std::move(word)}}});
}

FakeEntry Preposition(std::u16string word)
{
    return FakeEntry(u"Preposition", {{u"Preposition Base Form", {std::move(word)}}});
}

FakeEntry Verb(std::u16string infinitive, std::u16string past, std::u16string pastParticiple,
               std::u16string presentParticiple)
{
    return FakeEntry(u"Verb", {{u"Infinitive", {std::move(infinitive)}},
                               {u"Past", {std::move(past)}},
                               {u"Past Participle", {std::move(pastParticiple)}},
                               {u"Present Participle", {std::move(presentParticiple)}}});
}

FakeDictionary::FakeDictionary(std::vector<FakeEntry> entries, std::string languagePair, bool learning)
    : entries_(std::move(entries)), languagePair_(std::move(languagePair)), learning_(learning)
{
}

bool FakeDictionary::LookupSegment(std::u16string_view segment, std::u16string_view partOfSpeech, bool stopAtFirst,
                                   LookupFindings& findings)
{
    lookups_.push_back(std::u16string(segment) + u"/" + std::u16string(partOfSpeech));
    // The question is already recorded here, so failed look-ups show up in Lookups() too.
    if (partOfSpeech == failingPartOfSpeech_)
        return false;
    for (const FakeEntry& entry : entries_) {
        const bool posMatches = partOfSpeech == u"AnyPOS" || !entry.IsEntry() || entry.PartOfSpeech() == partOfSpeech;
        if (!posMatches || !entry.HasForm(segment))
            continue;
        // True ends the walk, so table order decides which match comes first. The look-up itself
        // returns true even when nothing was accepted; false means it did not complete.
        if (AcceptLookupEntry(entry, segment, partOfSpeech, languagePair_, learning_, stopAtFirst, findings))
            break;
    }
    return true;
}

} // namespace termextract::test
