// An engine's word services for the quick translator's tests, served beside the fake engine
// (FakeEngine::companions): the alternatives of a word (IAlternateWord3 handing out an
// IAlternateWordsInfo2 object) and the named features (IFeaturesSupported). Answers are
// scripted and questions recorded.
#pragma once

#include "client/engine/AlternateWords.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace quick::testing {

// The alternatives of one word. Each inflects to its own target text; putting one into a
// sentence replaces the first target range of the entry whose source starts at the word.
class FakeAlternatives final : public com::ComObject<FakeAlternatives, IAlternateWordsInfo2> {
public:
    explicit FakeAlternatives(std::vector<client::AlternateWordEntry> entries) : entries(std::move(entries)) {}
    IAlternateWordsInfo2_METHODS

    std::vector<client::AlternateWordEntry> entries;
    // Alternatives whose inflection fails.
    std::set<int> failing;
    // A rewrite also gives the words after the chosen one target ranges running past the
    // sentence.
    bool rangesPastTheSentence = false;
    // Each sentence rewrite as "fancy <index> <start> <end>" and each learnt choice as "learn <index>".
    std::vector<std::string> calls;

private:
    HRESULT Check(INT idx) const;
};

class FakeWordServices final : public com::ComObject<FakeWordServices, IAlternateWord3, IFeaturesSupported> {
public:
    IAlternateWord3_METHODS
    IFeaturesSupported_METHODS

    // What GenerateAlternateWords hands out (a failure when null), and each question's
    // sentence and range.
    com::ComPtr<FakeAlternatives> alternatives;
    struct Question {
        std::u16string sentence;
        UINT start;
        UINT end;
        std::u16string trgWord;
    };
    std::vector<Question> questions;
    // Named features; any other name is not supported. A failure answers featureResult.
    std::map<std::u16string, bool> features;
    HRESULT featureResult = S_OK;
};

} // namespace quick::testing
