// The candidates of the forest evaluation: a candidate node stands for every way of
// building one constituent of a chart item that agrees in its reading, flags, balance and
// feature sets, and keeps the scores of those ways (its derivations) with their children.
#pragma once

#include "engine/enja/dict/FeatureSetText.h"
#include "engine/enja/dict/Handles.h"
#include "platform/base/Types.h"

#include <optional>

namespace enja {

struct CandidateNode;

// The bit of a derivation's rule word that marks a comma list; the rest is the analysis
// rule's number.
inline constexpr WORD kCommaListMark = 0x8000;

// One way of building a node: its children (the right one null for a one-child rule, both
// for a leaf), its rule and its score.
struct DerivationScore {
    DerivationScore* next = nullptr;
    CandidateNode* left = nullptr;
    CandidateNode* right = nullptr;
    WORD rule = 0;
    float score = 0;
    int sequence = 0;
};

// What the scoring reads and writes of a candidate, and what tells candidates apart.
struct CandidateFields {
    // Flag bits: the chart item's mark bit, a leaf holding a dictionary entry, a content
    // category, a phrase category, a cell with a capital-run reading, a childless group
    // of the fragment fallback, the comma-list mark, a learned translation, a span across
    // a hyphen-run edge.
    static constexpr WORD kMarkBit = 0x01;
    static constexpr WORD kDictionaryLeaf = 0x04;
    static constexpr WORD kContent = 0x08;
    static constexpr WORD kPhrase = 0x10;
    static constexpr WORD kCapitalRun = 0x20;
    static constexpr WORD kChildlessGroup = 0x40;
    static constexpr WORD kCommaList = 0x80;
    static constexpr WORD kLearned = 0x100;
    static constexpr WORD kCrossesHyphenRun = 0x200;

    DWORD category = 0;
    WORD vectorOffset = 0;
    WORD flags = 0;
    // A leaf's reading and translation.
    std::optional<FinePOS_EX> reading;
    std::optional<Paraphrase_EX> translation;
    WORD spanLength = 0; // less one
    WORD lastWord = 0;
    BYTE balanceCount = 1;
    BYTE balanceLevel = 0;
    float balanceValue = 0;
    FeatureSets sets{};
    // Where the dictionary lists the translations of the content-word leaves of the node's
    // best derivation (best-only mode), summed: a translation counts its reading's place in
    // the entry before its own place in the reading. Of two derivations with equal scores
    // the one of lower rank is kept.
    int dictionaryRank = 0;
};

struct CandidateNode : CandidateFields {
    DerivationScore* scores = nullptr; // the head is the best in best-only mode
    float total = 0;
    int sequence = 0;
};

} // namespace enja
