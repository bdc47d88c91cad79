// Rewriting composites kept between translation runs: a stage of a chain that ends (the
// translator, the sentence-end finder) gives its composite back, and the next one over the
// same dictionaries under the same analysis rules takes it, with the look-ups it
// remembers, instead of building a new one. A kept composite is handed to one taker at a
// time, so that it keeps belonging to one thread.
#pragma once

#include "engine/enja/dict/Handles.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace enja {

class CompositeDictionaryPool {
public:
    // Composites beyond this many are let go, the longest kept first.
    static constexpr std::size_t kMostKept = 4;

    // A kept composite over exactly these dictionaries, in this order, made under these
    // rules, taken out of the pool; nothing when none is kept.
    std::optional<Dictionary_EX> Take(const std::vector<Dictionary_EX>& dictionaries, const void* rules);
    // Keeps the composite over the dictionaries made under the rules for a later Take.
    void Give(const std::vector<Dictionary_EX>& dictionaries, const void* rules, Dictionary_EX composite);
    std::size_t Size() const;

    // The pool that the engine's translators share.
    static CompositeDictionaryPool& Shared();

private:
    struct Kept {
        std::vector<const DictionaryRep_EX*> members;
        const void* rules = nullptr;
        Dictionary_EX composite;
        std::vector<Dictionary_EX> dictionaries; // held while their composite is
    };

    mutable std::mutex mutex_;
    std::deque<Kept> kept_; // the longest kept first
};

} // namespace enja
