// A check for dictionary tests: each typed getter of the idiom interface and the word
// lists gives the very object that GetInterface gives for that interface's name.
#pragma once

#include "engine/enja/dict/Handles.h"
#include "engine/enja/dict/Representations.h"
#include "engine/enja/dict/WordLists.h"

#include <string>

namespace enja::test {

// The interface a typed getter of the handle gives, as a named interface.
template <auto Get>
DictionaryInterface_* Typed(const Dictionary_EX& dictionary)
{
    return (dictionary.*Get)();
}

// The names whose typed getter and look-up by name disagree, one per line; the typed
// getter is asked first when typedFirst, else the name.
inline std::string TypedInterfacesUnlikeTheirNames(const Dictionary_EX& dictionary, bool typedFirst)
{
    const struct {
        const char* name;
        DictionaryInterface_* (*typed)(const Dictionary_EX&);
    } interfaces[] = {
        {"AlmightyIdiomInterface_", &Typed<&Dictionary_EX::GetAlmightyIdiomInterface>},
        {CannotBeginSentList::kName, &Typed<&Dictionary_EX::GetCannotBeginSentInterface>},
        {CannotEndSentList::kName, &Typed<&Dictionary_EX::GetCannotEndSentInterface>},
        {CannotBeginAndEndSentList::kName, &Typed<&Dictionary_EX::GetCannotBeginAndEndSentInterface>},
        {CanUseUpPeriodList::kName, &Typed<&Dictionary_EX::GetCanUseUpPeriodInterface>},
        {SingleWordsWithPeriodsList::kName, &Typed<&Dictionary_EX::GetSingleWordsWithPeriodsInterface>},
        {LowerCaseWordsList::kName, &Typed<&Dictionary_EX::GetLowerCaseWordsInterface>},
        {GrammaticalFormWordsList::kName, &Typed<&Dictionary_EX::GetGrammaticalFormWordsInterface>},
    };
    std::string unlike;
    for (const auto& interface : interfaces) {
        DictionaryInterface_* typed = typedFirst ? interface.typed(dictionary) : nullptr;
        DictionaryInterface_* named = dictionary.GetInterface(interface.name);
        if (!typedFirst)
            typed = interface.typed(dictionary);
        if (typed != named)
            unlike += std::string(interface.name) + "\n";
    }
    return unlike;
}

} // namespace enja::test
