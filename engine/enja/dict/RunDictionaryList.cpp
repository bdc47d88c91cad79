/*
 * Packs a run's opened dictionaries into a shared const object the framework can carry without
 * knowing their type, and recovers the list by testing that object's dynamic type.
 */
#include "engine/enja/dict/RunDictionaryList.h"

#include <stdexcept>

namespace enja {

RunDictionaryList::RunDictionaryList(std::vector<Dictionary_EX> dictionaries) : dictionaries_(std::move(dictionaries))
{
}

std::vector<std::uint16_t> RunDictionaryList::Ids() const
{
    std::vector<std::uint16_t> ids;
    ids.reserve(dictionaries_.size());
    for (const Dictionary_EX& dictionary : dictionaries_)
        ids.push_back(dictionary.GetId());
    return ids;
}

std::shared_ptr<const framework::RunDictionaries> MakeRunDictionaries(std::vector<Dictionary_EX> dictionaries)
{
    return std::make_shared<const RunDictionaryList>(std::move(dictionaries));
}

const std::vector<Dictionary_EX>& RunDictionariesOf(const framework::RunDictionaries* dictionaries)
{
    // Static because the function returns a reference, which must outlive the call even for null.
    static const std::vector<Dictionary_EX> none;
    if (dictionaries == nullptr)
        return none;
    const auto* list = dynamic_cast<const RunDictionaryList*>(dictionaries);
    if (list == nullptr)
        throw std::invalid_argument("the run's dictionaries are not the English-to-Japanese engine's");
    // The reference points into the object passed in, so it lasts only as long as that object.
    return list->Dictionaries();
}

} // namespace enja
