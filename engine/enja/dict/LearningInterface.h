// The learning interface of a dictionary: a learned weight (between -1 and 1) for a
// (FinePOS, paraphrase) pair, which the translation core reads and nudges as the user
// chooses translations.
#pragma once

#include "engine/enja/dict/Representations.h"

#include <filesystem>

namespace enja {

class DictionaryLearningInterface_ : public virtual DictionaryInterface_ {
public:
    virtual void ForgetAllLearnedValues() = 0;
    // Writes the pair's learned value and answers true when the pair has one.
    virtual bool GetLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase, float* value) = 0;
    virtual void ForgetLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase) = 0;
    virtual void SetLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase, float value) = 0;
    virtual bool HasLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase) = 0;
    virtual bool IsLearningActive() = 0;
    // Where the values are kept between runs; null for nowhere.
    virtual void SetLearningStore(const std::filesystem::path* file) = 0;
    // The same, where a store made for this call may use the dictionary to read values
    // kept by an earlier version; a kind without such stores ignores the dictionary.
    virtual void SetLearningStoreForDictionary(const std::filesystem::path* file, const Dictionary_EX&)
    {
        SetLearningStore(file);
    }
};

// Whether the pair's learned value is recorded and is exactly -1: the user switched the
// translation off for the form.
inline bool HasMinusOneWeight(DictionaryLearningInterface_& learning, const FinePOS_EX& finePOS,
                              const Paraphrase_EX& paraphrase)
{
    float value = 0;
    return learning.GetLearnedValue(finePOS, paraphrase, &value) && value == -1.0f;
}

} // namespace enja
