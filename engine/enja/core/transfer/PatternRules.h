// The transfer pattern rules: each rule is a short sequence of node patterns, gated by
// the sentence's translation settings and by trigger words the sentence must contain,
// whose actions reshape the tree where the whole sequence matches. Rules run once per
// sentence in table order, each over the tree as the earlier ones left it.
#pragma once

#include "engine/enja/core/transfer/PatternActions.h"
#include "engine/enja/tables/PatternRecords.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace enja {

class ParseNode;
class SentenceContext;

// The 36 settings the gates read: the output style, the first option word, the 33
// generation options and the generation switch.
inline constexpr int kPatternSettingCount = 36;
using PatternSettings = std::array<std::int32_t, kPatternSettingCount>;
PatternSettings PatternSettingsOf(const SentenceContext& context);

// Normal mode tries every rule; restricted mode (the fragment path) only rules of one
// element.
enum class PatternMode { Normal, Restricted };

// The gates of the pattern rules under one set of settings: the bits of the gate flags,
// of masks A to J and of the flag-byte mask K that demand what the settings do not hold,
// found once, so that a rule's gates are a few bit tests.
class PatternGates {
public:
    explicit PatternGates(const PatternSettings& settings);
    // Whether the rule sets none of the failing bits; in line, as every rule offered asks.
    bool Pass(const PatternRule& rule) const
    {
        const MaskWords masks = WordsOf(rule.gateMasks);
        return !((rule.gateFlags & failingFlags_) | (rule.gateMaskK & failingFlagBytes_)
                 | (masks[0] & failingMasks_[0]) | (masks[1] & failingMasks_[1]) | (masks[2] & failingMasks_[2]));
    }
    bool operator==(const PatternGates&) const = default;

private:
    // Masks A to J packed into three words, to be tested three at a time.
    using MaskWords = std::array<std::uint64_t, 3>;
    static MaskWords WordsOf(const std::array<WORD, 10>& masks)
    {
        static_assert(sizeof(MaskWords) >= sizeof(masks));
        MaskWords words{};
        std::memcpy(words.data(), masks.data(), sizeof(masks));
        return words;
    }

    BYTE failingFlags_ = 0;
    MaskWords failingMasks_{};
    DWORD failingFlagBytes_ = 0;
};

// The gates of the settings, found again only when they differ from those the thread
// asked for last: sentence after sentence mostly has the same settings.
const PatternGates& GatesOf(const PatternSettings& settings);

// Marks the trigger ids of every node of the tree: its semantic features and the
// categories they fall under, its label, its headword and translation, its Japanese
// category and its Japanese text.
void BuildTriggerSet(const ParseNode* root, TriggerSet& triggers);

// Applies the installed pattern rules to the tree; an insertion before the root makes a
// new root. Throws HitLimitException when the actions grow the tree past its bound.
void ApplyPatternRules(ParseNode*& root, PatternMode mode, const PatternSettings& settings);

// When the generation switch is 0, every GLOM node gets the parallel mark as its text.
void MarkGlomSeparators(ParseNode* root, std::int32_t generationSwitch);

} // namespace enja
