// A translation memory: source and target sentence pairs kept in a record log in
// "<base>.tmd", found again by similarity (0 to 100, 100 for an identical source).
#pragma once

#include "platform/jaen-lib/RecordLog.h"

#include <filesystem>
#include <string>
#include <vector>

namespace jaenlib {

struct MemoryPair {
    std::string source;
    std::string target;
    bool operator==(const MemoryPair&) const = default;
};

struct MemoryHit {
    int similarity = 0;
    MemoryPair pair;
};

class TranslationMemory {
public:
    static constexpr std::string_view kMagic = "JAEN-TMEM 1\n";

    // Opens "<base>.tmd"; throws LibraryError (kMemoryDamaged, kFileError).
    explicit TranslationMemory(const std::filesystem::path& file);

    // Creates "<base>.tmd" to ".tmd4" in `folder`; throws LibraryError(kMemoryExists).
    static void Create(const std::filesystem::path& folder, const std::string& baseFileName);

    void Add(const std::vector<MemoryPair>& pairs);
    // Throws LibraryError(kEntryMissing) when the pair is not there.
    void Delete(const MemoryPair& pair);
    void Refresh();

    const std::vector<MemoryPair>& Pairs() const { return pairs_; }

    // Pairs at least `minimum` similar to `source`, most similar first.
    std::vector<MemoryHit> Find(const std::string& source, int minimum) const;

private:
    void Apply(const LogRecord& record);

    RecordLog log_;
    std::vector<MemoryPair> pairs_;
};

// Similarity of two sentences from their character edit distance: 100 only when equal.
int Similarity(const std::u32string& a, const std::u32string& b);

} // namespace jaenlib
