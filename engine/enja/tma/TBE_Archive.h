// The engine's translation-memory archive as the chain and the server reach it: sets the
// matcher's options, makes the reference-counted archive dictionaries that the
// preferences open, and answers the translator's exact and similar look-ups through the
// process-wide matcher. The engine server installs the one object of the process with
// framework::InstallTBE_Archive at start-up.
#pragma once

#include "engine/enja/core/TranslationMemorySet.h"
#include "engine/enja/tma/TBEDictionary.h"
#include "engine/enja/tma/TBEMatcher.h"

#include <memory>
#include <optional>
#include <string_view>

namespace enja {

class TBE_Archive : public TranslationMemorySet {
public:
    // A dictionary of a translation: the engine's busy indicator and the given helper.
    class MyTBEDictionary : public TBEDictionary {
    public:
        explicit MyTBEDictionary(framework::TBEFile_Helper& helper);
    };

    explicit TBE_Archive(TBEMatcher& matcher = TheTBEMatcher()) : matcher_(matcher) {}

    void SetUseFuzzy(bool on) override { matcher_.SetUseFuzzy(on); }
    void SetAllowFuzzyMatchOfAnyFormality(bool on) override { matcher_.SetAllowAnyFormality(on); }
    void SetFuzzyThreshold(int threshold) override { matcher_.SetThreshold(threshold); }
    void SetMatchOption(int value) override { matcher_.SetLevel(static_cast<TBEMatchLevel>(value)); }
    std::unique_ptr<framework::TBEDictionary> NewDictionary(framework::TBEFile_Helper& helper) override;

    int OpenMemoryCount() const override { return static_cast<int>(matcher_.Dictionaries().size()); }
    void ResetResult() override { matcher_.ClearMatches(); }
    std::optional<MemoryEntry> FindEntry(std::string_view text, int style, bool relaxed) override;
    std::optional<MemoryEntry> FindSimilar(std::string_view text, int style, int threshold) override;
    int MatchKind() const override { return matcher_.Level(); }
    int MatchScore() const override { return static_cast<int>(matcher_.BestScore()); }
    bool UseFuzzy() const override { return matcher_.UseFuzzy(); }
    bool AllowFuzzyMatchOfAnyFormality() const override { return matcher_.AllowAnyFormality(); }
    int FuzzyThreshold() const override { return matcher_.Threshold(); }

private:
    TBEMatcher& matcher_;
};

// The process-wide archive object that the engine server installs.
TBE_Archive& TheTBE_Archive();

} // namespace enja
