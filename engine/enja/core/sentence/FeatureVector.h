// Feature value vectors: the packed bit vectors of grammatical features (agreement,
// tense, case, form) that every constituent of the English analysis carries. A vector is
// a header word with the types of its three slots (bits 15-12, 11-8 and 7-4) followed by
// the words of each slot; a slot's type says how many words it has and which fields they
// hold. Grammar rules test their children's vectors against constraint records and build
// the parent's vector with a short percolation program; both live in the installed
// grammar tables. A sentence's vectors are kept in per-cell pools and named by 16-bit byte
// offsets.
#pragma once

#include "engine/enja/dict/Handles.h"
#include "engine/enja/tables/GrammarRecords.h"
#include "engine/enja/tables/GrammarTables.h"
#include "platform/base/Types.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace enja {

inline constexpr int kFeatureSlotCount = 3;
inline constexpr int kMaxFeatureSlotWords = 8;
inline constexpr int kEmptyFeatureType = 0;
inline constexpr int kAtomFeatureType = 15;
// A header and three slots of the largest type.
inline constexpr int kMaxFeatureVectorWords = 1 + kFeatureSlotCount * kMaxFeatureSlotWords;

// The words a slot of a type has in the installed tables (0 for a type they lack), at most
// the largest slot.
int FeatureTypeWordCount(int type);

// Where the slots of a vector with each header lie under the installed tables, by the
// header's three type fields (bits 15-4): where the second and third slots start and the
// vector's length, in words. Each thread keeps one, made again after each installation.
struct FeatureHeaderBounds {
    std::array<std::array<BYTE, 3>, 0x1000> bounds;
};
std::unique_ptr<FeatureHeaderBounds> MakeFeatureHeaderBounds();
inline const FeatureHeaderBounds& InstalledFeatureHeaderBounds()
{
    return KeptForInstalledTables<FeatureHeaderBounds>(MakeFeatureHeaderBounds);
}

// A view of one packed vector; the default view is no vector. The view knows where each of
// its slots starts, as the tables installed when it was made measure them: slots are read
// far more often than vectors are made.
class FeatureVector {
public:
    FeatureVector() = default;
    // The vector that starts at words[0]; no vector when words is empty or shorter than its
    // header says.
    explicit FeatureVector(std::span<const WORD> words);

    bool Present() const { return bounds_[kFeatureSlotCount] != 0; }
    std::span<const WORD> Words() const { return {words_, bounds_[kFeatureSlotCount]}; }
    int SlotType(int slot) const
    {
        if (!Present() || slot < 0 || slot >= kFeatureSlotCount)
            return kEmptyFeatureType;
        return (words_[0] >> (12 - 4 * slot)) & 0xF;
    }
    // The words of a slot 0-2 of a present vector.
    std::span<const WORD> SlotWords(int slot) const
    {
        const auto at = static_cast<std::size_t>(slot);
        return {words_ + bounds_[at], static_cast<std::size_t>(bounds_[at + 1] - bounds_[at])};
    }

private:
    const WORD* words_ = nullptr;
    // Where each slot starts, then the vector's length, in words; all 0 for no vector.
    std::array<BYTE, kFeatureSlotCount + 1> bounds_{};
};

// One slot of a vector: its type and its words.
struct FeatureSlot {
    std::span<const WORD> words;
    int type = kEmptyFeatureType;
};

// A slot of a vector; empty for no vector or a slot outside 0-2.
inline FeatureSlot LocateSlot(FeatureVector vector, int slot)
{
    if (!vector.Present() || slot < 0 || slot >= kFeatureSlotCount)
        return {};
    return {vector.SlotWords(slot), vector.SlotType(slot)};
}

// The working form that percolation writes: per slot its type (word 0) and its words.
struct FeatureVectorWork {
    using Slot = std::array<WORD, 1 + kMaxFeatureSlotWords>;
    std::array<Slot, kFeatureSlotCount> slots{};
};

// Room for one packed vector of any types.
struct PackedFeatureVector {
    std::array<WORD, kMaxFeatureVectorWords> words{};
};

// The vectors of one chart cell in one growing buffer. Offset 0 names no vector, so the
// first vector is stored at offset 2.
class FeatureVectorPool {
public:
    // Past this many used bytes a store throws HitLimitException.
    static constexpr WORD kUsedLimit = 64999;

    // Appends a copy of a vector and answers its byte offset; 0 for no vector.
    WORD Store(FeatureVector vector);
    // The vector at an offset; no vector for 0 or an offset that names none in the pool.
    FeatureVector At(WORD offset) const;

    // OR-s a vector word by word into the count words stored at an offset, as far as both
    // reach inside the pool.
    void OrInto(WORD offset, std::size_t count, FeatureVector vector);

    WORD Used() const { return used_; }
    WORD Capacity() const { return capacity_; }

private:
    // Store when the pool is empty or has no room left, and past its limit.
    WORD StoreGrowing(FeatureVector vector);
    void Grow(std::size_t bytes);

    std::unique_ptr<WORD[]> words_;
    WORD capacity_ = 0; // bytes
    WORD used_ = 0;     // bytes
};

// Making a view and reading one from a pool happen at almost every step of the parse, so
// both are defined here where their callers can take them in line.
inline FeatureVector::FeatureVector(std::span<const WORD> words)
{
    if (words.empty())
        return;
    // The bounds are looked up, not measured: vectors are made at almost every step.
    const std::array<BYTE, 3>& bounds = InstalledFeatureHeaderBounds().bounds[words[0] >> 4];
    if (bounds[2] > words.size())
        return;
    words_ = words.data();
    bounds_ = {1, bounds[0], bounds[1], bounds[2]};
}

// Most vectors go to a pool that has room for them, so that case is taken in line.
inline WORD FeatureVectorPool::Store(FeatureVector vector)
{
    if (!vector.Present())
        return 0;
    const std::size_t size = sizeof(WORD) * vector.Words().size();
    if (used_ == 0 || used_ > kUsedLimit || capacity_ < used_ + size)
        return StoreGrowing(vector);
    const WORD offset = used_;
    std::copy(vector.Words().begin(), vector.Words().end(), words_.get() + offset / sizeof(WORD));
    used_ = static_cast<WORD>(used_ + size);
    return offset;
}

inline FeatureVector FeatureVectorPool::At(WORD offset) const
{
    if (offset == 0 || offset % sizeof(WORD) != 0 || offset >= used_)
        return {};
    return FeatureVector({words_.get() + offset / sizeof(WORD), static_cast<std::size_t>(used_ - offset) / sizeof(WORD)});
}

// Stores a vector in a pool; see FeatureVectorPool::Store.
WORD StoreFeatureVector(FeatureVector vector, FeatureVectorPool& pool);

// The pre-filter: every constrained slot's required bits are set (for an atom slot, the
// atom's bits cover the record's value). Forbid masks are not looked at. No vector passes
// only the triplet (0, 0, 0). A record that is not in the pool, or whose type is not the
// slot's type, fails.
bool QuickCheckFeatureVector(const ConstraintTriplet& constraints, FeatureVector vector);

// The full test: every constrained slot has all its required bits and none of its
// forbidden ones; an atom slot must equal the record's value.
bool CheckFeatureVector(const ConstraintTriplet& constraints, FeatureVector vector);

// Runs a rule's percolation program over its children's vectors into a zeroed work area.
// False when the rule does not apply: an agreement or atom check fails, or the program
// runs past its pool. atomMatched, when given, is set when an atom check succeeds.
bool RunPercolationProgram(FeatureVectorWork& work, const AnalysisRuleRecord& rule, FeatureVector left,
                           FeatureVector right, bool* atomMatched = nullptr);

// Packs a work area into out, applying the rule's output constraints (the slot takes the
// constraint's type, its required bits are set and its forbidden bits cleared). No vector
// when every slot is empty and no slot is constrained.
FeatureVector PackFeatureVector(const FeatureVectorWork& work, const ConstraintTriplet& outputConstraints,
                                PackedFeatureVector& out);

// width bits from a bit position (bit 0 is the most significant bit of words[0]), the first
// one most significant; bits past the words read as 0.
unsigned ReadBits(std::span<const WORD> words, int position, int width);

// A two-bit field of a slot of a type, by its index among the type's fields: the first
// bit is worth 2, the second 1. 0 for a field the tables lack.
int ReadTwoBitFeature(std::span<const WORD> words, int type, int field);

// Writes flags into a two-bit field of a work slot: flag 2 sets the first bit, flag 1 the
// second; a bit whose flag is absent is cleared.
void SetTwoBitFeature(FeatureVectorWork& work, int field, int flags, int slot);

// A slot as text: for an atom its name, else one letter per field of its type ("_" for a
// code without a letter); empty for an empty slot. The text stays valid until the thread
// renders the next slot.
std::string_view RenderFeatureSlot(FeatureVector vector, int slot);

// The vector of a category built from its three feature strings (the sub-part-of-speech
// texts of a reading) into a zeroed out.
FeatureVector ReadFeatureStrings(PackedFeatureVector& out, int category, const SourceSubPOS& texts);
FeatureVector ReadFeatureStrings(PackedFeatureVector& out, int category, const SourceSubPOSViews& texts);

// The name of an atom from the atom name table; empty when the entry has none.
std::string AtomText(int index);

} // namespace enja
