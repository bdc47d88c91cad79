/*
 * Keeps learned values in a map from a FinePOS and paraphrase pair to a number, comparing pairs by
 * the addresses of their entries and by their locators. Setting and forgetting raise a count of
 * changes; looking up does not. The temporary entries call the two ForgetFirst methods while the
 * record being removed still exists.
 */
#include "engine/enja/dict/TemporaryLearning.h"

#include <algorithm>

namespace enja {

// Takes the entries and locators out of the handles. The counted entries stay alive as long as the
// key, so no other entry can take their addresses meanwhile.
TempDict_EX_DictionaryLearningInterface::Key::Key(const FinePOS_EX& finePOS, const Paraphrase_EX& paraphrase)
    : finePOSEntry(finePOS.GetEntry()),
      finePOSLocator(finePOS.GetLocator()),
      paraphraseEntry(paraphrase.GetEntry()),
      paraphraseLocator(paraphrase.GetLocator())
{
}

void TempDict_EX_DictionaryLearningInterface::ForgetAllLearnedValues()
{
    ++changes_;
    values_.clear();
}

bool TempDict_EX_DictionaryLearningInterface::GetLearnedValue(const FinePOS_EX& finePOS,
                                                              const Paraphrase_EX& paraphrase, float* value)
{
    // When the pair is unknown, *value is left untouched, so the caller must look at the result
    // first.
    const auto it = values_.find({finePOS, paraphrase});
    if (it == values_.end())
        return false;
    *value = it->second;
    return true;
}

void TempDict_EX_DictionaryLearningInterface::ForgetLearnedValue(const FinePOS_EX& finePOS,
                                                                 const Paraphrase_EX& paraphrase)
{
    // Counted even when the pair had no value, unlike in the ForgetFirst methods.
    ++changes_;
    values_.erase({finePOS, paraphrase});
}

void TempDict_EX_DictionaryLearningInterface::SetLearnedValue(const FinePOS_EX& finePOS,
                                                              const Paraphrase_EX& paraphrase, float value)
{
    ++changes_;
    // A second value for the same pair replaces the first.
    values_.insert_or_assign({finePOS, paraphrase}, value);
}

bool TempDict_EX_DictionaryLearningInterface::HasLearnedValue(const FinePOS_EX& finePOS,
                                                              const Paraphrase_EX& paraphrase)
{
    return values_.contains({finePOS, paraphrase});
}

void TempDict_EX_DictionaryLearningInterface::ForgetFirstOfFinePOS(const FinePOS_EX& finePOS)
{
    // A plain scan, since a Key needs both halves and just the FinePOS is known here.
    const auto it = std::find_if(values_.begin(), values_.end(),
                                 [&](const auto& value) {
                                     return value.first.finePOSEntry.GetRep() == finePOS.GetEntry().GetRep() &&
                                            value.first.finePOSLocator == finePOS.GetLocator();
                                 });
    if (it != values_.end()) {
        ++changes_;
        values_.erase(it);
    }
}

void TempDict_EX_DictionaryLearningInterface::ForgetFirstOfParaphrase(const Paraphrase_EX& paraphrase)
{
    // The paraphrase is the later half of the key, so the map's order cannot narrow the search.
    const auto it = std::find_if(values_.begin(), values_.end(),
                                 [&](const auto& value) {
                                     return value.first.paraphraseEntry.GetRep() == paraphrase.GetEntry().GetRep() &&
                                            value.first.paraphraseLocator == paraphrase.GetLocator();
                                 });
    if (it != values_.end()) {
        ++changes_;
        values_.erase(it);
    }
}

} // namespace enja
