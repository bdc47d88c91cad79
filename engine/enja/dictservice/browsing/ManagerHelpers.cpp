/*
 * Serves a client with resets of learned weights, inflected forms and part-of-speech guesses. The
 * weight methods look the dictionary up by name among those the preferences have open and work
 * through its learning interface: one says whether a reset is possible, the other does it and
 * broadcasts the change. The word methods convert the text to narrow form, apply the engine's
 * rules and convert the answer back.
 */
#include "engine/enja/dict/InflectionGuesses.h"
#include "engine/enja/dict/LearningInterface.h"
#include "engine/enja/dictservice/BrowsingVocabulary.h"
#include "engine/enja/dictservice/DictionaryChangeBroadcast.h"
#include "engine/enja/dictservice/GuardedCall.h"
#include "engine/enja/dictservice/ServiceStrings.h"
#include "engine/enja/dictservice/browsing/DictionaryBrowsingManager.h"
#include "engine/enja/dictservice/browsing/PreferencesDictionarySet.h"
#include "engine/enja/prefs/DictionaryChain.h"

namespace enja {

namespace {

// Whether the preferences count the name as a system, technical or user dictionary.
bool IsLearningDictionaryName(IDispatch* preferences, BSTR name)
{
    com::ComPtr<ITranslationPreferences2> set;
    // Preferences that are null or lack the interface count as knowing no name, while a failed
    // question below is thrown.
    if (preferences == nullptr ||
        FAILED(preferences->QueryInterface(IID_ITranslationPreferences2, set.ReleaseAndGetVoidAddress())))
        return false;
    for (auto ask : {&ITranslationPreferences2::IsSystemDictionaryName, &ITranslationPreferences2::IsTechnicalDictionaryName,
                     &ITranslationPreferences2::IsUserDictionaryName}) {
        LONG valid = 0;
        const HRESULT hr = (set.Get()->*ask)(name, &valid);
        if (FAILED(hr))
            throw hr;
        if (valid != 0)
            return true;
    }
    return false;
}

// The main system dictionary, or an empty one when it cannot be opened: the inflector then
// works by its rules alone.
Dictionary_EX InflectionDictionary()
{
    try {
        return OpenMainSystemDictionary(nullptr);
    } catch (...) {
        return Dictionary_EX::NewTemporaryDictionary();
    }
}

HRESULT NarrowResult(const std::string& text, BSTR* result)
{
    return com::Bstr(WideFromNarrow(text)).CopyTo(result);
}

} // namespace

HRESULT DictionaryBrowsingManager::get_ResetAllWeightsAvailable(BSTR dictName, LONG* available)
{
    if (available == nullptr)
        return E_POINTER;
    *available = 0;
    // Every failure reads as not available: a name no open dictionary has makes the search throw,
    // and the client still gets 0 with S_OK.
    try {
        if (IsLearningDictionaryName(preferences_.Get(), dictName)) {
            const PreferencesDictionarySet dictionaries(preferences_.Get());
            if (dictionaries.FindOpenDictionaryByName(TextOf(dictName)).GetLearningInterface(true) != nullptr)
                *available = 1;
        }
    } catch (...) {
        *available = 0;
    }
    return S_OK;
}

HRESULT DictionaryBrowsingManager::ResetAllWeights(BSTR dictName)
{
    return GuardedCall([&] {
        DictionaryLearningInterface_* learning = nullptr;
        {
            // The set keeps the dictionary's configuration alive while `learning` is in use; the
            // block ends that hold before the broadcast goes out.
            const PreferencesDictionarySet dictionaries(preferences_.Get());
            learning = dictionaries.FindOpenDictionaryByName(TextOf(dictName)).GetLearningInterface(true);
            // A dictionary without a learning interface counts as success, and no change is
            // broadcast.
            if (learning == nullptr)
                return;
            learning->ForgetAllLearnedValues();
        }
        BroadcastDictionaryChange(TextOf(dictName), nullptr, nullptr);
    });
}

HRESULT DictionaryBrowsingManager::CreateInflection(BSTR originalWord, BSTR inflection, BSTR* inflected)
{
    if (inflected == nullptr)
        return E_POINTER;
    *inflected = nullptr;
    if (TextOf(originalWord).empty())
        return S_OK;
    return GuardedCall([&] {
        const std::string word = NarrowFromWide(TextOf(originalWord));
        const Dictionary_EX dictionary = InflectionDictionary();
        const HRESULT hr = NarrowResult(
            CreateInflectedForm(word, InflectionKindFromName(TextOf(inflection)), dictionary), inflected);
        if (FAILED(hr))
            throw hr;
    });
}

HRESULT DictionaryBrowsingManager::POSGuess(BSTR originalWord, BSTR* guessedPOS, BSTR* guessedBaseForm)
{
    if (guessedPOS == nullptr || guessedBaseForm == nullptr)
        return E_POINTER;
    *guessedPOS = nullptr;
    *guessedBaseForm = nullptr;
    return GuardedCall([&] {
        // The type needs its namespace because the method of the same name hides it here.
        const enja::POSGuess guess = GuessPOSForWord(NarrowFromWide(TextOf(originalWord)));
        // With several bits set, the order adjective, adverb, noun, verb decides: noun and verb
        // together give "Noun", and "Verb" is left for a mask with the verb bit alone among the
        // four. A mask with none of them gives "Noun".
        const char16_t* name = u"Verb";
        if (guess.mask & kGuessAdjective)
            name = u"Adjective";
        else if (guess.mask & kGuessAdverb)
            name = u"Adverb";
        else if ((guess.mask & kGuessNoun) || !(guess.mask & kGuessVerb))
            name = u"Noun";
        HRESULT hr = com::Bstr(name).CopyTo(guessedPOS);
        if (SUCCEEDED(hr) && guess.baseForm)
            hr = NarrowResult(*guess.baseForm, guessedBaseForm);
        // On failure the caller gets neither string: if the second copy fails, the first is freed.
        // A guess with no base form is still a success and leaves that string null.
        if (FAILED(hr)) {
            SysFreeString(*guessedPOS);
            *guessedPOS = nullptr;
            throw hr;
        }
    });
}

} // namespace enja
