// The English-to-Japanese engine's dictionaries of one translation run as the run settings
// carry them: the opened dictionaries in the run's order, behind the framework's opaque
// run dictionaries, and the way back from those to the list.
#pragma once

#include "engine/enja/dict/Handles.h"
#include "engine/framework/RunDictionaries.h"

#include <memory>
#include <vector>

namespace enja {

class RunDictionaryList final : public framework::RunDictionaries {
public:
    explicit RunDictionaryList(std::vector<Dictionary_EX> dictionaries);
    // The ids the dictionaries tell now.
    std::vector<std::uint16_t> Ids() const override;
    const std::vector<Dictionary_EX>& Dictionaries() const { return dictionaries_; }

private:
    std::vector<Dictionary_EX> dictionaries_;
};

// The dictionaries to put into a run's settings.
std::shared_ptr<const framework::RunDictionaries> MakeRunDictionaries(std::vector<Dictionary_EX> dictionaries);

// The list of a run's dictionaries: empty for null. Dictionaries of another engine's kind
// are refused with std::invalid_argument.
const std::vector<Dictionary_EX>& RunDictionariesOf(const framework::RunDictionaries* dictionaries);

} // namespace enja
