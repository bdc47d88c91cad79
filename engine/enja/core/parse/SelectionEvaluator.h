// Selection restrictions: how well the semantic categories of an argument satisfy what a
// head asks of it, by how close the two lie in the category hierarchy and by their names,
// and the sets that unify or share the categories of two feature sets. The scorer of a
// sentence holds one evaluator; it keeps the state of the comparison under way.
#pragma once

#include "engine/enja/core/sentence/FeatureVector.h"
#include "engine/enja/dict/FeatureSetText.h"
#include "platform/base/Types.h"

#include <optional>
#include <string_view>

namespace enja {

// Slot flag bits of a feature set: the codes describe the constituent itself, or what an
// argument must be.
inline constexpr BYTE kEntitySet = 0x02;
inline constexpr BYTE kRestrictionSet = 0x04;

// No first code, no first name and no slot flag.
bool IsEmptySet(const FeatureSet& set);
// Whether the set's codes (up to the first 0) hold the code itself.
bool SetHoldsCode(const FeatureSet& set, SHORT code);

// Puts a code into the set's first empty place (the next place becoming the end) unless
// it is already there; the place, or none when all ten are taken.
std::optional<int> AddCategoryCode(SHORT code, FeatureSet& set);
// Whether either set is a dummy ("xdummy") that the other does not name alike.
bool DummyNameMismatch(const FeatureSet& x, const FeatureSet& y);
// 1.25 for each verb or adjective feature category ("vsf_", "asf_") of x that y holds.
float SharedFeatureBonus(const FeatureSet& x, const FeatureSet& y);
// The codes of each set that the other holds or that fall under one of its codes, with
// the shared flags and names; empty unless the result falls under "all". An empty set
// unifies to the other.
FeatureSet UnifySets(const FeatureSet& x, const FeatureSet& y);

// Whether a set has (itself or by falling under it) every category of the first set that a
// feature set text names.
bool SetHasCategoriesOfText(const FeatureSet& set, std::string_view text);

// The sets of a dictionary reading as a leaf candidate has them: those of its first
// translation; an entity set is named by the last word of the headword of the entry the
// reading refers to (cut to 10 characters, 11 for an anchored "!" word), and loses its
// second name when it had no first name.
void AssignLeafSelectionSets(FeatureSets& sets, const FinePOS_EX& reading);

// What a rule's selection program reads of a child: its four sets and its feature vector,
// which is found in its cell's pool only when an operation reads it.
struct SelectionChild {
    const FeatureSets* sets = nullptr; // none for a missing child
    const FeatureVectorPool* vectors = nullptr; // none for no vector
    WORD vectorOffset = 0;

    FeatureVector Vector() const { return vectors ? vectors->At(vectorOffset) : FeatureVector{}; }
};

class SelectionEvaluator {
public:
    // Runs the selection instructions of a rule's program: they compare the children's
    // sets (adding to the "selres" and "dist" values) and build the candidate's sets from
    // them. Rule 0xFFFF and a rule outside the table run nothing.
    void RunSelectionProgram(FeatureSets& candidate, const SelectionChild& left, const SelectionChild& right,
                             int ruleNumber);
    // The values the comparisons since the last reset added up.
    float Selres() const { return selres_; }
    float Dist() const { return dist_; }
    void ResetValues()
    {
        selres_ = 0;
        dist_ = 0;
    }

    // The closeness of two categories and the common category it was found through.
    struct Closeness {
        float value = kNone;
        SHORT common = 0;
    };
    static constexpr float kNone = -1e30f;

    // How well an argument satisfies a restriction, whichever of x and y is which: name
    // points, the reflexive term, an anchored word and the best closeness of their codes.
    // 0 when neither is a restriction of the other or they share no category.
    float RestrictionMatch(const FeatureSet& x, const FeatureSet& y, bool namesOnly);
    // The closeness of a restriction code and an argument code through the best category
    // both fall under (of kind 0 unless any relation counts); mode 0 scores it against the
    // current restriction's specificity, mode 1 scales the smaller weight.
    Closeness CategoryCloseness(SHORT restriction, SHORT argument, bool anyRelation, int mode);
    // The best closeness of any code of x with any code of y; with out, out receives the
    // common category, the codes both hold, the shared flags and the names.
    float BestCommonCategory(FeatureSet* out, const FeatureSet& x, const FeatureSet& y, bool anyRelation, int mode);

    // How well two sets attach to each other; out receives the set of the attachment. A
    // direct attachment (restrictions, or a restriction and an empty set) also weighs
    // shared feature categories, anchored words and how far apart the sets lie.
    float AttachmentScore(FeatureSet& out, const FeatureSet& left, const FeatureSet& right);
    // Joins two sets through their anchored words ("!word") and idiom categories: whether
    // they merged into out, and the bonus (7) or penalty (-40) of their agreement.
    struct IdiomMergeResult {
        bool merged = false;
        float value = 0;
    };
    IdiomMergeResult IdiomMerge(FeatureSet& out, const FeatureSet& left, const FeatureSet& right);

    void SetClosenessScale(float scale) { closenessScale_ = scale; }

private:
    void SelectionOperation(const FeatureSet& left, const FeatureSet& right, WORD instruction,
                            const SelectionChild& leftChild, const SelectionChild& rightChild, FeatureSet& temporary);
    void CandidateSetOperation(FeatureSets& candidate, WORD instruction, WORD extra);
    void SetRestriction(SHORT code);
    float ClosenessScore(float restrictionWeight, SHORT common, float argumentWeight) const;

    bool nonHuman_ = false;
    float selres_ = 0;
    float dist_ = 0;
    float closenessScale_ = 0.005f;
    SHORT restriction_ = 0;
    float specificity_ = 0;
};

} // namespace enja
