// The learning interface of compiled dictionaries: learned weights of (FinePOS,
// paraphrase) pairs kept in a learning weights file, since the dictionary file itself is
// read-only. It does nothing while no file is attached. Its lock serialises its
// operations and the replacement of its file; the file's own lock is taken after it.
#pragma once

#include "engine/enja/dict/LearningInterface.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace enja {

class LearningStatsFile;

class Dictionary_EX_70Compiled_LearningInterface_Helper : public DictionaryLearningInterface_ {
public:
    Dictionary_EX_70Compiled_LearningInterface_Helper() = default;
    // Lets go of the attached file, which saves it when this was its last holder.
    ~Dictionary_EX_70Compiled_LearningInterface_Helper() override;
    Dictionary_EX_70Compiled_LearningInterface_Helper(const Dictionary_EX_70Compiled_LearningInterface_Helper&) = delete;
    Dictionary_EX_70Compiled_LearningInterface_Helper& operator=(const Dictionary_EX_70Compiled_LearningInterface_Helper&) =
        delete;

    // Without an attached file these change nothing and find nothing.
    void ForgetAllLearnedValues() override;
    bool GetLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase, float* value) override;
    void ForgetLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase) override;
    void SetLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase, float value) override;
    bool HasLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase) override;
    bool IsLearningActive() override;
    // Lets go of the attached file, then attaches the named one (shared with every other
    // holder of the same path). When it cannot be opened, the file exception is thrown and
    // no file stays attached.
    void SetLearningStore(const std::filesystem::path* file) override;
    void SetLearningStoreForDictionary(const std::filesystem::path* file, const Dictionary_EX& dictionary) override;

private:
    void Replace(const std::filesystem::path* file, const Dictionary_EX* remap);

    std::mutex lock_;
    LearningStatsFile* store_ = nullptr;
    // Whether a file is attached, written under the lock and read without it: the
    // translation asks at every reading it scores.
    std::atomic<bool> attached_{false};
};

// A count that moves with every learned value set or forgotten through a compiled
// dictionary's learning interface and every learning file attached or let go, in the
// whole process (files are shared between dictionaries).
std::uint64_t CompiledLearningChanges();

class Dictionary_EX_40Compiled_LearningInterface final : public Dictionary_EX_70Compiled_LearningInterface_Helper {};
class Dictionary_EX_50Compiled_LearningInterface final : public Dictionary_EX_70Compiled_LearningInterface_Helper {};

} // namespace enja
