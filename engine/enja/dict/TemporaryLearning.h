// The learning interface of a temporary dictionary: learned values of (FinePOS,
// paraphrase) pairs kept in memory for as long as the dictionary.
#pragma once

#include "engine/enja/dict/LearningInterface.h"

#include <cstdint>
#include <map>
#include <tuple>

namespace enja {

class TempDict_EX_DictionaryLearningInterface : public DictionaryLearningInterface_ {
public:
    void ForgetAllLearnedValues() override;
    bool GetLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase, float* value) override;
    void ForgetLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase) override;
    void SetLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase, float value) override;
    bool HasLearnedValue(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase) override;
    bool IsLearningActive() override { return true; }
    void SetLearningStore(const std::filesystem::path*) override {}

    // Forget the first record, in key order, of a FinePOS or of a paraphrase that its
    // entry is removing.
    void ForgetFirstOfFinePOS(const FinePOS_EX& finePOS);
    void ForgetFirstOfParaphrase(const Paraphrase_EX& paraphrase);
    // How many times a value was set or forgotten.
    std::uint64_t Changes() const { return changes_; }

private:
    // A pair, held by its entries (counted) and places and ordered by them. A FinePOS
    // handle would count the dictionary that holds these keys, which then never went.
    struct Key {
        Key(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase);
        Entry_EX finePOSEntry;
        Locator finePOSLocator;
        Entry_EX paraphraseEntry;
        Locator paraphraseLocator;
        auto Identity() const
        {
            return std::make_tuple(finePOSEntry.GetRep(), finePOSLocator, paraphraseEntry.GetRep(), paraphraseLocator);
        }
        friend bool operator<(const Key& a, const Key& b) { return a.Identity() < b.Identity(); }
    };

    std::map<Key, float> values_;
    std::uint64_t changes_ = 0;
};

} // namespace enja
