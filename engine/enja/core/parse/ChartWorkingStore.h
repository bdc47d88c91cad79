// The working store of the cell the chart parse is working on: the candidate
// constituents grouped by key (category x 2 + key bit), one entry per distinct feature
// vector within a key, one derivation per way of building an entry. It ranks entries in
// the cell's best list for pruning, activates what survives, and packs the finished cell
// into one array of derivations with a key index in the sentence's arena.
//
// A derivation keeps its left child in the item's index field, its right child in first
// and its rule in second; split is the item's kind (255: one child, 254: leaf). While the
// cell is parsed a one-child derivation names its child by key and entry serial; packing
// turns that into the child's packed index.
#pragma once

#include "engine/enja/core/parse/ChartBestList.h"
#include "engine/enja/core/parse/ChartChunkList.h"
#include "engine/enja/core/sentence/ChartBlockPool.h"
#include "engine/enja/core/sentence/FeatureVector.h"
#include "engine/enja/core/sentence/ReadingChart.h"

#include <cstddef>
#include <vector>

namespace enja {

// Flag bits of a derivation.
inline constexpr BYTE kDerivationInactive = 0x01;
inline constexpr BYTE kDerivationMoreFollow = 0x02;
inline constexpr BYTE kDerivationKeyBit = 0x04;
inline constexpr BYTE kDerivationClassOneOrFour = 0x10;
inline constexpr BYTE kDerivationFitsSetting = 0x40;
inline constexpr BYTE kDerivationInheritedMark = 0x80;
inline constexpr BYTE kOneChildSplit = 255;

struct ChartEntry {
    static constexpr WORD kInactive = 0x01;
    static constexpr WORD kVisited = 0x02;
    ChartDerivation head;                          // the first derivation, with the best score
    ChartChunkList<ChartDerivation> derivations;   // all of them once there are two
    bool single = true;
    WORD serial = 0;
    WORD packedIndex = 0;
    WORD flags = 0;
};

struct ChartKeyGroup {
    WORD key = 0;
    ChartChunkList<ChartEntry> entries;
    WORD unionVector = 0;
    WORD unionLength = 0; // in words
};

// Where an entry lies: its key group's and its own index.
struct ChartPosition {
    static constexpr WORD kNone = 0xFFFF;
    WORD group = kNone;
    WORD entry = kNone;
};

class ChartWorkingStore {
public:
    explicit ChartWorkingStore(ChartNodePool& pool) : pool_(pool) {}

    // Starts on a cell with the sentence's pruning width (0: no scoring); scoring is on
    // when the width is not 0.
    void Begin(ChartCell& cell, int pruningWidth);
    // Switches the ranking of new and improved entries in the best list; it stays off
    // without a pruning width.
    void SetScoring(bool on) { scoring_ = on && best_.ScoringOn(); }

    // Adds a derivation under its key. closure marks a one-child derivation over an active
    // child in a cell with a setting code.
    void InsertDerivation(WORD key, const ChartDerivation& head, FeatureVector vector, bool closure);

    // Whether the one-child closure is running; it changes how equal derivations merge.
    void SetClosureRunning(bool running) { closureRunning_ = running; }
    // The position of the last entry made or improved; kNone after ClearNoted.
    ChartPosition Noted() const { return noted_; }
    void ClearNoted() { noted_ = {}; }
    // Whether the last insertion made a new key group, and whether it made a new entry;
    // the entries and groups from the noted position on then moved up by one.
    bool AddedGroup() const { return addedGroup_; }
    bool AddedEntry() const { return addedEntry_; }

    // Activates the entries the pruning walk keeps.
    void ActivateBest(float pruningFactor);
    // Activates an entry and, through its one-child derivations, the entries below it.
    void ActivateEntry(ChartEntry& entry);

    // Packs the active entries' derivations and builds the key index; throws
    // HitLimitException when the cell would hold 65,000 derivations or more.
    void PackCell(SentenceArena& arena);

    // Empties the store and returns the node pool's blocks.
    void Release();

    std::vector<ChartKeyGroup>& Groups() { return groups_; }
    const ChartBestList& BestList() const { return best_; }
    // The derivations inserted since the last ResetCandidates.
    std::size_t Candidates() const { return candidates_; }
    void ResetCandidates() { candidates_ = 0; }

private:
    ChartKeyGroup* FindGroup(WORD key);
    ChartEntry* FindEntry(WORD key, WORD serial);
    ChartEntry* FindEntry(const ChartBestElement& element);
    int CompareToEntry(const ChartEntry& entry, const ChartDerivation& head, FeatureVector vector) const;
    void AddToKeyGroup(std::size_t group, const ChartDerivation& head, FeatureVector vector, bool closure);
    void NewEntry(std::size_t group, std::size_t at, const ChartDerivation& head, FeatureVector vector,
                  bool closure);
    void MergeIntoEntry(std::size_t group, std::size_t at, const ChartDerivation& head, bool closure);
    void Rank(ChartEntry& entry, WORD key, bool dedup);
    std::size_t CountActive();
    void CopyActive(std::span<ChartDerivation> out);
    void BuildKeyIndex(SentenceArena& arena);

    ChartNodePool& pool_;
    ChartCell* cell_ = nullptr;
    std::vector<ChartKeyGroup> groups_;
    ChartBestList best_;
    ChartPosition noted_;
    bool closureRunning_ = false;
    bool scoring_ = false;
    bool addedGroup_ = false;
    bool addedEntry_ = false;
    WORD serial_ = 0;
    std::size_t candidates_ = 0;
    // The key runs of the cell being packed, kept for the next cell's index so that packing
    // allocates no list of its own.
    std::vector<ChartKeyRecord> runs_;
};

} // namespace enja
