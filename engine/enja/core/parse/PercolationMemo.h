// The vectors rule applications make from their children's vectors, remembered per
// thread: the percolation program and the packing of its result depend on the rule and
// the two vectors alone, and the parses of a text apply the same rules to the same few
// vectors over and over. The memo keeps each distinct vector once and an application as
// its rule and the numbers of its vectors. It is renewed with each installation of the
// grammar tables and emptied when it reaches its bound.
#pragma once

#include "engine/enja/core/sentence/FeatureVector.h"
#include "engine/enja/tables/GrammarTables.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace enja {

class PercolationMemo {
public:
    // The bound: past this many applications, distinct vectors or words of them, the memo
    // starts again empty.
    static constexpr std::size_t kMaxApplications = 2048;
    static constexpr std::size_t kMaxVectors = 512;
    static constexpr std::size_t kMaxWords = 4096;

    // The vector that the rule numbered number makes of the left and right vectors (a
    // one-child rule has no right vector): the packed result of its percolation program,
    // or nullopt when the program refuses the children. The vector stays valid until the
    // memo starts again.
    std::optional<FeatureVector> Make(const AnalysisRuleRecord& rule, WORD number, FeatureVector left,
                                      FeatureVector right);

    // How many applications and distinct vectors the memo holds.
    std::size_t Applications() const { return applications_.size(); }
    std::size_t Vectors() const { return vectors_.size(); }

private:
    // Vector 0 is no vector; an application the program refuses makes kRefused.
    static constexpr WORD kRefused = 0xFFFE;
    static constexpr WORD kFree = 0xFFFF;
    struct Application {
        WORD rule = 0;
        WORD left = 0;
        WORD right = 0;
        WORD made = 0;
    };
    // The number last found for a vector whose words lay at a place: the parse asks for a
    // child's vector, where its cell keeps it, again and again. A place is only a guess;
    // the number is taken when the memo's vector of that number has the same words.
    struct Recent {
        const WORD* words = nullptr;
        WORD number = 0;
    };
    static constexpr std::size_t kRecentSlots = 256;

    // The number of a vector, added when new; kFree when the memo is full.
    WORD VectorNumber(FeatureVector vector);
    WORD LookUpVectorNumber(FeatureVector vector);
    std::optional<FeatureVector> Result(WORD made) const;
    std::optional<FeatureVector> StartAgain(const AnalysisRuleRecord& rule, WORD number, FeatureVector left,
                                            FeatureVector right);
    void Clear();

    // The distinct vectors, pointing into words_, whose room is reserved for the bound and
    // never outgrown.
    std::vector<WORD> words_;
    std::vector<FeatureVector> vectors_;
    std::vector<Application> applications_;
    // Open addressing by hash: a vector's or an application's index, or kFree.
    std::vector<WORD> vectorSlots_;
    std::vector<WORD> applicationSlots_;
    std::vector<Recent> recent_;
};

// The calling thread's memo under the installed grammar tables.
PercolationMemo& ThreadPercolationMemo();

} // namespace enja
