#include "engine/enja/core/parse/PercolationMemo.h"

#include <algorithm>
#include <memory>

namespace enja {

namespace {

constexpr std::size_t kVectorSlots = 2 * PercolationMemo::kMaxVectors;
constexpr std::size_t kApplicationSlots = 2 * PercolationMemo::kMaxApplications;

std::uint32_t Mix(std::uint32_t hash, WORD word) { return (hash ^ word) * 16777619u; }

bool SameWords(FeatureVector a, FeatureVector b)
{
    return std::equal(a.Words().begin(), a.Words().end(), b.Words().begin(), b.Words().end());
}

} // namespace

void PercolationMemo::Clear()
{
    words_.clear();
    vectors_.assign(1, FeatureVector());
    applications_.clear();
    std::fill(vectorSlots_.begin(), vectorSlots_.end(), kFree);
    std::fill(applicationSlots_.begin(), applicationSlots_.end(), kFree);
}

// In line, as the result below: Make asks for two numbers and a result at every application.
inline WORD PercolationMemo::VectorNumber(FeatureVector vector)
{
    if (!vector.Present())
        return 0;
    const WORD* words = vector.Words().data();
    Recent& recent = recent_[(reinterpret_cast<std::uintptr_t>(words) / sizeof(WORD)) % kRecentSlots];
    // The memo's vectors are distinct, so one with the same words is the one a look-up
    // finds, whatever the memo held when the place was noted.
    if (recent.words == words && recent.number < vectors_.size() && SameWords(vectors_[recent.number], vector))
        return recent.number;
    const WORD number = LookUpVectorNumber(vector);
    if (number != kFree)
        recent = {words, number};
    return number;
}

WORD PercolationMemo::LookUpVectorNumber(FeatureVector vector)
{
    std::uint32_t hash = 2166136261u;
    for (const WORD word : vector.Words())
        hash = Mix(hash, word);
    std::size_t slot = hash % kVectorSlots;
    for (; vectorSlots_[slot] != kFree; slot = (slot + 1) % kVectorSlots)
        if (SameWords(vectors_[vectorSlots_[slot]], vector))
            return vectorSlots_[slot];
    if (vectors_.size() >= kMaxVectors || words_.size() + vector.Words().size() > kMaxWords)
        return kFree;
    const std::size_t at = words_.size();
    words_.insert(words_.end(), vector.Words().begin(), vector.Words().end());
    vectorSlots_[slot] = static_cast<WORD>(vectors_.size());
    vectors_.push_back(FeatureVector(std::span<const WORD>(words_).subspan(at, vector.Words().size())));
    return vectorSlots_[slot];
}

inline std::optional<FeatureVector> PercolationMemo::Result(WORD made) const
{
    if (made == kRefused)
        return std::nullopt;
    return vectors_[made];
}

std::optional<FeatureVector> PercolationMemo::Make(const AnalysisRuleRecord& rule, WORD number, FeatureVector left,
                                                   FeatureVector right)
{
    if (vectorSlots_.empty()) {
        // The room the bound allows is taken at once: the lists never move, and a thread's
    // memo takes its few blocks of memory at its first use, not bit by bit among the
    // sentences' own.
    words_.reserve(kMaxWords);
    vectors_.reserve(kMaxVectors);
    applications_.reserve(kMaxApplications);
        vectorSlots_.resize(kVectorSlots);
        applicationSlots_.resize(kApplicationSlots);
        recent_.resize(kRecentSlots);
        Clear();
    }
    // A rule without a program reads neither vector, so its applications share one entry.
    if (rule.programLength == 0) {
        left = {};
        right = {};
    }
    Application key{number, VectorNumber(left), VectorNumber(right), 0};
    if (key.left == kFree || key.right == kFree)
        return StartAgain(rule, number, left, right);
    const std::uint32_t hash = Mix(Mix(Mix(2166136261u, key.rule), key.left), key.right);
    std::size_t slot = hash % kApplicationSlots;
    for (; applicationSlots_[slot] != kFree; slot = (slot + 1) % kApplicationSlots) {
        const Application& known = applications_[applicationSlots_[slot]];
        if (known.rule == key.rule && known.left == key.left && known.right == key.right)
            return Result(known.made);
    }
    FeatureVectorWork work;
    PackedFeatureVector out;
    key.made = RunPercolationProgram(work, rule, left, right)
                   ? VectorNumber(PackFeatureVector(work, rule.outputConstraints, out))
                   : kRefused;
    if (key.made == kFree || applications_.size() >= kMaxApplications)
        return StartAgain(rule, number, left, right);
    applicationSlots_[slot] = static_cast<WORD>(applications_.size());
    applications_.push_back(key);
    return Result(key.made);
}

std::optional<FeatureVector> PercolationMemo::StartAgain(const AnalysisRuleRecord& rule, WORD number,
                                                         FeatureVector left, FeatureVector right)
{
    // An empty memo has room for one application and its three vectors.
    Clear();
    return Make(rule, number, left, right);
}

PercolationMemo& ThreadPercolationMemo()
{
    return KeptForInstalledTables<PercolationMemo>([] { return std::make_unique<PercolationMemo>(); });
}

} // namespace enja
