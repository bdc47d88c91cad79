// The English-to-Japanese engine's object that clients create from the engine program: the
// object both engines share (TranslationEngineObject) with this engine's description,
// default preferences and background translation, and the engine's dictionary files
// (translation memories, and the files of every kind), and the finder of its dictionary
// browsing service; part-of-speech names, sentence ends, features, translation contexts,
// token lists and file analysis. No client object is called while the engine holds a lock.
#pragma once

#include "engine/enja/prefs/TranslationPreferences.h"
#include "engine/enja/server/BackgroundTranslation.h"
#include "engine/server/TranslationEngineObject.h"

#include <string>
#include <vector>

namespace enja {

// The engine's own codes of dictionary-file operations.
inline constexpr INT kListingFailed = 0x20000000;

// The main system dictionary that default preferences name after the default list.
inline constexpr std::u16string_view kMainSystemDictionary = u"builtin://Quillmark E to J Dictionary.sdej";

class TranslationEngine final
    : public server::TranslationEngineObject<TranslationEngine, TranslationPreferences, BackgroundTranslation,
                                             ITMAEditing, IXQDictionaryInformation, IDictionaryBrowsingFinder,
                                             IFinePOSInfo,
                                             IFinePOSInfo2,
                                             ISentenceEndFinder3,
                                             IFeaturesSupported,
                                             ITranslationContextProducer,
                                             IQuillmarkFileAnalyzer,
                                             ITokenInfo,
                                             IAlternateWord3,
                                             IAlternateTranslation2,
                                             IScanForUndefinedWords,
                                             IPOSSettingRegistry> {
public:
    // The engine's dictionary files (EngineDictionaryFiles.cpp).
    ITMAEditing_METHODS
    IXQDictionaryInformation_METHODS
    // A new dictionary browsing manager over the client's preferences (DictionaryBrowsingFinder.cpp).
    IDictionaryBrowsingFinder_METHODS
    // Part-of-speech names and base forms (TranslationEnginePOSInfo.cpp).
    IFinePOSInfo_METHODS
    IFinePOSInfo2_METHODS
    // Sentence ends in the client's CR LF counting (TranslationEngineSentenceEnds.cpp).
    ISentenceEndFinder3_METHODS
    // Features, translation context, tokens and file analysis (TranslationEngineServices.cpp).
    IFeaturesSupported_METHODS
    ITranslationContextProducer_METHODS
    IQuillmarkFileAnalyzer_METHODS
    ITokenInfo_METHODS
    // The alternatives of a word of a translation (AlternateWordsService.cpp).
    IAlternateWord3_METHODS
    // Alternative translations of a sentence (AlternateTranslationService.cpp).
    IAlternateTranslation2_METHODS
    // Undefined words of a text (UndefinedWordsService.cpp).
    IScanForUndefinedWords_METHODS
    // Part-of-speech settings on ranges of a sentence (POSSettingService.cpp).
    IPOSSettingRegistry_METHODS

private:
    friend ObjectBase;
    // With the default dictionary list of the program's folder, or with the given one.
    TranslationEngine();
    explicit TranslationEngine(std::vector<std::u16string> defaultDictionaries);
    ~TranslationEngine() override = default;
};

} // namespace enja
