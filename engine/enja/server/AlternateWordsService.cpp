/*
 * Cuts one word out of the client's sentence and has an alternate-words object built for it from
 * the engine's current preferences. Bad arguments are answered before the guarded body starts;
 * inside it a failure is thrown and leaves through EngineMethod.
 */
#include "engine/enja/prefs/DecorePrefsAccess.h"
#include "engine/enja/prefs/PreferenceSet.h"
#include "engine/enja/server/TranslationEngine.h"
#include "engine/enja/services/AlternateWordsInfoObject.h"
#include "engine/server/MethodBoundary.h"

#include <memory>
#include <string>

namespace enja {

namespace {

// The list's context over the engine's preferences: their configuration (a missing system
// dictionary fails it), the engine's dictionary names and the client's list.
AlternateWordsContext ContextOf(const com::ComPtr<IDispatch>& preferences)
{
    auto access = std::make_shared<DecorePrefsAccess>(preferences.Get(), nullptr, false);
    AlternateWordsContext context;
    context.preferences = preferences;
    context.settings = access->CopyRunSettings();
    context.clientDictionaries = access->DictionaryNames();
    context.registry = access;
    // Both callbacks capture the counted pointer by value, so the preferences live as long as the
    // context does, and each call reads the set anew.
    context.preferenceText = [preferences](std::string_view name) {
        return PreferenceSet(preferences.Get()).GetString(name);
    };
    context.preferenceNumber = [preferences](std::string_view name) {
        return PreferenceNumber(PreferenceSet(preferences.Get()).GetString(name));
    };
    return context;
}

} // namespace

HRESULT TranslationEngine::GenerateAlternateWords(BSTR origSrcSentence, UINT srcWordStart, UINT srcWordEnd,
                                                  UINT srcPOS, BSTR trgWord, UINT trgPOS, UINT dictWordLen,
                                                  IDispatch** alternateWordsInfo)
{
    if (alternateWordsInfo == nullptr)
        return E_POINTER;
    *alternateWordsInfo = nullptr;
    std::u16string word(origSrcSentence == nullptr ? u"" : origSrcSentence, SysStringLen(origSrcSentence));
    // The end is exclusive and is cut first, while both offsets still count from the sentence's
    // start: "The cat sat" with 4 and 7 becomes "The cat", then "cat". An end past the text means
    // the text's end.
    if (srcWordEnd < word.size())
        word.resize(srcWordEnd);
    // Also catches a null or empty sentence and a start equal to the end.
    if (srcWordStart >= word.size())
        return E_INVALIDARG;
    word.erase(0, srcWordStart);
    return server::EngineMethod([&] {
        com::ComPtr<IDispatch> preferences;
        const HRESULT hr = get_Preferences(preferences.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            throw hr;
        WordInfoRecord record;
        record.targetPOS = static_cast<WORD>(trgPOS);
        record.romanisedLength = static_cast<WORD>(dictWordLen);
        record.sourcePOS = static_cast<std::int32_t>(srcPOS);
        const std::u16string target(trgWord == nullptr ? u"" : trgWord, SysStringLen(trgWord));
        com::ComPtr<AlternateWordsInfoObject> made =
            AlternateWordsInfoObject::Build(ContextOf(preferences), word, target, record);
        *alternateWordsInfo = static_cast<IAlternateWordsInfo3*>(made.Detach());
    });
}

} // namespace enja
