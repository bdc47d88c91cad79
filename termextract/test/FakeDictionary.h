// A dictionary for the tests, answering look-ups from a table of entries: an entry is found
// for a segment when one of its forms matches it and its part of speech is the one asked
// for (any, for "AnyPOS").
#pragma once

#include "termextract/TermSegmenter.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace termextract::test {

class FakeEntry final : public LookupEntryView {
public:
    FakeEntry(std::u16string partOfSpeech, std::map<std::u16string, std::vector<std::u16string>> forms);

    // Every form list's learning count.
    FakeEntry& Learned(float count);
    // An item that is no dictionary entry.
    static FakeEntry NotAnEntry(std::u16string word);

    bool IsEntry() const override { return isEntry_; }
    std::u16string PartOfSpeech() const override { return partOfSpeech_; }
    std::u16string SubPartOfSpeech() const override { return u"sub"; }
    std::vector<std::u16string> Forms(std::u16string_view inflectionName) const override;
    std::optional<float> LearningCount(std::u16string_view formsKey) const override;

    bool HasForm(std::u16string_view text) const;

private:
    bool isEntry_ = true;
    std::u16string partOfSpeech_;
    std::map<std::u16string, std::vector<std::u16string>, std::less<>> forms_;
    std::optional<float> learningCount_;
};

FakeEntry Noun(std::u16string singular, std::u16string plural);
FakeEntry Adjective(std::u16string word);
FakeEntry Preposition(std::u16string word);
FakeEntry Verb(std::u16string infinitive, std::u16string past, std::u16string pastParticiple,
               std::u16string presentParticiple);

class FakeDictionary final : public SegmentLookup {
public:
    FakeDictionary(std::vector<FakeEntry> entries, std::string languagePair, bool learning);

    bool LookupSegment(std::u16string_view segment, std::u16string_view partOfSpeech, bool stopAtFirst,
                       LookupFindings& findings) override;

    // The look-ups made, as "segment/part of speech".
    const std::vector<std::u16string>& Lookups() const { return lookups_; }
    // From now on the look-ups under `partOfSpeech` do not complete.
    void FailLookupsUnder(std::u16string partOfSpeech) { failingPartOfSpeech_ = std::move(partOfSpeech); }

private:
    std::vector<FakeEntry> entries_;
    std::string languagePair_;
    bool learning_;
    std::vector<std::u16string> lookups_;
    std::u16string failingPartOfSpeech_;
};

} // namespace termextract::test
