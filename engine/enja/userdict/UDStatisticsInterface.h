// The learning interface of a user dictionary: the learned weight of a (FinePOS,
// paraphrase) pair lives in the learning fields of the form of its record, read and
// stored through the shared file object; no statistics file of its own exists. Letting it
// go saves the dictionary file.
#pragma once

#include "engine/enja/dict/LearningInterface.h"
#include "engine/enja/userdict/UDFileRefs.h"

#include <mutex>

namespace enja {

class UDStatisticsInterface : public DictionaryLearningInterface_ {
public:
    explicit UDStatisticsInterface(UDFileRefs refs) : refs_(std::move(refs)) {}
    ~UDStatisticsInterface() override;

    void ForgetAllLearnedValues() override;
    bool GetLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase, float* value) override;
    void ForgetLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase) override;
    // The file takes the new value first; the record that the pair's entries share takes
    // it only once the file has.
    void SetLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase, float value) override;
    bool HasLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase) override;
    bool IsLearningActive() override { return true; }
    void SetLearningStore(const std::filesystem::path*) override {}

private:
    std::mutex lock_;
    UDFileRefs refs_;
};

} // namespace enja
