// What the translator asks of the engine-wide set of open translation memories: the set is
// the framework's archive (its switches, threshold and reported match kind are set there)
// with exact and similar look-ups of a sentence's text by output style.
#pragma once

#include "engine/framework/TranslationMemoryArchive.h"
#include "platform/base/Types.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace enja {

// Output styles: plain, polite and written.
inline constexpr int kFirstStyle = 21;
inline constexpr int kLastStyle = 23;

// An entry of a memory: its dictionary and its translations (code page 932) by style.
struct MemoryEntry {
    WORD dictionaryId = 0;
    std::array<std::string, kLastStyle - kFirstStyle + 1> translations;

    // The translation of a style from 21 to 23; empty for any other.
    const std::string& Translation(int style) const;
};

// Match kinds the set reports.
inline constexpr int kExactMatch = 1;
inline constexpr int kOtherStyleMatch = 3;
inline constexpr int kNoMatch = 4;

class TranslationMemorySet : public framework::TBE_Archive {
public:
    virtual int OpenMemoryCount() const = 0;
    // Clears what the last look-up reported.
    virtual void ResetResult() = 0;
    // The entry for the text in the style; `relaxed` allows the set's looser matching.
    virtual std::optional<MemoryEntry> FindEntry(std::string_view text, int style, bool relaxed) = 0;
    // An entry similar to the text by at least the threshold percentage.
    virtual std::optional<MemoryEntry> FindSimilar(std::string_view text, int style, int threshold) = 0;
    // What the last look-up reported: its match kind and score.
    virtual int MatchKind() const = 0;
    virtual int MatchScore() const = 0;
    // The switches and threshold the chain set.
    virtual bool UseFuzzy() const = 0;
    virtual bool AllowFuzzyMatchOfAnyFormality() const = 0;
    virtual int FuzzyThreshold() const = 0;
};

// The installed archive when it is a set of memories; null otherwise.
TranslationMemorySet* InstalledTranslationMemorySet();

} // namespace enja
